/*
 * Turns a commissioning report into PDF bytes in memory and, on request, writes them to a file.
 * The report's HTML becomes a text document laid out against the PDF writer. Its body is then
 * painted page by page between two bands that hold the running texts. The attachments are added to
 * the finished bytes, so painting has to be complete first. An error at any step ends the work
 * with a message, and the target file is replaced only once the whole PDF exists.
 */
#include "pdf/ReportPdf.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <memory>

#include "app/ReportHtml.h"
#include "files/PdfAttachments.h"
#include "ini/AtomicFile.h"
#include "pdf/HeadingBreaks.h"

namespace tessaline::pdf {

namespace {

// Dots per inch: the 180 mm between the side margins of an A4 page come to about 2126 units.
constexpr int kResolution = 300;

QString qt(const std::string& text) { return QString::fromStdString(text); }

// Without ligatures ("fi" as one glyph), so that the PDF's text reads and searches as
// typed.
QFont plainFont(int pointSize) {
    QFont font(QStringLiteral("sans-serif"), pointSize);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// The running texts of one page: the report's header above the body, "Page N of M" and
// the date below it.
void drawRunningTexts(QPainter& painter, const QRectF& page, qreal band,
                      const app::CommissioningReport& report, int index, int count) {
    const QRectF top(page.left(), page.top(), page.width(), band);
    const QRectF bottom(page.left(), page.bottom() - band, page.width(), band);
    painter.drawText(top, Qt::AlignLeft | Qt::AlignTop, qt(report.pageHeader));
    painter.drawText(top, Qt::AlignRight | Qt::AlignTop, qt(report.title));
    painter.drawText(bottom, Qt::AlignLeft | Qt::AlignBottom,
                     QStringLiteral("Page %1 of %2").arg(index + 1).arg(count));
    painter.drawText(bottom, Qt::AlignRight | Qt::AlignBottom, qt(report.dateText));
}

// Lays the document out on pages of the writer's body height and paints them one by one;
// tables with a header row repeat it at the top of each page they continue on.
void paintPages(QPdfWriter& writer, QPainter& painter, QTextDocument& document,
                const app::CommissioningReport& report) {
    const QFont running = plainFont(8);
    // Two text lines high; one band is taken off the top of the page and one off the bottom, so
    // the body loses four lines.
    const qreal band = QFontMetricsF(running, &writer).height() * 2;
    const QRectF page(0, 0, writer.width(), writer.height());
    const QSizeF body(page.width(), page.height() - 2 * band);
    document.setPageSize(body);
    // Needs the page size set above, and may add page breaks, so the pages are counted only
    // afterwards.
    keepHeadingsWithTheirContent(document);
    const int count = document.pageCount();
    for (int index = 0; index < count; ++index) {
        // The writer starts with its first page open; a call for index 0 would leave a blank page
        // in front.
        if (index > 0) writer.newPage();
        painter.setFont(running);
        drawRunningTexts(painter, page, band, report, index, count);
        painter.save();
        // Moves this page's slice of the document to just below the top band. With a band of 100
        // and a body of 3000, index 2 shifts by -5900, so document height 6000 lands at 100.
        painter.translate(0, band - index * body.height());
        QAbstractTextDocumentLayout::PaintContext context;
        // In document coordinates, as the painter is already shifted; it keeps neighbouring pages'
        // lines out of the bands.
        context.clip = QRectF(QPointF(0, index * body.height()), body);
        painter.setClipRect(context.clip);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
    }
}

// The command line has no application object; the text layout needs one with fonts.
std::unique_ptr<QGuiApplication> guiApplication() {
    if (QCoreApplication::instance()) return nullptr;
    // Static because QGuiApplication keeps referring to argc and argv for as long as it lives.
    static int argc = 3;
    static char name[] = "tessaline", platform[] = "-platform", offscreen[] = "offscreen";
    static char* argv[] = {name, platform, offscreen, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

// The braces fill PdfAttachment by position, so their order must follow its fields.
std::vector<files::PdfAttachment> attachmentsOf(const app::CommissioningReport& report) {
    std::vector<files::PdfAttachment> attachments;
    for (const app::ReportAttachment& a : report.attachments)
        attachments.push_back({a.name, a.description, a.mimeType, a.content});
    return attachments;
}

}  // namespace

std::optional<std::string> reportPdf(const app::CommissioningReport& report, std::string& error) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 12, 15, 12), QPageLayout::Millimeter);
        writer.setResolution(kResolution);
        writer.setTitle(qt(report.title + " - " + report.pageHeader));
        writer.setCreator(QStringLiteral("Tessaline"));
        QTextDocument document;
        // Set before any layout, so that text is measured at the writer's resolution and not the
        // screen's.
        document.documentLayout()->setPaintDevice(&writer);
        document.setDefaultFont(plainFont(10));
        document.setHtml(qt(app::reportHtml(report, app::RunningTexts::ByPrinter)));
        QPainter painter;
        if (!painter.begin(&writer)) {
            error = "the PDF could not be started";
            return std::nullopt;
        }
        paintPages(writer, painter, document, report);
        // Completes the PDF in `bytes`, which must not be read earlier.
        painter.end();
    }
    std::string pdf = bytes.toStdString();
    // A value here is the reason for failure; an empty result means success.
    if (const auto refusal = files::attachToPdf(pdf, attachmentsOf(report))) {
        error = "the files could not be attached: " + *refusal;
        return std::nullopt;
    }
    return pdf;
}

std::optional<std::string> writeReportPdf(const app::CommissioningReport& report,
                                          const std::string& file) {
    // Held until the function returns, since the layout in reportPdf needs it; null when the
    // program already has an application.
    const std::unique_ptr<QGuiApplication> application = guiApplication();
    std::string error;
    const std::optional<std::string> pdf = reportPdf(report, error);
    if (!pdf) return error;
    if (!ini::replaceFile(file, *pdf, &error)) return "cannot write " + file + ": " + error;
    return std::nullopt;
}

}  // namespace tessaline::pdf
