#pragma once
// The page's view of one window of the control model: it puts the window's layout and
// every control's state on the state board, keeps them there as the model changes, and
// puts what the user does in the page into the model. After each input the control's state
// is put again, so that a refused or corrected input shows what the model holds.

#include <string>

#include "forms/ControlObserver.h"
#include "web/ControlInput.h"

namespace tessaline::web {

class StateBoard;

class WebBinder : public forms::ControlObserver {
public:
    // A window other than the main one leaves the page when its model hides it (the binder
    // stops watching then, as the model may be destroyed soon after).
    WebBinder(forms::Form& form, int id, bool modal, StateBoard& board, bool main = false);
    ~WebBinder() override;
    WebBinder(const WebBinder&) = delete;
    WebBinder& operator=(const WebBinder&) = delete;

    forms::Form& form() const { return form_; }
    int id() const { return id_; }
    bool modal() const { return modal_; }
    void setModal(bool modal);

    InputResult apply(const UserInput& input);
    // Stops watching and takes the window off the board.
    void release();
    // Forgets the model without telling it: for when the model may already be gone.
    void abandon() { attached_ = false; }
    bool watching() const { return attached_; }

    void controlChanged(forms::Control& control, forms::Change change) override;
    void formChanged(forms::Form& form, forms::Change change) override;

    static std::string formKey(int id);
    static std::string layoutKey(int id);
    static std::string controlKey(int id, const std::string& name);

private:
    void publishForm();
    void publish(const forms::Control& control);

    forms::Form& form_;
    int id_;
    bool modal_;
    StateBoard& board_;
    bool main_;
    bool attached_ = false;
};

}  // namespace tessaline::web
