#pragma once
// Marks the main window as being changed by the program for the guard's lifetime, so that
// the change handlers the program's own changes fire neither mark the configuration as
// changed nor recompute the presentation half-way. Cleared on every way out.

#include "forms/TDorvelForm.h"

namespace tessaline::editor {

class UpdatingGuard {
public:
    explicit UpdatingGuard(forms::TDorvelForm& form) : form_(form) { form_.Updating = true; }
    ~UpdatingGuard() { form_.Updating = false; }
    UpdatingGuard(const UpdatingGuard&) = delete;
    UpdatingGuard& operator=(const UpdatingGuard&) = delete;

private:
    forms::TDorvelForm& form_;
};

}  // namespace tessaline::editor
