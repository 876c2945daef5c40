#pragma once
// "Report…": the free fields of the commissioning report (technician, site, tag), filled
// with what was entered last time and the device's tag number, whether the attached
// configuration carries the device's password, and the file type (PDF where this build
// makes PDF files, else HTML), before the file is chosen.

#include "app/CommissioningReport.h"
#include "app/ReportFile.h"
#include "forms/Form.h"

namespace tessaline::app {

class ReportForm : public forms::Form {
public:
    // `pdf`: this build makes PDF reports (chosen at first); otherwise HTML only.
    ReportForm(const ReportFields& fields, bool pdf);

    static std::vector<forms::ControlDesc> describe();

    // The fields as entered; "Make report" was clicked.
    ReportFields fields() const;
    ReportFormat format() const;
    bool accepted() const { return accepted_; }

private:
    bool accepted_ = false;
};

}  // namespace tessaline::app
