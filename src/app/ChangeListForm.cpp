/*
 * Builds a read-only list window from a table of control descriptions, then fills it by looking
 * the controls up by name. The names in describe() and in the later lookups must therefore match.
 * The heading and lines are read back from the controls, with no second copy kept.
 */
#include "app/ChangeListForm.h"

#include "forms/Button.h"
#include "forms/Label.h"
#include "forms/Memo.h"
#include "forms/pages/PageBuilders.h"

namespace tessaline::app {

// Static because the constructor passes its result to the base class, before this object is
// complete.
std::vector<forms::ControlDesc> ChangeListForm::describe() {
    forms::ControlDesc list;
    list.kind = forms::ControlKind::Memo;
    list.name = kListMemo;
    list.readOnly = true;
    list.place = forms::at(1, 0, 1, 2);
    return {
        forms::label("HeadingLabel", "", "", forms::at(0, 0, 1, 2)),
        list,
        forms::button("CloseButton", "", "Close", forms::at(2, 1)),
    };
}

ChangeListForm::ChangeListForm(std::string caption, std::string heading, const std::string& list)
    : Form(describe()) {
    setCaption(std::move(caption));
    label("HeadingLabel").setCaption(std::move(heading));
    memo(kListMemo).setText(list);
    // Closing only hides the window; the form and its text stay until the owner destroys it.
    button("CloseButton").OnClick = [this](forms::Button&) { setVisible(false); };
}

std::string ChangeListForm::heading() const { return label("HeadingLabel").caption(); }

std::vector<std::string> ChangeListForm::lines() const { return memo(kListMemo).lines(); }

}  // namespace tessaline::app
