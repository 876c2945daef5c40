/*
 * Builds a window's controls from a list of descriptions, connects them and moves the focus among
 * them. The constructor runs create(), which makes and registers the controls, and then link(),
 * which sets parents, buddies and starting pages, so a description may refer to a control that
 * stands later in the list. owned_ keeps the controls alive, while order_ and byName_ only point
 * to them. Named access builds on find(), with control() and get() turning a missing name or a
 * wrong kind into an exception.
 */
#include "forms/Form.h"

#include <utility>

#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/ControlFactory.h"
#include "forms/DatePicker.h"
#include "forms/Edit.h"
#include "forms/GroupBox.h"
#include "forms/Label.h"
#include "forms/Memo.h"
#include "forms/PageControl.h"
#include "forms/Panel.h"
#include "forms/RadioButton.h"
#include "forms/RadioGroup.h"
#include "forms/ScrollBox.h"
#include "forms/StatusBar.h"
#include "forms/TabSheet.h"
#include "forms/TimePicker.h"
#include "forms/UpDown.h"

namespace tessaline::forms {

namespace {

bool holdsControls(ControlKind kind) {
    return kind == ControlKind::TabSheet || kind == ControlKind::GroupBox ||
           kind == ControlKind::ScrollBox || kind == ControlKind::Panel ||
           kind == ControlKind::PageControl;
}

std::string quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

}  // namespace

Form::Form(std::vector<ControlDesc> description) : description_(std::move(description)) {
    create();
    link();
}

Form::~Form() = default;

void Form::create() {
    // Adds exactly one control per description or throws, so owned_ and description_ share their
    // indexes; link() relies on that.
    for (const ControlDesc& desc : description_) {
        if (desc.name.empty()) throw std::logic_error("a control without a name");
        if (byName_.contains(desc.name))
            throw std::logic_error("two controls are named " + quoted(desc.name));
        std::unique_ptr<Control> c = makeControl(desc);
        c->form_ = this;
        // The raw pointers stay valid when owned_ grows, because only the unique_ptrs move, not
        // the controls.
        byName_.emplace(desc.name, c.get());
        order_.push_back(c.get());
        owned_.push_back(std::move(c));
    }
}

void Form::link() {
    for (std::size_t i = 0; i < owned_.size(); ++i) linkParent(*owned_[i], description_[i]);
    for (std::size_t i = 0; i < owned_.size(); ++i) linkBuddy(*owned_[i], description_[i]);
    // This has to follow the parent pass, since a page control finds its pages among its children.
    // Its first visible page becomes active; without one, none does.
    for (Control* c : order_) {
        if (c->kind() != ControlKind::PageControl) continue;
        auto& pages = static_cast<PageControl&>(*c);
        if (TabSheet* first = pages.findNextPage(nullptr, true)) pages.setActivePage(*first);
    }
}

void Form::linkParent(Control& control, const ControlDesc& desc) {
    const bool sheet = desc.kind == ControlKind::TabSheet;
    if (desc.parent.empty()) {
        if (sheet)
            throw std::logic_error("tab sheet " + quoted(desc.name) + " has no page control");
        return;
    }
    Control* parent = find(desc.parent);
    if (parent == nullptr)
        throw std::logic_error(quoted(desc.name) + " sits in unknown " + quoted(desc.parent));
    const bool pageControl = parent->kind() == ControlKind::PageControl;
    // Tab sheets and page controls require each other: a button in a page control fails this test,
    // and so does a tab sheet in a panel.
    if (!holdsControls(parent->kind()) || sheet != pageControl)
        throw std::logic_error(quoted(desc.name) + " cannot sit in " + kindName(parent->kind()) +
                               " " + quoted(desc.parent));
    // Checked before the link is made, so the parent chain stays free of loops. If A already sits
    // in B, putting B into A stops here, because A is a descendant of B.
    if (parent == &control || parent->isDescendantOf(control))
        throw std::logic_error(quoted(desc.name) + " would contain itself");
    control.setParent(parent);
}

void Form::linkBuddy(Control& control, const ControlDesc& desc) {
    if (desc.kind != ControlKind::UpDown || desc.buddy.empty()) return;
    Control* buddy = find(desc.buddy);
    if (buddy == nullptr || buddy->kind() != ControlKind::Edit)
        throw std::logic_error("up-down " + quoted(desc.name) + " needs an edit, not " +
                               quoted(desc.buddy));
    // The kind tests above are what permit these casts.
    auto& arrows = static_cast<UpDown&>(control);
    auto& edit = static_cast<Edit&>(*buddy);
    arrows.setBuddy(&edit);
    // The edit's initial text is the initial position.
    int position = arrows.minimum();
    // Text that is no number, or one too large for int, makes stoi throw, and the position stays
    // at the minimum. "12" gives 12, an empty text the minimum.
    try {
        position = std::stoi(edit.text());
    } catch (const std::exception&) {
    }
    arrows.setPosition(position);
}

Control* Form::find(std::string_view name) const {
    // The map's std::less<> comparison lets a string_view be looked up without building a string.
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

Control& Form::control(std::string_view name) const {
    Control* c = find(name);
    if (c == nullptr) throw std::logic_error("the form has no control named " + quoted(name));
    return *c;
}

// Does not return, so get() reaches its static_cast only when the kinds match.
void Form::wrongKind(const Control& control, ControlKind wanted) const {
    throw std::logic_error(quoted(control.name()) + " is a " + kindName(control.kind()) +
                           ", not a " + kindName(wanted));
}

RadioGroup& Form::radioGroup(std::string_view name) const { return get<RadioGroup>(name); }
RadioButton& Form::radioButton(std::string_view name) const { return get<RadioButton>(name); }
Edit& Form::edit(std::string_view name) const { return get<Edit>(name); }
UpDown& Form::upDown(std::string_view name) const { return get<UpDown>(name); }
Label& Form::label(std::string_view name) const { return get<Label>(name); }
GroupBox& Form::groupBox(std::string_view name) const { return get<GroupBox>(name); }
Button& Form::button(std::string_view name) const { return get<Button>(name); }
ComboBox& Form::comboBox(std::string_view name) const { return get<ComboBox>(name); }
CheckBox& Form::checkBox(std::string_view name) const { return get<CheckBox>(name); }
TimePicker& Form::timePicker(std::string_view name) const { return get<TimePicker>(name); }
DatePicker& Form::datePicker(std::string_view name) const { return get<DatePicker>(name); }
TabSheet& Form::tabSheet(std::string_view name) const { return get<TabSheet>(name); }
PageControl& Form::pageControl(std::string_view name) const { return get<PageControl>(name); }
StatusBar& Form::statusBar(std::string_view name) const { return get<StatusBar>(name); }
Memo& Form::memo(std::string_view name) const { return get<Memo>(name); }
ScrollBox& Form::scrollBox(std::string_view name) const { return get<ScrollBox>(name); }
Panel& Form::panel(std::string_view name) const { return get<Panel>(name); }

std::vector<Control*> Form::children(std::string_view parent) const {
    if (!parent.empty()) return control(parent).children();
    std::vector<Control*> top;
    // Top-level controls have no parent to list them, so they are picked out of order_, which
    // keeps the description order.
    for (Control* c : order_)
        if (c->parent() == nullptr) top.push_back(c);
    return top;
}

bool Form::setFocus(Control& control, ControlObserver* origin) {
    if (control.form_ != this)
        throw std::logic_error(quoted(control.name()) + " is not a control of this form");
    if (focused_ == &control) return true;
    // Tested before the old control is touched, so a refusal here fires no event and leaves the
    // focus in place.
    if (!control.canFocus()) return false;
    // focused_ is emptied before OnExit runs. If the handler calls setFocus() itself, the leaving
    // control does not exit a second time, and a non-null focused_ afterwards shows that the
    // handler chose a new holder.
    if (Control* leaving = std::exchange(focused_, nullptr)) {
        leaving->setFocused(false, origin);
        leaving->OnExit.fire(*leaving);
        // The exit handler may have moved the focus itself, or changed `control`.
        if (focused_ != nullptr) return focused_ == &control;
        // focused_ is null at this point, so after this refusal no control has the focus.
        if (!control.canFocus()) return false;
    }
    // Set before the reports, so observers and the OnEnter handler already see the new holder in
    // focused().
    focused_ = &control;
    control.setFocused(true, origin);
    control.OnEnter.fire(control);
    return true;
}

void Form::setCaption(std::string caption) {
    // An unchanged value returns early, so observers hear only of real changes; setVisible() and
    // setEnabled() do the same.
    if (caption == caption_) return;
    caption_ = std::move(caption);
    notify(Change::Caption);
}

void Form::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    notify(Change::Visible);
}

void Form::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    notify(Change::Enabled);
}

void Form::attach(ControlObserver& observer) {
    observers_.attach(observer);
    // Controls are created only in the constructor, so this one pass reaches all of them.
    for (Control* c : order_) c->attach(observer);
}

void Form::detach(ControlObserver& observer) {
    observers_.detach(observer);
    for (Control* c : order_) c->detach(observer);
}

void Form::notify(Change change) {
    observers_.notify([&](ControlObserver& o) { o.formChanged(*this, change); }, nullptr);
}

}  // namespace tessaline::forms
