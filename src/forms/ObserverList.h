#pragma once
// The observers of one control or window. Observers may attach or detach while a change
// is being reported.

#include <functional>
#include <vector>

#include "forms/ControlObserver.h"

namespace tessaline::forms {

class ObserverList {
public:
    void attach(ControlObserver& observer);
    void detach(ControlObserver& observer);
    // Calls `report` for every attached observer except `origin`.
    void notify(const std::function<void(ControlObserver&)>& report, const ControlObserver* origin);

private:
    std::vector<ControlObserver*> observers_;  // null: detached while notifying
    int notifying_ = 0;
};

}  // namespace tessaline::forms
