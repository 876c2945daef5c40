#pragma once
// Files carried inside a PDF as attachments. The PDF is left as its writer made it and an
// incremental update is appended: the files as embedded-file streams, their file
// specifications in an EmbeddedFiles name tree, a new version of the document catalog that
// names the tree, and a cross-reference section for these objects that points back to the
// original one. Readers show them in their attachments list.

#include <optional>
#include <string>
#include <vector>

namespace tessaline::files {

struct PdfAttachment {
    std::string name;         // the file name a reader offers, "T054-P_0001234.cvc"
    std::string description;  // shown beside it
    std::string mimeType;     // "text/plain"
    std::string content;
};

// Appends the attachments to `pdf`, a complete PDF with a classic cross-reference table
// (as Qt writes it) whose catalog has no name dictionary yet. Why it could not (`pdf` is
// then unchanged), or nothing.
std::optional<std::string> attachToPdf(std::string& pdf,
                                       const std::vector<PdfAttachment>& attachments);

}  // namespace tessaline::files
