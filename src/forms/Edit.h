#pragma once
// A one-line text field.
//
// The maximum length and the key filter limit what the user types; text set by code is
// taken as it is. Pasted text bypasses the key filter but not the maximum length. OnChange
// fires on every change of the text, whoever made it.

#include <string>

#include "forms/Control.h"

namespace tessaline::forms {

class Edit : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::Edit;
    static constexpr char kBackspace = '\b';

    explicit Edit(std::string name) : Control(kKind, std::move(name)) {}

    const std::string& text() const { return text_; }
    void setText(std::string text);

    // 0: no limit.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int maxLength);
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    // The digit key filter: only "0" to "9" and backspace pass.
    bool digitsOnly() const { return digitsOnly_; }
    void setDigitsOnly(bool digitsOnly) { digitsOnly_ = digitsOnly; }

    // What a typed key becomes after the digit filter and OnKeyPress; 0 = dropped.
    // The view asks this before it lets a key reach its field.
    char filterKey(char key);
    // The user typed `key` at the end of the text (backspace removes the last character).
    // False when the key was dropped, or the field is read-only, full or out of reach.
    bool keyPress(char key, ControlObserver* origin = nullptr);
    // The user pasted `text` at the end of the text.
    bool paste(const std::string& text, ControlObserver* origin = nullptr);
    // The field shows `text` after the user edited it in place (typing, deleting, pasting).
    // Text past the maximum length is cut off and the cut text reported to the view as well.
    bool userSetText(std::string text, ControlObserver* origin = nullptr);
    // The user clicked into the field: it takes the focus and OnClick fires.
    void userClick(ControlObserver* origin = nullptr);

    Event<Edit&> OnChange;
    Event<Edit&> OnClick;
    Event<Edit&, char&> OnKeyPress;  // may change the key, or set it to 0 to drop it

private:
    bool userEditable() const { return acceptsInput() && !readOnly_; }
    std::string limited(std::string text) const;
    void apply(std::string text, const ControlObserver* origin);

    std::string text_;
    int maxLength_ = 0;
    bool readOnly_ = false;
    bool digitsOnly_ = false;
};

}  // namespace tessaline::forms
