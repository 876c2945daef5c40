/*
 * Mirrors one form onto the state board. The constructor puts the layout, the form and the
 * controls, in that order, and then attaches as observer; from then on a notification rewrites the
 * entry concerned. User input goes the other way, through apply(). attached_ tells whether the
 * form still has to be detached: release() and abandon() clear it, and the destructor then leaves
 * the form alone.
 */
#include "web/WebBinder.h"

#include "forms/Form.h"
#include "web/ControlState.h"
#include "web/StateBoard.h"

namespace tessaline::web {

WebBinder::WebBinder(forms::Form& form, int id, bool modal, StateBoard& board, bool main)
    : form_(form), id_(id), modal_(modal), board_(board), main_(main) {
    board_.put(layoutKey(id_), formLayoutJson(form_));
    publishForm();
    for (const forms::Control* control : form_.controls()) publish(*control);
    form_.attach(*this);
    attached_ = true;
}

WebBinder::~WebBinder() {
    if (attached_) form_.detach(*this);
}

std::string WebBinder::formKey(int id) { return "form/" + std::to_string(id); }

std::string WebBinder::layoutKey(int id) { return "layout/" + std::to_string(id); }

// The window's id keeps equally named controls of two windows apart.
std::string WebBinder::controlKey(int id, const std::string& name) {
    return "control/" + std::to_string(id) + "/" + name;
}

void WebBinder::setModal(bool modal) {
    modal_ = modal;
    publishForm();
}

void WebBinder::publishForm() { board_.put(formKey(id_), formJson(form_, id_, modal_)); }

void WebBinder::publish(const forms::Control& control) {
    board_.put(controlKey(id_, control.name()), controlJson(control));
}

InputResult WebBinder::apply(const UserInput& input) {
    const InputResult result = applyInput(form_, input, *this);
    // An input that names no control of this form puts nothing here.
    if (const forms::Control* control = form_.find(input.control)) publish(*control);
    return result;
}

void WebBinder::release() {
    if (!attached_) return;
    // The control names below are read from the form, so it must still exist here. A second call,
    // or one after abandon(), has already returned.
    form_.detach(*this);
    attached_ = false;
    for (const forms::Control* control : form_.controls())
        board_.remove(controlKey(id_, control->name()));
    board_.remove(formKey(id_));
    board_.remove(layoutKey(id_));
}

void WebBinder::controlChanged(forms::Control& control, forms::Change /*change*/) {
    publish(control);
}

void WebBinder::formChanged(forms::Form& form, forms::Change change) {
    if (change == forms::Change::Visible && !form.visible() && !main_)
        release();
    else
        publishForm();
}

}  // namespace tessaline::web
