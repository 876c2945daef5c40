/*
 * Carries text and colours between the model's types and Qt's, turning CR LF into a line feed
 * towards Qt and looking role colours up in the palette.
 */
#include "gui/QtConvert.h"

namespace tessaline::gui {

QString toQt(const std::string& text) {
    QString result = QString::fromStdString(text);
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
}

std::string fromQt(const QString& text) { return text.toStdString(); }

QColor toQColor(const forms::Colour& colour, const QPalette& palette) {
    using Role = forms::Colour::Role;
    switch (colour.role) {
        case Role::Default:
            return {};
        case Role::Highlight:
            return palette.color(QPalette::Highlight);
        case Role::Window:
            return palette.color(QPalette::Window);
        case Role::ActiveBorder:
            return palette.color(QPalette::Midlight);
        case Role::Rgb:
            return QColor(colour.red, colour.green, colour.blue);
    }
    // Reached for a role value outside the cases above; it yields the same invalid colour as
    // Default.
    return {};
}

}  // namespace tessaline::gui
