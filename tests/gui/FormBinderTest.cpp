/*
 * Checks that the binder carries state both ways between the control model and its Qt widgets. The
 * tests act on one side, through simulated input or a model setter, and read the other; counters
 * in the model's event handlers show how often a change was reported. Each test gets its own
 * BoundForm and so starts from the sample's values, such as "10" in NumberEdit and index 2 in
 * ChoiceGroup.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "BoundForm.h"
#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/Edit.h"
#include "forms/PageControl.h"
#include "forms/RadioGroup.h"
#include "forms/StatusBar.h"
#include "forms/TabSheet.h"
#include "forms/UpDown.h"
#include "gui/RadioGroupBox.h"
#include "gui/StatusBarWidget.h"

namespace tessaline::gui::testing {
namespace {

class FormBinderTest : public ::testing::Test {
protected:
    QLineEdit& field(const char* name) { return *w.binder->widgetAs<QLineEdit>(name); }
    QTabWidget& tabs() { return *w.binder->widgetAs<QTabWidget>("PageControl1"); }
    RadioGroupBox& choice() { return *w.binder->widgetAs<RadioGroupBox>("ChoiceGroup"); }

    BoundForm w;
};

TEST_F(FormBinderTest, TypedKeysPassTheDigitFilterAndReachTheModelOnce) {
    forms::Edit& number = w.form.edit("NumberEdit");
    int changes = 0;
    number.OnChange = [&](forms::Edit&) { ++changes; };
    field("NumberEdit").clear();  // from code, not the user's: the model keeps "10"
    EXPECT_EQ(number.text(), "10");
    field("NumberEdit").setText("10");
    // The cursor goes behind "10" so that the typed digits are appended.
    field("NumberEdit").end(false);
    // The filter drops x and the comma; 5 and 7 pass, so "10" becomes "1057" with two change
    // events, one for each accepted key.
    QTest::keyClicks(&field("NumberEdit"), "5x,7");
    EXPECT_EQ(number.text(), "1057");
    EXPECT_EQ(field("NumberEdit").text(), "1057");
    EXPECT_EQ(changes, 2);

    QTest::keyClick(&field("NumberEdit"), '8');  // full: four characters at most
    EXPECT_EQ(number.text(), "1057");
    QTest::keyClick(&field("NumberEdit"), Qt::Key_Backspace);
    EXPECT_EQ(number.text(), "105");
}

TEST_F(FormBinderTest, TheModelsKeyHandlerChangesOrDropsTypedKeys) {
    forms::Edit& name = w.form.edit("NameEdit");
    // The handler gets the key by reference: zero drops it and another value replaces it, so
    // "axqb" arrives as a, X and b in both the model and the field.
    name.OnKeyPress = [](forms::Edit&, char& key) {
        if (key == 'q') key = 0;
        if (key == 'x') key = 'X';
    };
    QTest::keyClicks(&field("NameEdit"), "axqb");
    EXPECT_EQ(name.text(), "aXb");
    EXPECT_EQ(field("NameEdit").text(), "aXb");
}

TEST_F(FormBinderTest, PastedTextBypassesTheKeyFilterButNotTheMaximumLength) {
    QApplication::clipboard()->setText("2ab34");
    // Emptying the field leaves room for the full limit, and the five pasted characters are cut to
    // four. With "10" still in it, two would fit.
    field("NumberEdit").setText("");  // from code: the model still holds "10"
    field("NumberEdit").paste();
    EXPECT_EQ(w.form.edit("NumberEdit").text(), "2ab3");
}

TEST_F(FormBinderTest, TextSetByCodeIsShownWithoutRunningTheChangeEventTwice) {
    int changes = 0;
    w.form.edit("NumberEdit").OnChange = [&](forms::Edit&) { ++changes; };
    // The binder writes "42" into the field as well; that update must not come back as user input
    // and raise a second event.
    w.form.edit("NumberEdit").setText("42");
    EXPECT_EQ(field("NumberEdit").text(), "42");
    EXPECT_EQ(changes, 1);

    w.form.edit("NumberEdit").setReadOnly(true);
    EXPECT_TRUE(field("NumberEdit").isReadOnly());
    w.form.edit("NameEdit").setMaxLength(2);
    EXPECT_EQ(field("NameEdit").maxLength(), 2);
}

TEST_F(FormBinderTest, LeavingAFieldForAnotherControlRunsItsExitEvent) {
    // Qt gives the keyboard focus to widgets of the active window; in an inactive one hasFocus
    // would stay false.
    ASSERT_TRUE(w.showActive());
    int exits = 0;
    w.form.edit("NumberEdit").OnExit = [&](forms::Control&) { ++exits; };
    field("NumberEdit").setFocus();
    EXPECT_EQ(w.form.focused(), &w.form.edit("NumberEdit"));
    field("NameEdit").setFocus();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(w.form.focused(), &w.form.edit("NameEdit"));

    // The model moving the focus moves it in the window as well.
    w.form.edit("NumberEdit").setFocus();
    EXPECT_TRUE(field("NumberEdit").hasFocus());
}

TEST_F(FormBinderTest, RadioGroupFollowsTheUserAndTheModel) {
    forms::RadioGroup& group = w.form.radioGroup("ChoiceGroup");
    int clicks = 0;
    group.OnClick = [&](forms::RadioGroup&) { ++clicks; };

    // The group starts at index 2, so choosing button 1 is a real change.
    QTest::mouseClick(choice().findChildren<QRadioButton*>()[1], Qt::LeftButton);
    EXPECT_EQ(group.itemIndex(), 1);
    EXPECT_EQ(clicks, 1);

    // Setting the index from code runs OnClick too, unlike the combo box below, whose OnChange
    // stays silent for setItemIndex.
    group.setItemIndex(2);
    EXPECT_EQ(choice().selected(), 2);
    EXPECT_EQ(clicks, 2);

    // An index of -1 means no choice, so the view must show no button as selected.
    group.setItemIndex(-1);
    EXPECT_EQ(choice().selected(), -1);

    group.setItems({"X", "Y"});
    EXPECT_EQ(choice().count(), 2);
}

TEST_F(FormBinderTest, ControlsOutOfReachRefuseTheUser) {
    forms::RadioGroup& group = w.form.radioGroup("ChoiceGroup");
    group.setItemIndex(0);
    w.form.setEnabled(false);
    EXPECT_FALSE(w.root.isEnabled());
    // The widget let a click through (as a test can): the model refuses and the view
    // shows the model's choice again.
    emit choice().userSelected(2);
    EXPECT_EQ(group.itemIndex(), 0);
    EXPECT_EQ(choice().selected(), 0);
    // A disabled root disables its children too, so the form is enabled again before the button's
    // own state is checked.
    w.form.setEnabled(true);

    w.form.button("GoButton").setEnabled(false);
    EXPECT_FALSE(w.binder->widget("GoButton")->isEnabled());
    w.form.button("GoButton").setVisible(false);
    // The window is not shown in this test, so isVisible would be false in either case; isHidden
    // tells whether the button itself was hidden.
    EXPECT_TRUE(w.binder->widget("GoButton")->isHidden());
}

TEST_F(FormBinderTest, CheckBoxComboBoxAndArrowsGoIntoTheModel) {
    auto* check = w.binder->widgetAs<QCheckBox>("LockCheck");
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_TRUE(w.form.checkBox("LockCheck").checked());
    w.form.checkBox("LockCheck").setChecked(false);
    EXPECT_FALSE(check->isChecked());

    forms::ComboBox& pick = w.form.comboBox("PickBox");
    int picks = 0;
    pick.OnChange = [&](forms::ComboBox&) { ++picks; };
    auto* box = w.binder->widgetAs<QComboBox>("PickBox");
    EXPECT_EQ(box->currentIndex(), -1);
    // With nothing selected, Down moves from -1 to the first item, index 0.
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(pick.itemIndex(), 0);
    EXPECT_EQ(picks, 1);
    pick.setItemIndex(2);
    EXPECT_EQ(box->currentText(), "three");
    EXPECT_EQ(picks, 1);

    auto arrows = w.binder->widget("NumberUpDown")->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    // The arrows count from the number in the buddy field: "10" plus one step is 11, which goes
    // back into the field.
    QTest::mouseClick(arrows[0], Qt::LeftButton);
    EXPECT_EQ(w.form.upDown("NumberUpDown").position(), 11);
    EXPECT_EQ(field("NumberEdit").text(), "11");
}

TEST_F(FormBinderTest, TabsFollowTheModelAndTheUsersChoiceGoesIntoIt) {
    forms::PageControl& pages = w.form.pageControl("PageControl1");
    // A hidden sheet keeps its tab index, so Second is 1 and Third stays 2.
    w.form.tabSheet("Second").setVisible(false);
    EXPECT_FALSE(tabs().isTabVisible(1));
    w.form.tabSheet("Second").setVisible(true);
    EXPECT_TRUE(tabs().isTabVisible(1));

    pages.setActivePage(w.form.tabSheet("Third"));
    EXPECT_EQ(tabs().currentIndex(), 2);

    // OnChange is attached after the switch to Third, so the count covers just the user's click.
    int changes = 0;
    pages.OnChange = [&](forms::PageControl&) { ++changes; };
    QTest::mouseClick(tabs().tabBar(), Qt::LeftButton, {}, tabs().tabBar()->tabRect(1).center());
    EXPECT_EQ(pages.activePage(), &w.form.tabSheet("Second"));
    EXPECT_EQ(changes, 1);

    w.form.tabSheet("Third").setHighlighted(true);
    EXPECT_EQ(tabs().tabBar()->tabTextColor(2), tabs().palette().color(QPalette::Highlight));
    w.form.tabSheet("Third").setCaption("Renamed");
    EXPECT_EQ(tabs().tabText(2), "Renamed");
}

TEST_F(FormBinderTest, StatusPanelsShowTheModelsTexts) {
    w.form.statusBar("Bar").setPanelText(1, "changed");
    auto* bar = w.binder->widgetAs<StatusBarWidget>("Bar");
    // The size is asserted first because the checks below index panel 1.
    ASSERT_EQ(bar->panels().size(), 2u);
    EXPECT_EQ(bar->panels()[1].text, "changed");
    // Panels start where the widths before them end, as the model's hit tests count.
    EXPECT_EQ(bar->panelRect(1).left(), 60);
}

}  // namespace
}  // namespace tessaline::gui::testing
