#pragma once
// Declining to read a device just identified ("Connect device", "Find device") never leaves
// the model's defaults in the editor as if they were the device's. The editor's
// configuration is set aside whenever a default configuration replaces it (a device
// released, an identification starting), and given back when the read is declined and it
// was this model's: a file loaded for it, or a read of this same device. Otherwise the
// editor holds the model's defaults, each marked as not read from the device, so that "Show
// changes" and the write leave them out like any value a read could not fetch.

#include <memory>

#include "forms/TDorvelForm.h"

namespace tessaline::app {

class DeclinedRead {
public:
    explicit DeclinedRead(forms::TDorvelForm& form);
    ~DeclinedRead();
    DeclinedRead(const DeclinedRead&) = delete;
    DeclinedRead& operator=(const DeclinedRead&) = delete;

    // A default configuration is about to replace the editor's.
    void setAside();
    // A read filled the editor: nothing set aside is given back any more.
    void read();
    // The read of the device just identified was declined.
    void declined();

private:
    struct SetAside;
    bool keptIsThisModels() const;
    void giveBack();
    void forgetOtherDevice();

    forms::TDorvelForm& form_;
    std::unique_ptr<SetAside> kept_;  // what the editor held, while it may be given back
};

}  // namespace tessaline::app
