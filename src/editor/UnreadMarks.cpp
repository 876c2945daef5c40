/*
 * Keeps one record per control in the session's UnreadValues and derives a frame's caption colour
 * and tooltip from the records that name it. Marking and clearing both change the map first and
 * then redraw the frame from what the map still holds.
 */
#include "editor/UnreadMarks.h"

#include <vector>

namespace tessaline::editor {

namespace {

void showFrame(forms::TDorvelForm& form, const std::string& frameName) {
    if (forms::Control* frame = form.find(frameName)) ShowUnreadMarks(form, *frame);
}

}  // namespace

// A frame can hold several values (a linearisation point has two edits): its caption
// stays marked while any of them is, and its tooltip lists them all.
void ShowUnreadMarks(forms::TDorvelForm& form, forms::Control& frame) {
    const std::string& frameName = frame.name();
    std::vector<std::string> lines;
    for (const auto& [control, unread] : form.session().UnreadValues) {
        if (unread.frame != frameName) continue;
        const std::string line = unread.label + ": not read (" + unread.reason + ")";
        // Only the line just before is compared, so two edits with the same label and reason share
        // one tooltip line when their records follow each other within the frame.
        if (lines.empty() || lines.back() != line) lines.push_back(line);
    }
    std::string hint;
    for (const std::string& line : lines) hint += (hint.empty() ? "" : "\n") + line;
    frame.setFontColour(lines.empty() ? forms::Colour{} : kUnreadColour);
    frame.setHint(hint);
}

void MarkUnread(forms::TDorvelForm& form, const std::string& control, forms::Control* frame,
                const std::string& label, const std::string& reason) {
    const std::string frameName = frame != nullptr ? frame->name() : control;
    form.session().UnreadValues[control] = {frameName, label, reason};
    showFrame(form, frameName);
}

void ClearUnread(forms::TDorvelForm& form, const std::string& control) {
    const auto found = form.session().UnreadValues.find(control);
    if (found == form.session().UnreadValues.end()) return;
    // Copied because the erase destroys the record that holds the name. The redraw has to follow
    // the erase, or the frame would still show this mark.
    const std::string frameName = found->second.frame;
    form.session().UnreadValues.erase(found);
    showFrame(form, frameName);
}

void ClearAllUnread(forms::TDorvelForm& form) {
    // The key passed here lives in the record being erased, so ClearUnread must not use its
    // `control` argument after the erase.
    while (!form.session().UnreadValues.empty())
        ClearUnread(form, form.session().UnreadValues.begin()->first);
}

}  // namespace tessaline::editor
