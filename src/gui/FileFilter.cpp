/*
 * Turns a filter string into Qt's form: toQtFilter splits it at the bars, entry makes one Qt entry
 * of each pair, and the results are joined.
 */
#include "gui/FileFilter.h"

#include <QStringList>

#include "gui/QtConvert.h"

namespace tessaline::gui {

namespace {

// Qt reads the patterns from the brackets at the end of a description.
QString entry(const QString& description, const QString& patterns) {
    const QString spaced = QString(patterns).replace(';', ' ').simplified();
    if (spaced.isEmpty()) return description;
    if (description.trimmed().endsWith(')') && description.contains('('))
        return description.trimmed();
    const QString name = description.trimmed().isEmpty() ? spaced : description.trimmed();
    return name + " (" + spaced + ")";
}

}  // namespace

QString toQtFilter(const std::string& filter) {
    const QStringList parts = toQt(filter).split('|');
    QStringList entries;
    // For example, "Text|*.txt;*.csv" becomes "Text (*.txt *.csv)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) entries << entry(parts[i], parts[i + 1]);
    // An odd count leaves a last part without a partner; it is passed on as it is.
    if (parts.size() % 2 == 1 && !parts.last().isEmpty()) entries << parts.last();
    return entries.join(";;");
}

}  // namespace tessaline::gui
