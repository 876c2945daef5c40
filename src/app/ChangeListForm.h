#pragma once
// A window that lists changes: the parameters that differ between two configurations
// (compare, "Show changes"), or those a write could not verify. A heading, the list and
// "Close".

#include <string>
#include <vector>

#include "forms/Form.h"

namespace tessaline::app {

class ChangeListForm : public forms::Form {
public:
    ChangeListForm(std::string caption, std::string heading, const std::string& list);

    static constexpr const char* kListMemo = "ChangesMemo";

    static std::vector<forms::ControlDesc> describe();

    std::string heading() const;
    std::vector<std::string> lines() const;
};

}  // namespace tessaline::app
