#pragma once
// Records what the user sees change in the main window while it is watched: the pages
// made active, the status line, marked captions, the focus and the window's enabled state.

#include <string>
#include <vector>

#include "forms/ControlObserver.h"
#include "forms/PageControl.h"
#include "forms/StatusBar.h"
#include "forms/TDorvelForm.h"
#include "forms/TabSheet.h"

namespace tessaline::test {

class WindowWatch : public forms::ControlObserver {
public:
    explicit WindowWatch(forms::TDorvelForm& form) : form_(form) { form_.attach(*this); }
    ~WindowWatch() override { form_.detach(*this); }

    void controlChanged(forms::Control& c, forms::Change change) override {
        using forms::Change;
        if (change == Change::ActivePage) {
            pages.push_back(form_.pageControl("PageControl1").activePage()->name());
        } else if (change == Change::Panels && c.name() == "StatusBar1") {
            statusTexts.push_back(form_.statusBar("StatusBar1").panelText(1));
        } else if (change == Change::FontColour) {
            const bool marked = c.fontColour().role == forms::Colour::Role::Highlight;
            captions.push_back(c.name() + (marked ? " on" : " off"));
        } else if (change == Change::Focused && c.focused()) {
            focus.push_back(c.name());
        }
    }
    void formChanged(forms::Form& f, forms::Change change) override {
        if (change == forms::Change::Enabled) windowEnabled.push_back(f.enabled());
    }

    std::vector<std::string> pages, statusTexts, captions, focus;
    std::vector<bool> windowEnabled;

private:
    forms::TDorvelForm& form_;
};

}  // namespace tessaline::test
