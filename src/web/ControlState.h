#pragma once
// A window of the control model as the page needs it: its layout once (each control's kind,
// name, parent and place in its parent's grid, as the window was described) and each
// control's state as JSON (caption, hint, enabled, visible, colours and the state of its
// kind: text, items and item index, checked, position, time, date, lines, active page,
// panels).

#include <string>

namespace tessaline::forms {
class Control;
class Form;
}  // namespace tessaline::forms

namespace tessaline::web {

// [{"name":...,"kind":...,"parent":...,"row":...,"column":...,...}, ...] in description order.
std::string formLayoutJson(const forms::Form& form);
// {"id":N,"caption":...,"visible":...,"enabled":...,"modal":...}
std::string formJson(const forms::Form& form, int id, bool modal);
// {"caption":...,"enabled":...,"visible":...,...} with the fields of the control's kind.
std::string controlJson(const forms::Control& control);

}  // namespace tessaline::web
