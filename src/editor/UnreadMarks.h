#pragma once
// Values that a device read could not fetch. The read puts 0 in their place and goes on;
// a later write or save would carry that 0 although no one chose it. Until the control is
// read again, edited, or a configuration is loaded, its caption shows the error colour and
// its tooltip names the parameter and why it was not read.

#include <string>

#include "forms/Colour.h"
#include "forms/TDorvelForm.h"

namespace tessaline::editor {

inline constexpr forms::Colour kUnreadColour = forms::Colour::rgb(255, 0, 0);

// `frame` is the control whose caption names the value (its group box); none marks the
// control itself.
void MarkUnread(forms::TDorvelForm& form, const std::string& control, forms::Control* frame,
                const std::string& label, const std::string& reason);
void ClearUnread(forms::TDorvelForm& form, const std::string& control);
// Gives a frame the caption colour and tooltip of the marks it holds (none: the normal
// colour), as after the read's highlight has passed over it.
void ShowUnreadMarks(forms::TDorvelForm& form, forms::Control& frame);
void ClearAllUnread(forms::TDorvelForm& form);

}  // namespace tessaline::editor
