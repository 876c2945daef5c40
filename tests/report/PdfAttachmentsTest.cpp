// Files attached to a finished PDF by an incremental update: the original bytes stay as
// they are, and the appended cross-reference section points exactly at the new objects.

#include <gmock/gmock.h>

#include <regex>

#include "files/PdfAttachments.h"

namespace tessaline::files {
namespace {

using ::testing::HasSubstr;

// A one-page PDF with a classic cross-reference table, as a PDF writer leaves it;
// `catalogExtra` goes into the catalog's dictionary.
std::string minimalPdf(const std::string& catalogExtra = "") {
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    const std::vector<std::string> objects = {
        "<<\n/Type /Catalog\n/Pages 2 0 R\n" + catalogExtra + ">>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>", "<< /Producer (test) >>"};
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 5\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        const std::string digits = std::to_string(offset);
        pdf += std::string(10 - digits.size(), '0') + digits + " 00000 n \n";
    }
    return pdf + "trailer\n<<\n/Size 5\n/Info 4 0 R\n/Root 1 0 R\n>>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
}

// Each entry of the last cross-reference section names the offset of its object.
void expectEntriesPointAtTheirObjects(const std::string& pdf) {
    const std::size_t xref = std::stoul(pdf.substr(pdf.rfind("startxref") + 10));
    ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
    const std::string section = pdf.substr(xref, pdf.rfind("trailer") - xref);
    const std::regex subsection(R"((\d+) 1\n(\d{10}) 00000 n\r\n)");
    int count = 0;
    for (std::sregex_iterator i(section.begin(), section.end(), subsection), end; i != end; ++i) {
        const std::size_t offset = std::stoul((*i)[2]);
        EXPECT_EQ(pdf.compare(offset, (*i)[1].length() + 6, (*i)[1].str() + " 0 obj"), 0)
            << (*i)[1];
        ++count;
    }
    EXPECT_EQ(count, 6);  // two streams, two file specifications, the names, the catalog
}

TEST(PdfAttachments, AnIncrementalUpdateCarriesTheFiles) {
    const std::string original = minimalPdf();
    std::string pdf = original;
    ASSERT_EQ(attachToPdf(pdf, {{"b.csv", "Changes", "text/csv", "x;y\r\n"},
                                {"a (1).cvc", "Configuration", "text/plain", "[MODEL]\r\n"}}),
              std::nullopt);
    EXPECT_EQ(pdf.substr(0, original.size()), original);
    expectEntriesPointAtTheirObjects(pdf);
    EXPECT_THAT(pdf, HasSubstr("/Type /EmbeddedFile /Subtype /text#2Fcsv /Length 5 "));
    EXPECT_THAT(pdf, HasSubstr("stream\n[MODEL]\r\n\nendstream"));
    // Names in order, parentheses escaped; the new catalog keeps what the old one held.
    EXPECT_THAT(pdf, HasSubstr("/EmbeddedFiles << /Names [ (a \\(1\\).cvc) 8 0 R (b.csv) 6 0 R ]"));
    EXPECT_THAT(pdf, HasSubstr("1 0 obj\n<<\n/Type /Catalog\n/Pages 2 0 R\n /Names 9 0 R >>"));
    EXPECT_THAT(
        pdf.substr(pdf.rfind("trailer")),
        HasSubstr("<< /Size 10 /Root 1 0 R /Info 4 0 R /Prev " +
                  original.substr(original.rfind("startxref") + 10,
                                  original.rfind("\n%%EOF") - original.rfind("startxref") - 10) +
                  " >>"));
    EXPECT_TRUE(pdf.ends_with("%%EOF\n"));
}

TEST(PdfAttachments, WhatCannotBeUpdatedIsLeftAlone) {
    const std::vector<PdfAttachment> files{{"a.cvc", "", "text/plain", "x"}};
    for (const std::string& broken :
         {std::string("%PDF-1.4\nnot a pdf"), minimalPdf("/Names 4 0 R\n"),
          minimalPdf().substr(0, minimalPdf().find("1 0 obj"))}) {
        std::string pdf = broken;
        EXPECT_TRUE(attachToPdf(pdf, files)) << broken;
        EXPECT_EQ(pdf, broken);
    }
    std::string pdf = minimalPdf();
    EXPECT_EQ(attachToPdf(pdf, {}), std::nullopt);
    EXPECT_EQ(pdf, minimalPdf());
}

}  // namespace
}  // namespace tessaline::files
