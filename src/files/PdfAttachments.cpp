/*
 * Attaches files to a PDF by appending new objects to a copy of it. The last trailer gives the
 * first free object number, the catalog and the previous cross-reference offset. Each attachment
 * becomes a stream and then a specification that refers to it; the name tree, the new catalog, the
 * cross-reference section and a trailer follow in that order, as each needs numbers or offsets
 * from those before. The caller's string is replaced only at the end, so an early return leaves it
 * as it was.
 */
#include "files/PdfAttachments.h"

#include <algorithm>
#include <cstdio>

namespace tessaline::files {

namespace {

// An object reference "12 0 R" as its number and generation.
struct Reference {
    long number = 0;
    long generation = 0;
    std::string text() const {
        return std::to_string(number) + " " + std::to_string(generation) + " R";
    }
};

bool isSpace(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }

// The number after `key` in `text` ("/Size 12"), or nothing.
std::optional<long> numberAfter(const std::string& text, const std::string& key, std::size_t& end) {
    // An empty key matches at position 0, which is how callers read a number at the very start of
    // a text.
    const std::size_t at = text.find(key);
    if (at == std::string::npos) return std::nullopt;
    std::size_t i = at + key.size();
    while (i < text.size() && isSpace(text[i])) ++i;
    const std::size_t first = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == first || i - first > 12) return std::nullopt;
    // Set only on success, as the index just past the digits, so that referenceAfter can go on
    // from there.
    end = i;
    return std::stol(text.substr(first, i - first));
}

std::optional<Reference> referenceAfter(const std::string& text, const std::string& key) {
    std::size_t end = 0;
    const auto number = numberAfter(text, key, end);
    if (!number) return std::nullopt;
    std::size_t next = 0;
    // In "/Root 12 0 R" the first call reads 12 and stops after it; this one reads 0 from the
    // rest, " 0 R".
    const auto generation = numberAfter(text.substr(end), "", next);
    if (!generation) return std::nullopt;
    return Reference{*number, *generation};
}

// The writer's last trailer: the dictionary after "trailer" and the offset "startxref"
// gives.
struct Trailer {
    long size = 0;
    Reference root;
    std::optional<Reference> info;
    long crossReference = 0;
};

std::optional<Trailer> lastTrailer(const std::string& pdf) {
    // Searching from the end finds the newest trailer when the PDF has been updated before.
    const std::size_t start = pdf.rfind("startxref");
    // If "startxref" is missing, start is npos and this simply searches the whole text; both
    // positions are tested before use.
    const std::size_t trailer = pdf.rfind("trailer", start);
    if (start == std::string::npos || trailer == std::string::npos) return std::nullopt;
    const std::string dictionary = pdf.substr(trailer, start - trailer);
    const std::string tail = pdf.substr(start + 9);
    std::size_t end = 0;
    const auto size = numberAfter(dictionary, "/Size", end);
    const auto root = referenceAfter(dictionary, "/Root");
    const auto crossReference = numberAfter(tail, "", end);
    if (!size || !root || !crossReference) return std::nullopt;
    // "/Info" may be absent; the other three values are required.
    return Trailer{*size, *root, referenceAfter(dictionary, "/Info"), *crossReference};
}

// The dictionary of object `ref` ("<< ... >>"), from its last definition.
std::optional<std::string> objectDictionary(const std::string& pdf, const Reference& ref) {
    const std::string head =
        std::to_string(ref.number) + " " + std::to_string(ref.generation) + " obj";
    // The last match is the newest definition. It must begin the text or follow white space,
    // otherwise "2 0 obj" would be found inside "12 0 obj".
    std::size_t at = pdf.rfind(head);
    while (at != std::string::npos && at > 0 && !isSpace(pdf[at - 1]))
        at = at == 0 ? std::string::npos : pdf.rfind(head, at - 1);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t open = pdf.find("<<", at);
    const std::size_t endobj = pdf.find("endobj", at);
    if (open == std::string::npos || endobj == std::string::npos || open > endobj)
        return std::nullopt;
    // Counts nested dictionaries: "<< /A << >> >>" goes 1, 2, 1, 0 and ends at the outer close.
    // Both characters of a pair are skipped together, so ">>>>" counts as two closes and not
    // three.
    int depth = 0;
    for (std::size_t i = open; i + 1 < endobj; ++i) {
        if (pdf.compare(i, 2, "<<") == 0) {
            ++depth;
            ++i;
        } else if (pdf.compare(i, 2, ">>") == 0) {
            ++i;
            if (--depth == 0) return pdf.substr(open, i + 1 - open);
        }
    }
    return std::nullopt;
}

// A PDF literal string: backslash and parentheses escaped, control characters as octal.
std::string literal(const std::string& text) {
    std::string out = "(";
    for (char c : text) {
        // As a signed char, a byte from 0x80 up would be negative and pass the test for control
        // characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            // Room for the backslash, three digits and the terminating zero; a line feed becomes
            // "\012".
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", byte);
            out += octal;
        } else {
            out += c;
        }
    }
    return out + ")";
}

