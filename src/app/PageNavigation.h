#pragma once
// The "Next page", "Previous page" and "Finish" buttons at the foot of the configuration
// pages: they move to the next or previous page whose tab is shown, wrapping around at the
// ends, so that "Finish" on the last page returns to "HOME".

#include "forms/TDorvelForm.h"

namespace tessaline::app {

void btnNextClick(forms::TDorvelForm& form);
void btnPrevClick(forms::TDorvelForm& form);

// Attaches the two handlers to every navigation button (btnNext..., btnLastPage,
// btnPrev...).
void ConnectPageNavigation(forms::TDorvelForm& form);

}  // namespace tessaline::app
