#include "editor/Presentation.h"

namespace tessaline::editor {

// Placeholders until the presentation rules land.
void UpdateValues(forms::TDorvelForm&) {}
void UpdateValuesModified(forms::TDorvelForm&) {}
void UpdateUnitLabels(forms::TDorvelForm&) {}
std::string FormatScaled(const std::string& text, int, char) { return text; }
int FlowrateDecimals(const forms::TDorvelForm&) { return 0; }
int TotalDecimals(const forms::TDorvelForm&) { return 0; }

}  // namespace tessaline::editor