// "text/plain" as a PDF name: "/text#2Fplain".
std::string mimeName(const std::string& mimeType) {
    std::string name = "/";
    // A bare slash would begin a second name.
    for (char c : mimeType) name += c == '/' ? std::string("#2F") : std::string(1, c);
    return name;
}

// One entry of a cross-reference table: exactly twenty bytes.
std::string crossReferenceEntry(std::size_t offset) {
    const std::string digits = std::to_string(offset);
    // Offset 1234 becomes "0000001234"; ten digits, a space, five digits, a space, "n" and CR LF
    // make the twenty bytes.
    return std::string(digits.size() < 10 ? 10 - digits.size() : 0, '0') + digits + " 00000 n\r\n";
}

// Appends objects to a string it refers to but does not own, and notes where each one starts.
// Nothing else may insert text before those objects, or the noted offsets no longer hold.
class Update {
public:
    Update(std::string& pdf, long firstNumber) : pdf_(pdf), next_(firstNumber) {}

    // Appends object `number` with `body`; returns its number.
    long add(const std::string& body) { return put(next_++, body); }
    // Takes the number from the caller and leaves next_ alone, which lets an existing object be
    // defined anew.
    long put(long number, const std::string& body) {
        // The offset is taken before the append, while the size is still the position of the
        // object's first byte.
        offsets_.push_back({number, pdf_.size()});
        pdf_ += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
        return number;
    }
    long next() const { return next_; }

    // The cross-reference section of the appended objects, one subsection each.
    std::string crossReferences() const {
        std::string xref = "xref\n";
        for (const auto& [number, offset] : offsets_)
            xref += std::to_string(number) + " 1\n" + crossReferenceEntry(offset);
        return xref;
    }

private:
    std::string& pdf_;
    long next_;
    std::vector<std::pair<long, std::size_t>> offsets_;
};

}  // namespace

std::optional<std::string> attachToPdf(std::string& pdf,
                                       const std::vector<PdfAttachment>& attachments) {
    if (attachments.empty()) return std::nullopt;
    const auto trailer = lastTrailer(pdf);
    if (!trailer) return "the PDF has no cross-reference table to update";
    const auto catalog = objectDictionary(pdf, trailer->root);
    // New objects are written with generation 0, so a catalog of another generation could not be
    // replaced under its own reference.
    if (!catalog || trailer->root.generation != 0) return "the PDF's catalog was not found";
    // The test is a plain text search, so "/Names" inside a nested dictionary also refuses the
    // update.
    if (catalog->find("/Names") != std::string::npos) return "the PDF already has a name tree";

    std::string updated = pdf;
    if (!updated.ends_with('\n')) updated += '\n';
    // A trailer's "/Size" is one above the highest object number. With "/Size 12" and one
    // attachment, the stream is 12, the specification 13 and the name dictionary 14, and the new
    // "/Size" is 15.
    Update update(updated, trailer->size);
    std::vector<std::pair<std::string, long>> names;
    for (const PdfAttachment& file : attachments) {
        // The content is stored without a filter, so the stream's length and the file's size are
        // the same number.
        const std::string length = std::to_string(file.content.size());
        const long stream = update.add(
            "<< /Type /EmbeddedFile /Subtype " + mimeName(file.mimeType) + " /Length " + length +
            " /Params << /Size " + length + " >> >>\nstream\n" + file.content + "\nendstream");
        const long spec = update.add("<< /Type /Filespec /F " + literal(file.name) + " /UF " +
                                     literal(file.name) + " /Desc " + literal(file.description) +
                                     " /EF << /F " + std::to_string(stream) + " 0 R >> >>");
        names.push_back({file.name, spec});
    }
    // A name tree's keys are in order.
    std::sort(names.begin(), names.end());
    std::string tree = "<< /EmbeddedFiles << /Names [";
    for (const auto& [name, spec] : names)
        tree += " " + literal(name) + " " + std::to_string(spec) + " 0 R";
    const long nameDictionary = update.add(tree + " ] >> >>");
    // Cuts the catalog's closing ">>", adds the new entry and closes it again; the old number
    // makes this version replace the former one.
    update.put(trailer->root.number, catalog->substr(0, catalog->size() - 2) + " /Names " +
                                         std::to_string(nameDictionary) + " 0 R >>");

    // Taken before the section is appended, because "startxref" must point at the word "xref".
    const std::size_t xrefOffset = updated.size();
    updated += update.crossReferences();
    updated += "trailer\n<< /Size " + std::to_string(update.next()) + " /Root " +
               trailer->root.text() + (trailer->info ? " /Info " + trailer->info->text() : "") +
               " /Prev " + std::to_string(trailer->crossReference) + " >>\nstartxref\n" +
               std::to_string(xrefOffset) + "\n%%EOF\n";
    pdf = std::move(updated);
    return std::nullopt;
}

}  // namespace tessaline::files
