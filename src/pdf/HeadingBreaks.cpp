#include "pdf/HeadingBreaks.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace tessaline::pdf {

namespace {

bool isHeading(const QTextBlock& block) { return block.blockFormat().headingLevel() > 0; }

// A cell of a table's heading row: repeated on each page the table runs on, it is no
// content of its own.
bool isInHeadingRow(const QTextBlock& block) {
    const QTextCursor cursor(block);
    const QTextTable* table = cursor.currentTable();
    if (!table) return false;
    return table->cellAt(cursor).row() < table->format().headerRowCount();
}

// The first block after `heading` that is neither a heading nor a table's heading row.
QTextBlock contentAfter(const QTextBlock& heading) {
    QTextBlock block = heading.next();
    while (block.isValid() && (isHeading(block) || isInHeadingRow(block))) block = block.next();
    return block;
}

// Lays the whole document out: a layout done part way (as a block's position asks for)
// and resumed later loses blocks.
void layOut(QTextDocument& document) { document.documentLayout()->documentSize(); }

int pageOf(QTextDocument& document, const QTextBlock& block) {
    const qreal top = document.documentLayout()->blockBoundingRect(block).top();
    return static_cast<int>(top / document.pageSize().height());
}

void breakBefore(const QTextBlock& block) {
    QTextBlockFormat format;
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(block).mergeBlockFormat(format);
}

}  // namespace

void keepHeadingsWithTheirContent(QTextDocument& document) {
    layOut(document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!isHeading(block)) continue;
        // The first of a run of headings decides for the run.
        if (isHeading(block.previous())) continue;
        const QTextBlock content = contentAfter(block);
        if (!content.isValid()) continue;
        if (pageOf(document, content) > pageOf(document, block)) {
            breakBefore(block);
            layOut(document);
        }
    }
}

}  // namespace tessaline::pdf
