/*
 * Uses the window's edit fields as both the input and the output of a register read.
 * ReadRawRegisters parses the slave, register and length fields, performs one read into the shared
 * buffer and writes every result field, on success or on failure. Callers such as the log readout
 * fill the inputs with setRegister, start the read, and take the outcome from text and decimal, so
 * these calls belong together in that order.
 */
#include "logreader/RawRegisterReader.h"

#include <charconv>
#include <optional>

#include "device/TransactionErrorText.h"
#include "forms/Button.h"
#include "forms/Edit.h"
#include "forms/Memo.h"
#include "forms/pages/PageBuilders.h"
#include "logreader/RawRegisterText.h"

namespace tessaline::logreader {

namespace {

using forms::at;

// A field's plain decimal number; nothing when the text is empty, not a number, or above
// `largest` (such a number would wrap onto another slave or register).
std::optional<unsigned> fieldNumber(const std::string& text, unsigned largest) {
    // Parsing into an unsigned accepts digits only: "-1", "+5" and " 5" fail at the first
    // character, "12x" stops short of the end, and a number too big for the type reports an error.
    // All of them give nothing, as does 255 when `largest` is 254.
    unsigned value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value > largest) return {};
    return value;
}

// A label whose mnemonic (the letter after "&") moves the focus to `field`.
forms::ControlDesc fieldLabel(const std::string& name, const std::string& parent,
                              const std::string& caption, const std::string& field,
                              forms::GridPlace place) {
    forms::ControlDesc desc = forms::label(name, parent, caption, place);
    desc.buddy = field;
    return desc;
}

forms::ControlDesc resultEdit(const std::string& name, const std::string& parent,
                              forms::GridPlace place) {
    return forms::readOnly(forms::textEdit(name, parent, "", 0, place));
}

}  // namespace

forms::ControlDesc readOnlyMemo(const std::string& name, const std::string& parent,
                                forms::GridPlace place) {
    // Starts from a label's description and then changes its kind, so only the kind sets the two
    // apart.
    forms::ControlDesc memo = forms::readOnly(forms::label(name, parent, "", place));
    memo.kind = forms::ControlKind::Memo;
    return memo;
}

// The fields start out as slave 1, register 0 and length 2. The names must stay those of the
// header's constants, because the reader finds its controls by name.
std::vector<forms::ControlDesc> rawReaderControls(const std::string& parent, int row) {
    return {
        fieldLabel("Label1", parent, "Slave &Address", kSlaveEdit, at(row, 0)),
        forms::numberEdit(kSlaveEdit, parent, "1", 3, at(row, 1)),
        fieldLabel("Label2", parent, "&Register", kRegisterEdit, at(row + 1, 0)),
        forms::numberEdit(kRegisterEdit, parent, "0", 5, at(row + 1, 1)),
        fieldLabel("Label3", parent, "&Length", kLengthEdit, at(row + 2, 0)),
        forms::numberEdit(kLengthEdit, parent, "2", 5, at(row + 2, 1)),
        forms::button(kReceiveButton, parent, "Recieve", at(row + 3, 1)),
        forms::label("Label4", parent, "Return value (dec)", at(row + 4, 0)),
        resultEdit(kDecimalEdit, parent, at(row + 4, 1)),
        forms::label("Label7", parent, "Return value (hex)", at(row + 5, 0)),
        resultEdit(kHexEdit, parent, at(row + 5, 1)),
        forms::label("Label5", parent, "Return text", at(row + 6, 0)),
        resultEdit(kTextEdit, parent, at(row + 6, 1)),
        forms::label("Label6", parent, "Return text byte-swapped", at(row + 7, 0)),
        resultEdit(kSwappedTextEdit, parent, at(row + 7, 1)),
        readOnlyMemo(kDumpMemo, parent, at(row + 8, 0, 4, 2)),
    };
}

