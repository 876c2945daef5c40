#pragma once
// A heading stays on the page of what it heads. Qt's text layout breaks pages wherever a
// block no longer fits, and knows no "keep with next": a heading can end a page while its
// table starts the next one. Here each heading whose content starts on a later page gets a
// page break before it, and the layout is redone, heading by heading.

class QTextDocument;

namespace tessaline::pdf {

// `document` has its page size set. A run of headings (a section's heading followed by a
// table's caption) moves as one.
void keepHeadingsWithTheirContent(QTextDocument& document);

}  // namespace tessaline::pdf
