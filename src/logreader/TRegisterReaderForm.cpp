/*
 * Sets up a standalone window from one panel holding the raw reader's controls, and hands the form
 * to the reader, which does the reading when the receive button is clicked.
 */
#include "logreader/TRegisterReaderForm.h"

#include "forms/Button.h"
#include "forms/Edit.h"
#include "forms/pages/FrameBuilders.h"
#include "forms/pages/PageBuilders.h"

namespace tessaline::logreader {

namespace {

constexpr const char* kReaderPanel = "ReaderPanel";

std::vector<forms::ControlDesc> describe() {
    std::vector<forms::ControlDesc> controls{forms::panel(kReaderPanel, "", forms::at(0, 0))};
    for (forms::ControlDesc& c : rawReaderControls(kReaderPanel)) controls.push_back(std::move(c));
    return controls;
}

}  // namespace

TRegisterReaderForm::TRegisterReaderForm(TModbus& link, Ui& ui)
    : Form(describe()), link_(link), reader_(*this, *link.ModThread(), ui) {
    setCaption(kCaption);
    button(kReceiveButton).OnClick = [this](forms::Button&) { reader_.ReadRawRegisters(); };
}

void TRegisterReaderForm::FormShow() {
    // Each call replaces whatever slave address was typed into the field before.
    edit(kSlaveEdit).setText(std::to_string(link_.GetBusAddress()));
}

}  // namespace tessaline::logreader
