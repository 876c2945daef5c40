/*
 * Turns a report into HTML by joining strings: the style, a title, each section in turn and a
 * table for signatures. Texts from the report pass through element(), which escapes them, while
 * markup fixed in the code is added as it stands. New report content has to take the same way, or
 * a "<" in it would be read as a tag.
 */
#include "app/ReportHtml.h"

namespace tessaline::app {

namespace {

// Kept to what a QTextDocument lays out too, since the PDF is made from the same text.
constexpr const char* kStyle =
    "body { font-family: sans-serif; font-size: 10pt; }\n"
    "h1 { font-size: 16pt; }\n"
    "h2 { font-size: 12pt; margin-top: 14pt; }\n"
    "h3 { font-size: 10pt; }\n"
    "table { border-collapse: collapse; margin-bottom: 6pt; }\n"
    "th, td { border: 1px solid #808080; padding: 2pt 6pt; text-align: left; }\n"
    "th { background-color: #e0e0e0; }\n"
    "td.field { font-weight: bold; }\n"
    ".running { color: #606060; font-size: 8pt; }\n";

// Only the text is escaped; tag and attributes go in raw, and attributes must bring their own
// leading space. Tag "td", text "a<b" and attributes " class="field"" give <td
// class="field">a&lt;b</td>.
std::string element(const std::string& tag, const std::string& text,
                    const std::string& attributes = "") {
    return "<" + tag + attributes + ">" + htmlEscaped(text) + "</" + tag + ">";
}

std::string fieldsHtml(const std::vector<ReportField>& fields) {
    // Without this, a section that has no fields would get an empty table.
    if (fields.empty()) return "";
    std::string html = "<table>\n";
    for (const ReportField& field : fields)
        html += "<tr>" + element("td", field.name, " class=\"field\"") +
                element("td", field.value) + "</tr>\n";
    return html + "</table>\n";
}

// The headings in a <thead>, so that a table running over a page break repeats them.
std::string tableHtml(const ReportTable& table) {
    std::string html;
    if (!table.caption.empty()) html += element("h3", table.caption) + "\n";
    html += "<table width=\"100%\">\n<thead><tr>";
    for (const std::string& heading : table.headings) html += element("th", heading);
    html += "</tr></thead>\n<tbody>\n";
    // Cells are written as they come: a row shorter than the headings is not padded, so the report
    // must supply matching columns.
    for (const std::vector<std::string>& row : table.rows) {
        html += "<tr>";
        for (const std::string& cell : row) html += element("td", cell);
        html += "</tr>\n";
    }
    return html + "</tbody>\n</table>\n";
}

std::string sectionHtml(const ReportSection& section) {
    // The order within a section is fixed: heading, fields, tables, then sentences.
    std::string html = element("h2", section.heading) + "\n" + fieldsHtml(section.fields);
    for (const ReportTable& table : section.tables) html += tableHtml(table);
    for (const std::string& sentence : section.sentences) html += element("p", sentence) + "\n";
    return html;
}

std::string signatureHtml() {
    // Written as literal markup because element() would escape the &nbsp; and <br/>, which hold
    // the cells open for writing by hand.
    return "<h2>Signatures</h2>\n<table width=\"100%\">\n"
           "<tr><td class=\"field\">Technician</td><td width=\"40%\">&nbsp;<br/>&nbsp;</td>"
           "<td class=\"field\">Date</td><td width=\"25%\">&nbsp;</td></tr>\n"
           "<tr><td class=\"field\">Customer</td><td>&nbsp;<br/>&nbsp;</td>"
           "<td class=\"field\">Date</td><td>&nbsp;</td></tr>\n</table>\n";
}

}  // namespace

std::string htmlEscaped(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    // One pass over the input, so the "&" of an entity just added is not escaped again: A & "B"
    // becomes A &amp; &quot;B&quot;. Going byte by byte suits UTF-8, whose multi-byte characters
    // contain none of these four. A single quote stays as it is, so an attribute holding escaped
    // text needs double quotes.
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string reportHtml(const CommissioningReport& report, RunningTexts running) {
    std::string html = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n" +
                       element("title", report.title + " - " + report.pageHeader) + "\n<style>\n" +
                       kStyle + "</style>\n</head>\n<body>\n";
    // The header here and the date at the end depend on the same choice; with ByPrinter both are
    // left out, or a printed page would show them twice.
    if (running == RunningTexts::InDocument)
        html += element("p", report.pageHeader, " class=\"running\"") + "\n";
    html += element("h1", report.title) + "\n";
    for (const ReportSection& section : report.sections) html += sectionHtml(section);
    html += signatureHtml();
    if (running == RunningTexts::InDocument)
        html += element("p", report.dateText, " class=\"running\"") + "\n";
    return html + "</body>\n</html>\n";
}

}  // namespace tessaline::app
