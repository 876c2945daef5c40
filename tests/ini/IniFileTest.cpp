/*
 * Pins down how INI text is parsed, looked up, changed and written back, all in memory. Lookups
 * are lenient about case and surrounding blanks, while edits are strict: a change touches its own
 * line, and comments, order and other sections stay. Several tests compare the complete text, so
 * an unwanted change anywhere in it is caught, not just a wrong value.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ini/IniFile.h"

namespace tessaline::ini {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// Has lines before the first section, keys padded with blanks up to the equals sign, and a key
// without a value, so one text serves both the lookup test and the exact round trip.
const char* const kConfiguration =
    "Company name: \r\n"
    "Tool Version: 1.0 (build: 0.0)\r\n"
    "Date: 2024-05-01 10:00:00\r\n"
    "\r\n"
    "[MODEL]\r\n"
    "ID             =T052-P_000012\r\n"
    "SERIALNO       =12345\r\n"
    "\r\n"
    "[TOTAL]\r\n"
    "UNIT           =1\r\n"
    "KFACTOR        =\r\n"
    "\r\n";

TEST(IniFile, MatchesSectionsAndKeysWithoutRegardToCaseOrBlanks) {
    const IniFile ini = IniFile::parse(kConfiguration);
    EXPECT_EQ(ini.value("MODEL", "ID"), "T052-P_000012");
    EXPECT_EQ(ini.value("model", "id"), "T052-P_000012");
    EXPECT_EQ(ini.value("Total", "Unit"), "1");
    EXPECT_EQ(ini.value(" total ", " unit"), "1");
    // An empty string means the key is there without a value; nullopt means that the key or its
    // section is missing. Callers can tell the two apart.
    EXPECT_EQ(ini.value("TOTAL", "KFACTOR"), "");  // present but empty
    EXPECT_EQ(ini.value("TOTAL", "DECIMALS"), std::nullopt);
    EXPECT_EQ(ini.value("TOTALA", "UNIT"), std::nullopt);
    EXPECT_EQ(ini.valueOr("TOTALA", "SPAN", "1600"), "1600");
    EXPECT_THAT(ini.sectionNames(), ElementsAre("MODEL", "TOTAL"));
}

TEST(IniFile, HeaderLinesAndOddLinesAreIgnored) {
    // A line is split at its first equals sign, so "A=b=c" gives key A with value "b=c". Equal
    // keys and a repeated section are not merged: value() answers from the first match.
    const IniFile ini = IniFile::parse(
        "Tool=before any section\n"
        "[ Section ]\n"
        "  key with blanks  =  value with blanks  \n"
        "no separator here\n"
        "; comment=not a key\n"
        "=no key\n"
        "UNIT\t1\n"  // a text export's TAB separator is no key line
        "A=b=c\n"
        "a=second A\n"  // the first of two equal keys wins
        "[section]\n"
        "key with blanks=second section\n");
    EXPECT_EQ(ini.value("", "Tool"), std::nullopt);
    EXPECT_EQ(ini.value("section", "KEY WITH BLANKS"), "value with blanks");
    EXPECT_EQ(ini.value("section", "; comment"), std::nullopt);
    EXPECT_EQ(ini.value("section", "UNIT"), std::nullopt);
    EXPECT_EQ(ini.value("section", "a"), "b=c");
    // Unlike value(), entries() lists both equal keys in file order with their own spelling, but
    // nothing from the second section of the same name.
    EXPECT_THAT(ini.entries("SECTION"), ElementsAre(Pair("key with blanks", "value with blanks"),
                                                    Pair("A", "b=c"), Pair("a", "second A")));
}

TEST(IniFile, TextIsReproducedWithCrLf) {
    EXPECT_EQ(IniFile::parse(kConfiguration).text(), kConfiguration);
    // Bare line feeds become CRLF, and a last line without an end gets one.
    EXPECT_EQ(IniFile::parse("[A]\nx=1\n\n[B]\ny=2").text(), "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
    EXPECT_EQ(IniFile::parse("\xEF\xBB\xBF[A]\r\nx=1\r\n").value("a", "x"), "1");
    EXPECT_EQ(IniFile::parse("").text(), "");
}

TEST(IniFile, UpdatesInPlaceAndKeepsWhatItDoesNotOwn) {
    IniFile ini = IniFile::parse(
        "[Popups]\r\nShow=1\r\n\r\n"
        "[Ports]\r\n; mapped by hand\r\nCOM99=/dev/pts/4\r\n\r\n"
        "[Modbus]\r\nPort=COM1\r\nBaud = 9600\r\n; trailing comment\r\n\r\n");
    // The lookup ignores case, but the file's spelling "Baud" is kept; the blanks around the
    // equals sign go, as the line is written anew.
    EXPECT_TRUE(ini.setValue("modbus", "BAUD", "19200"));
    // A new key goes behind the section's last key, here Baud, and so ahead of the trailing
    // comment.
    EXPECT_TRUE(ini.setValue("Modbus", "Parity", "0"));
    EXPECT_TRUE(ini.setValue("Popups", "Show", "0"));
    EXPECT_TRUE(ini.setValue("Extra", "Key", "  v  "));
    EXPECT_EQ(ini.text(),
              "[Popups]\r\nShow=0\r\n\r\n"
              "[Ports]\r\n; mapped by hand\r\nCOM99=/dev/pts/4\r\n\r\n"
              "[Modbus]\r\nPort=COM1\r\nBaud=19200\r\nParity=0\r\n; trailing comment\r\n\r\n"
              "[Extra]\r\nKey=v\r\n");
    // Removing the last key leaves the section and its comment in place; a second removal finds
    // nothing and returns false.
    EXPECT_TRUE(ini.removeKey("PORTS", "com99"));
    EXPECT_FALSE(ini.removeKey("Ports", "COM99"));
    EXPECT_EQ(ini.value("Ports", "COM99"), std::nullopt);
    EXPECT_TRUE(ini.hasSection("ports"));
}

TEST(IniFile, NewSectionsAreSetApartByABlankLine) {
    IniFile ini;
    EXPECT_TRUE(ini.setValue("A", "x", "1"));
    EXPECT_TRUE(ini.setValue("B", "y", "2"));
    // Section A already exists, so z joins it before the blank line and no second [A] is added at
    // the end.
    EXPECT_TRUE(ini.setValue("A", "z", "3"));
    EXPECT_EQ(ini.text(), "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n");
    IniFile preambleOnly = IniFile::parse("header line\r\n");
    EXPECT_TRUE(preambleOnly.setValue("S", "k", "v"));
    EXPECT_EQ(preambleOnly.text(), "header line\r\n\r\n[S]\r\nk=v\r\n");
}

// A value or name that held a line break would plant lines of its own in a file shared
// with other owners; such values are refused whole.
TEST(IniFile, RefusesNamesAndValuesThatWouldBreakLines) {
    IniFile ini = IniFile::parse("[Modbus]\r\nPort=COM1\r\n");
    const std::string before = ini.text();
    EXPECT_FALSE(ini.setValue("Modbus", "Port", "COM2\r\n[Popups]\r\nShow=0"));
    EXPECT_FALSE(ini.setValue("Modbus", "Port", std::string("COM2\0x", 6)));
    // Written out, this would be "Po=rt=1" and read back as key Po with value "rt=1". The names
    // below would likewise come back as something else, or are empty once trimmed.
    EXPECT_FALSE(ini.setValue("Modbus", "Po=rt", "1"));
    EXPECT_FALSE(ini.setValue("Modbus", "", "1"));
    EXPECT_FALSE(ini.setValue("Modbus", "[Popups]", "1"));
    EXPECT_FALSE(ini.setValue("Modbus", ";x", "1"));
    EXPECT_FALSE(ini.setValue("Mod]bus", "Port", "1"));
    EXPECT_FALSE(ini.setValue("Mod\nbus", "Port", "1"));
    EXPECT_FALSE(ini.setValue("  ", "Port", "1"));
    EXPECT_EQ(ini.text(), before);
}

// A file written through parse() and text() reads back as it was read, byte-order marks
// included: a second mark behind the first keeps "[A]" from being a header either way.
TEST(IniFile, ByteOrderMarkIsKeptSoAWriteChangesNoStructure) {
    const std::string bom = "\xEF\xBB\xBF";
    const struct {
        std::string text;
        // Parsing skips one mark, so behind two marks the line still starts with one and is no
        // header. If text() dropped a mark, the next parse would skip the other and section A
        // would appear out of nowhere.
        bool sectionA;
    } cases[] = {{bom + "[A]\r\nx=1\r\n", true}, {bom + bom + "[A]\r\nx=1\r\n", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sectionA);
        IniFile ini = IniFile::parse(c.text);
        EXPECT_EQ(ini.hasSection("A"), c.sectionA);
        EXPECT_EQ(ini.text(), c.text);
        ASSERT_TRUE(ini.setValue("B", "y", "2"));
        const IniFile reread = IniFile::parse(ini.text());
        EXPECT_EQ(reread.hasSection("A"), c.sectionA);
        EXPECT_EQ(reread.value("B", "y"), "2");
    }
}

}  // namespace
}  // namespace tessaline::ini
