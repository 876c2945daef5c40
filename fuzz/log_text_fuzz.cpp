// The log window's record and text handling: register bytes as a read stores them turned
// into the texts the raw register reader shows, and a record text, a list name and a
// file name into the readout's lines and its proposed file name.
//
// Input: a byte with the register count, a chunk used as the list name and the previous
// file name, then the stored bytes of the registers.

#include <algorithm>

#include "FuzzInput.h"
#include "logreader/LogReadoutText.h"
#include "logreader/RawRegisterText.h"

using namespace tessaline;
using namespace tessaline::logreader;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const unsigned registers = 1 + input.byte() % 127;
    const std::vector<std::uint8_t> name = input.chunk();
    const std::string_view rest = input.rest();
    std::vector<std::uint8_t> stored(2 * registers, 0);
    std::copy_n(rest.begin(), std::min(rest.size(), stored.size()), stored.begin());

    const std::vector<std::uint8_t> wire = wireOrder(stored, registers);
    fuzz::require(wire.size() == stored.size());
    const RawRegisterTexts texts = describeRegisters(wire);
    fuzz::require(texts.text.size() <= wire.size());
    fuzz::require(texts.swappedText.size() <= wire.size());
    fuzz::require(texts.hexadecimal.rfind("0x", 0) == 0);

    const std::string listName = listNameText(std::string(name.begin(), name.end()));
    fuzz::require(listName.size() <= 16);
    const std::string tag = endTag(listName, serialText(12345), "2024-01-31 14:25:03");
    const std::string file = proposedFileName(listName, tag);
    fuzz::require(file.size() >= 4 && file.compare(file.size() - 4, 4, ".csv") == 0);
    const std::vector<std::string> lines = {titleLine(listName, serialText(12345), tag),
                                            recordLine(1, texts.text), endLine(tag)};
    const std::string text = fileText(lines);
    fuzz::require(text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0);
    return 0;
}
