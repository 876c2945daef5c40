#pragma once
// The raw register reader on its own, as a diagnostic window: slave, register and length,
// "Recieve", and the five views of the result, laid out as in the log window. It only
// reads.

#include "forms/Form.h"
#include "linkui/TModbus.h"
#include "logreader/RawRegisterReader.h"
#include "ui/Ui.h"

namespace tessaline::logreader {

class TRegisterReaderForm : public forms::Form {
public:
    static constexpr const char* kCaption = "Tessaline - Register reader";

    TRegisterReaderForm(TModbus& link, Ui& ui);

    // The slave field starts at the address the link uses.
    void FormShow();
    RawRegisterReader& Reader() { return reader_; }

private:
    TModbus& link_;
    RawRegisterReader reader_;
};

}  // namespace tessaline::logreader
