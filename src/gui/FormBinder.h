#pragma once
// Builds the widgets of a window of the control model and keeps both in step.
//
// Every control gets a widget, laid out in its parent's grid at the place its description
// gives (tab sheets become the pages of their page control). Changes of the model are shown
// in the widgets without running the model's events again; what the user does goes into
// the model through the controls' user-input entry points. The focus follows the user: a
// widget taking it moves the model's focus there, which runs the exit event of the control
// being left. The window's enabled state is the root's.

#include <QObject>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "forms/ControlObserver.h"
#include "gui/SheetLayout.h"

class QGridLayout;
class QWidget;

namespace tessaline::forms {
class Form;
class ScrollBox;
struct ControlDesc;
}  // namespace tessaline::forms

namespace tessaline::gui {

class FormBinder : public QObject, public forms::ControlObserver {
public:
    // Builds into `root` (which gets a grid for the top-level controls) and starts watching.
    FormBinder(forms::Form& form, QWidget& root);
    ~FormBinder() override;
    FormBinder(const FormBinder&) = delete;
    FormBinder& operator=(const FormBinder&) = delete;

    forms::Form& form() const { return form_; }
    QWidget& root() const { return root_; }
    // The widget of the named control; none when there is no such control.
    QWidget* widget(std::string_view name) const;
    template <class W>
    W* widgetAs(std::string_view name) const {
        return qobject_cast<W*>(widget(name));
    }
    // The control a widget (or a widget inside it) shows; none for widgets of no control.
    forms::Control* controlOf(const QWidget* widget) const;

    // Stops watching the model; the widgets stay as they are. Used when the model may be
    // gone before the widgets.
    void release();
    // Forgets the model without telling it: for when the model may already be destroyed.
    void abandon();
    bool watching() const { return attached_; }

    // Told of every change of the window itself (caption, visible, enabled), after the
    // binder has applied the enabled state to the root.
    void setOnFormChanged(std::function<void(forms::Change)> handler) {
        onFormChanged_ = std::move(handler);
    }

    // Told of every change of a control, after its widget shows it.
    void setOnControlChanged(std::function<void(forms::Control&, forms::Change)> handler) {
        onControlChanged_ = std::move(handler);
    }

    void controlChanged(forms::Control& control, forms::Change change) override;
    void formChanged(forms::Form& form, forms::Change change) override;

private:
    struct GridShape {
        int lastRow = 0;
        int lastColumn = 0;
    };

    void build();
    void place(forms::Control& control, const forms::ControlDesc& desc, QWidget& widget);
    QWidget& parentWidgetOf(const forms::Control& control) const;
    void linkLabelBuddies();
    void finishGrids();
    void evenButtons();
    void scroll(forms::ScrollBox& box, QWidget& area);
    void focusChanged(QWidget* now);

    forms::Form& form_;
    QWidget& root_;
    bool attached_ = false;
    std::map<const forms::Control*, QWidget*> widgets_;
    std::map<std::string, QWidget*, std::less<>> byName_;
    std::map<const QWidget*, forms::Control*> controls_;
    std::map<const forms::Control*, GridShape> shapes_;  // by container, none for the root
    std::map<const forms::Control*, std::vector<SheetItem>> sheets_;  // laid out at the end
    std::function<void(forms::Change)> onFormChanged_;
    std::function<void(forms::Control&, forms::Change)> onControlChanged_;
};

}  // namespace tessaline::gui
