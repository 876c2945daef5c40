#pragma once
// A window that shows a form of the control model (a dialog such as the device-type choice
// or the save/export dialog): its controls through a FormBinder, its caption, and its
// visibility both ways. The model hiding itself hides the window; the user closing the
// window (title bar or Escape) hides the model, which its callers take as cancelled.

#include <QDialog>
#include <memory>

#include "gui/FormBinder.h"

namespace tessaline::gui {

class FormWindow : public QDialog {
    Q_OBJECT
public:
    FormWindow(forms::Form& form, QWidget* parent);
    ~FormWindow() override;

    forms::Form& form() const { return binder_->form(); }
    FormBinder& binder() const { return *binder_; }
    // Shows the window (modal or not) as the model asks, placed by placeWindow().
    void present(bool modal);
    // Stops watching the model.
    void release() { binder_->release(); }
    // Stops watching a model that may be gone, without touching it.
    void abandon() { binder_->abandon(); }

signals:
    // The model hid the window.
    void modelHidden();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Where the window appears when it is shown; centred on its parent by default.
    virtual void placeWindow();
    // A change of the window's model (caption, visible, enabled); derived windows add to it.
    virtual void formChanged(forms::Change change);
    // The user closes the window (title bar or Escape): the model hides itself, or, in a
    // window whose model closes by a handler of its own, that handler runs.
    virtual void closeModel();
    // Fills the model's panel `name` with `widget` (a view of the window's own); false
    // when the form has no such panel.
    bool fillPanel(const char* name, QWidget* widget);

private:
    QWidget* content_;
    std::unique_ptr<FormBinder> binder_;
};

}  // namespace tessaline::gui
