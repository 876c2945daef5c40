#pragma once
// The commissioning report as one self-contained HTML document (styles inline, no images or
// other files). The PDF is laid out from the same document.

#include <string>

#include "app/CommissioningReport.h"

namespace tessaline::app {

enum class RunningTexts {
    InDocument,  // the page header and date at the top and foot of the document (HTML file)
    ByPrinter,   // left out: the printer puts them on every page (PDF)
};

std::string reportHtml(const CommissioningReport& report, RunningTexts running);

// Text with &, <, > and " escaped.
std::string htmlEscaped(const std::string& text);

}  // namespace tessaline::app
