/*
 * Builds the JSON from which the page draws its dialogs, and turns file filters and file names
 * into forms that a browser and a file system accept. A message box takes its buttons from
 * dialogButtons() and names its special answers with answerName(); the input and file dialogs
 * write their buttons in the same format. Nothing here keeps state, so a result depends on the
 * arguments alone.
 */
#include "web/DialogText.h"

#include <string_view>

#include "web/JsonText.h"

namespace tessaline::web {

namespace {

const char* iconName(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Information:
            return "information";
        case MsgIcon::Warning:
            return "warning";
        case MsgIcon::Error:
            return "error";
        case MsgIcon::Question:
            return "question";
        case MsgIcon::None:
            break;
    }
    return "none";
}

std::string buttonsJson(const std::vector<DialogButton>& buttons) {
    std::vector<std::string> list;
    for (const DialogButton& button : buttons)
        list.push_back(JsonObject().add("name", button.name).add("label", button.label).text());
    return jsonArray(list);
}

// Starts with one empty part, so an empty text gives one part, and neighbouring or trailing
// separators give empty ones: "a||b" becomes "a", "", "b". acceptedTypes() needs this to find
// pattern lists at fixed places.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

}  // namespace

std::vector<DialogButton> dialogButtons(MsgButtons buttons) {
    const DialogButton ok{"ok", "OK", MsgResult::Ok};
    const DialogButton cancel{"cancel", "Cancel", MsgResult::Cancel};
    const DialogButton yes{"yes", "Yes", MsgResult::Yes};
    const DialogButton no{"no", "No", MsgResult::No};
    switch (buttons) {
        case MsgButtons::Ok:
            return {ok};
        case MsgButtons::OkCancel:
            return {ok, cancel};
        case MsgButtons::YesNo:
            return {yes, no};
        case MsgButtons::YesNoCancel:
            return {yes, no, cancel};
        case MsgButtons::SaveDiscardCancel:
            // Only the labels differ from a Yes/No/Cancel box; the names stay "yes" and "no", so
            // the answers do too.
            return {{"yes", "Save", MsgResult::Yes}, {"no", "Discard", MsgResult::No}, cancel};
        case MsgButtons::OkShowChangesCancel:
            return {ok, {"showChanges", "Show changes", MsgResult::ShowChanges}, cancel};
        case MsgButtons::OkReport:
            return {ok, {"report", "Report…", MsgResult::Report}};
    }
    // Gives the box a button even for a value that none of the cases covers.
    return {ok};
}

// The spellings must match the names in dialogButtons(), because "escape" and "default" refer to a
// button by this text.
const char* answerName(MsgResult result) {
    switch (result) {
        case MsgResult::Ok:
            return "ok";
        case MsgResult::Cancel:
            return "cancel";
        case MsgResult::Yes:
            return "yes";
        case MsgResult::No:
            return "no";
        case MsgResult::ShowChanges:
            return "showChanges";
        case MsgResult::Report:
            return "report";
    }
    return "cancel";
}

std::string messageDialogJson(int id, const std::string& text, const std::string& title,
                              MsgIcon icon, MsgButtons buttons,
                              std::optional<MsgResult> defaultButton) {
    JsonObject json;
    json.add("id", id)
        .add("kind", "message")
        .add("title", title)
        .add("text", text)
        .add("icon", iconName(icon))
        .addRaw("buttons", buttonsJson(dialogButtons(buttons)))
        .add("escape", answerName(refusingAnswer(buttons)));
    // Without a default button the key is absent, not null.
    if (defaultButton) json.add("default", answerName(*defaultButton));
    return json.text();
}

std::string inputDialogJson(int id, const std::string& title, const std::string& prompt,
                            const std::string& value) {
    return JsonObject()
        .add("id", id)
        .add("kind", "input")
        .add("title", title)
        .add("text", prompt)
        .add("value", value)
        .addRaw("buttons", buttonsJson(dialogButtons(MsgButtons::OkCancel)))
        .add("escape", "cancel")
        .text();
}

std::string openDialogJson(int id, const FileDialogOptions& options) {
    return JsonObject()
        .add("id", id)
        .add("kind", "open")
        .add("title", options.title)
        .add("accept", acceptedTypes(options.filter))
        .addRaw("buttons", buttonsJson({{"cancel", "Cancel", MsgResult::Cancel}}))
        .add("escape", "cancel")
        .text();
}

std::string acceptedTypes(const std::string& filter) {
    const std::vector<std::string> parts = split(filter, '|');
    std::string accepted;
    // Descriptions and pattern lists alternate, so the patterns are at the odd places. For
    // "Text|*.txt;*.log" part 1 splits into two patterns and the result is ".txt,.log".
    for (std::size_t i = 1; i < parts.size(); i += 2) {
        for (const std::string& pattern : split(parts[i], ';')) {
            // A single pattern that is "*.*" or does not start with "*." empties the whole result,
            // whatever was collected before it. The empty pattern left by a trailing ';' does so
            // too.
            if (pattern.rfind("*.", 0) != 0 || pattern == "*.*") return "";
            if (!accepted.empty()) accepted += ',';
            accepted += pattern.substr(1);
        }
    }
    return accepted;
}

std::string plainFileName(const std::string& given, const std::string& fallback) {
    // Without a separator find_last_of() gives npos, and npos + 1 wraps to 0, so the whole name is
    // kept.
    const std::string name = given.substr(given.find_last_of("/\\") + 1);
    std::string plain;
    // Bytes from 0x80 up are kept, so UTF-8 names survive; the cast stops them from counting as
    // negative.
    for (const char c : name)
        if (static_cast<unsigned char>(c) >= 0x20 &&
            std::string_view("<>:\"|?*").find(c) == std::string_view::npos)
            plain += c;
    if (plain.empty() || plain == "." || plain == "..") return fallback;
    return plain;
}

std::string downloadName(const FileDialogOptions& options) {
    std::string plain = plainFileName(options.fileName, "download");
    // Any dot counts as an extension: "plan" with "cvc" becomes "plan.cvc", but "plan.v2" stays as
    // it is.
    if (plain.find('.') == std::string::npos && !options.defaultExt.empty())
        plain += "." + options.defaultExt;
    return plain;
}

}  // namespace tessaline::web
