/*
 * Keeps a list of observers that stays usable while it is being walked. During a report detach()
 * only blanks an entry, since erasing would shift the rest and skip one.
 */
#include "forms/ObserverList.h"

#include <algorithm>

namespace tessaline::forms {

void ObserverList::attach(ControlObserver& observer) {
    if (std::find(observers_.begin(), observers_.end(), &observer) == observers_.end())
        observers_.push_back(&observer);
}

void ObserverList::detach(ControlObserver& observer) {
    auto it = std::find(observers_.begin(), observers_.end(), &observer);
    if (it == observers_.end()) return;
    if (notifying_ > 0)
        *it = nullptr;
    else
        observers_.erase(it);
}

void ObserverList::notify(const std::function<void(ControlObserver&)>& report,
                          const ControlObserver* origin) {
    ++notifying_;
    // Indexed because attach() may reallocate the vector meanwhile.
    for (std::size_t i = 0; i < observers_.size(); ++i) {
        ControlObserver* observer = observers_[i];
        if (observer != nullptr && observer != origin) report(*observer);
    }
    // Reports can nest; only the outermost removes the blanks.
    if (--notifying_ == 0) std::erase(observers_, nullptr);
}

}  // namespace tessaline::forms
