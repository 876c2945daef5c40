// The editor's rules in the real main window: typed keys go through the digit filter, the
// "Value =" label follows while typing, and leaving the field corrects the entry in both
// the model and the widget. Runs on Qt's offscreen platform.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "editor/EditorBinding.h"
#include "editor/Presentation.h"
#include "forms/Edit.h"
#include "forms/PageControl.h"
#include "forms/TDorvelForm.h"
#include "forms/TabSheet.h"
#include "gui/FormBinder.h"
#include "support/FakeUi.h"

namespace tessaline::editor::test {
namespace {

TEST(EditorWindow, TypingAndLeavingAFieldRunTheEditorsRules) {
    tessaline::test::FakeUi ui;
    forms::TDorvelForm form{ui};
    connectEditorHandlers(form);
    QWidget root;
    gui::FormBinder binder(form, root);
    form.pageControl("PageControl1").setActivePage(form.tabSheet("FlowrateSheet"));
    root.show();
    root.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&root));

    auto& pulses = *binder.widgetAs<QLineEdit>("FlowratePulsesEdit");
    pulses.setFocus();
    pulses.selectAll();
    QTest::keyClicks(&pulses, "9x9.9");
    EXPECT_EQ(form.edit("FlowratePulsesEdit").text(), "999");
    EXPECT_EQ(binder.widgetAs<QLabel>("FlowratePulsesValueLabel")->text(), "999");

    binder.widgetAs<QLineEdit>("FlowrateCutoffEdit")->setFocus();
    EXPECT_EQ(form.edit("FlowratePulsesEdit").text(), "255");
    EXPECT_EQ(pulses.text(), "255");
    EXPECT_EQ(binder.widgetAs<QLabel>("FlowratePulsesValueLabel")->text(), "255");

    // The bus address is held within 1 .. 247 while it is typed.
    form.pageControl("PageControl1").setActivePage(form.tabSheet("CommunicationSheet"));
    auto& address = *binder.widgetAs<QLineEdit>("CommunicAddressEdit");
    address.setFocus();
    address.selectAll();
    QTest::keyClicks(&address, "300");
    EXPECT_EQ(form.edit("CommunicAddressEdit").text(), "247");
    EXPECT_EQ(address.text(), "247");
}

}  // namespace
}  // namespace tessaline::editor::test

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
