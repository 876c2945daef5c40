#pragma once
// "Report…": the free fields of the commissioning report (technician, site, tag), filled
// with what was entered last time, before the file is chosen.

#include "app/CommissioningReport.h"
#include "forms/Form.h"

namespace tessaline::app {

class ReportForm : public forms::Form {
public:
    explicit ReportForm(const ReportFields& fields);

    static std::vector<forms::ControlDesc> describe();

    // The fields as entered; "Make report" was clicked.
    ReportFields fields() const;
    bool accepted() const { return accepted_; }

private:
    bool accepted_ = false;
};

}  // namespace tessaline::app
