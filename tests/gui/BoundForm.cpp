/*
 * Describes a small form as a flat list of controls and puts it on real widgets for the binder
 * tests. The description becomes the model, the binder then connects that model to the bare root
 * widget, and showActive brings the root up for tests that depend on focus.
 */
#include "BoundForm.h"

#include <QTest>

#include "forms/pages/FrameBuilders.h"
#include "forms/pages/PageBuilders.h"

namespace tessaline::gui::testing {

using forms::at;

std::vector<forms::ControlDesc> describeSampleForm() {
    forms::ControlDesc arrows;
    arrows.kind = forms::ControlKind::UpDown;
    arrows.name = "NumberUpDown";
    arrows.parent = "First";
    // The range 0 to 9999 fits the four characters that NumberEdit, the buddy, accepts.
    arrows.minimum = 0;
    arrows.maximum = 9999;
    arrows.buddy = "NumberEdit";
    arrows.place = at(0, 2);
    forms::ControlDesc check;
    check.kind = forms::ControlKind::CheckBox;
    check.name = "LockCheck";
    check.parent = "First";
    check.caption = "Lock";
    check.place = at(3, 0);
    return {
        forms::pageControl("PageControl1", at(0, 0)),
        forms::tabSheet("First", "First"),
        forms::numberEdit("NumberEdit", "First", "10", 4, at(0, 0)),
        forms::textEdit("NameEdit", "First", "", 8, at(0, 1)),
        arrows,
        forms::radioGroup("ChoiceGroup", "First", " Choice ", {"A", "B", "C"}, 2, at(1, 0, 1, 2)),
        forms::comboBox("PickBox", "First", {"one", "two", "three"}, -1, at(2, 0)),
        check,
        forms::button("GoButton", "First", "Go", at(4, 0)),
        forms::tabSheet("Second", "Second"),
        forms::label("SecondLabel", "Second", "second page", at(0, 0)),
        forms::tabSheet("Third", "Third"),
        forms::statusBar("Bar", {{.text = "left", .width = 60}, {.text = "right", .width = 80}},
                         at(1, 0)),
    };
}

BoundForm::BoundForm()
    : form(describeSampleForm()), binder(std::make_unique<FormBinder>(form, root)) {}

// The binder was built on form and root, so it goes first, while both still exist.
BoundForm::~BoundForm() { binder.reset(); }

bool BoundForm::showActive() {
    root.show();
    root.activateWindow();
    return QTest::qWaitForWindowActive(&root);
}

}  // namespace tessaline::gui::testing