RawRegisterReader::RawRegisterReader(forms::Form& form, TModThread& thread, Ui& ui,
                                     std::string title)
    : form_(form), thread_(thread), ui_(ui), title_(std::move(title)) {
    // The handler keeps `this`, so the reader must stay at the same address for as long as the
    // button can be clicked. The returned bool is dropped because the fields or the box have
    // already told the user.
    form_.button(kReceiveButton).OnClick = [this](forms::Button&) { ReadRawRegisters(); };
}

// Returns false in every case, so that ReadRawRegisters can show the box and leave in one
// statement.
bool RawRegisterReader::refuse(const char* message) {
    ui_.messageBox(message, title_, MsgIcon::None, MsgButtons::Ok);
    return false;
}

// Says why: the device's exception ("ERROR! 2, Illegal data address") or the link's
// failure ("ERROR! Response Timed Out").
void RawRegisterReader::showFailure(modbus::TransactionResult result) {
    // The text begins with a word, not a digit, so the log readout's number conversion fails on it
    // and takes the value as 0.
    form_.edit(kDecimalEdit)
        .setText("ERROR! " +
                 device::failureText(result, thread_.LastResult(), thread_.ExceptionCode()));
    // Emptied so that no earlier result passes for this one: the log readout takes a record's text
    // from here even after a failed read, and would otherwise list the previous record twice.
    for (const char* name : {kTextEdit, kSwappedTextEdit, kHexEdit}) form_.edit(name).setText("");
    form_.memo(kDumpMemo).clear();
}

// The fields are checked in the order slave, register, length, and the first bad one ends the call
// with a single box. Nothing has been sent by then, and the result fields still show the read
// before.
bool RawRegisterReader::ReadRawRegisters() {
    // 255 is no slave address, 65535 no register: the fields use them for "not a number".
    const std::optional<unsigned> slave = fieldNumber(form_.edit(kSlaveEdit).text(), 254);
    if (!slave) return refuse("Invalid slave address.");
    const std::optional<unsigned> reg = fieldNumber(form_.edit(kRegisterEdit).text(), 65534);
    if (!reg) return refuse("Invalid register.");
    const std::optional<unsigned> length =
        fieldNumber(form_.edit(kLengthEdit).text(), kMaxRegisters);
    if (!length) return refuse("Invalid length.");

    // The buffer is shared by all reads; clearing it keeps bytes of an earlier one out of this
    // result.
    buffer_.fill(0);
    // The limits checked above make these casts lossless: 127 registers are 254 bytes, whereas 128
    // would be 256 and wrap to 0 in the one-byte count.
    const modbus::TransactionResult result = thread_.ReadHoldingRegisters(
        buffer_.data(), static_cast<std::uint8_t>(*slave), static_cast<std::uint16_t>(*reg),
        static_cast<std::uint8_t>(2 * *length));
    if (!modbus::succeeded(result)) {
        showFailure(result);
        return false;
    }
    const RawRegisterTexts texts = describeRegisters(wireOrder(buffer_, *length));
    form_.memo(kDumpMemo).setLines(texts.dump);
    form_.edit(kDecimalEdit).setText(texts.decimal);
    form_.edit(kHexEdit).setText(texts.hexadecimal);
    form_.edit(kTextEdit).setText(texts.text);
    form_.edit(kSwappedTextEdit).setText(texts.swappedText);
    return true;
}

// Only fills in the fields; the slave address stays as it is, and range checks wait until
// ReadRawRegisters.
void RawRegisterReader::setRegister(int reg, int length) {
    form_.edit(kRegisterEdit).setText(std::to_string(reg));
    form_.edit(kLengthEdit).setText(std::to_string(length));
}

// Empty after a failed read.
std::string RawRegisterReader::text() const { return form_.edit(kTextEdit).text(); }

// Holds the "ERROR! ..." message after a failed read, so callers must be ready for text that is no
// number.
std::string RawRegisterReader::decimal() const { return form_.edit(kDecimalEdit).text(); }

}  // namespace tessaline::logreader
