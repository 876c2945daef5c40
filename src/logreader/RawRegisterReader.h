#pragma once
// The raw register reader: reads a run of holding registers from a slave and shows the
// result at once as a decimal and a hexadecimal number, a text, a byte-swapped text and a
// character dump. Its fields are controls of the window that holds it (the log window, or
// a diagnostic window of its own): describe them with rawReaderControls and hand the
// window to the reader. The log readout drives it by setting the register and length
// fields and reading back the results.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "forms/ControlDesc.h"
#include "forms/Form.h"
#include "link/TModThread.h"
#include "ui/Ui.h"

namespace tessaline::logreader {

// Field names.
constexpr const char* kSlaveEdit = "Edit1";
constexpr const char* kRegisterEdit = "Edit2";
constexpr const char* kLengthEdit = "Edit3";
constexpr const char* kDecimalEdit = "Edit4";
constexpr const char* kTextEdit = "Edit5";
constexpr const char* kSwappedTextEdit = "Edit6";
constexpr const char* kHexEdit = "Edit7";
constexpr const char* kDumpMemo = "Memo2";
constexpr const char* kReceiveButton = "Button1";

// A read-only multi-line text field.
forms::ControlDesc readOnlyMemo(const std::string& name, const std::string& parent,
                                forms::GridPlace place);

// The reader's controls inside `parent`, from grid row `row` on.
std::vector<forms::ControlDesc> rawReaderControls(const std::string& parent, int row = 0);

class RawRegisterReader {
public:
    // The transaction's byte count is one byte, so a read asks for at most 127 registers.
    static constexpr unsigned kMaxRegisters = 127;
    static constexpr std::size_t kBufferSize = 1026;

    // `form` holds the controls of rawReaderControls; `title` captions the plain boxes.
    RawRegisterReader(forms::Form& form, TModThread& thread, Ui& ui,
                      std::string title = "Tessaline");

    // Reads with the fields' slave address, register and length and shows the results;
    // true when the registers were read. A field that is no valid number is refused with
    // a box and nothing is sent.
    bool ReadRawRegisters();
    void setRegister(int reg, int length);
    // The results of the last read.
    std::string text() const;
    std::string decimal() const;

private:
    bool refuse(const char* message);
    void showFailure(modbus::TransactionResult result);

    forms::Form& form_;
    TModThread& thread_;
    Ui& ui_;
    std::string title_;
    std::array<std::uint8_t, kBufferSize> buffer_{};
};

}  // namespace tessaline::logreader
