#pragma once
// Building JSON text for the browser page: one object at a time, keys in the order they are
// added. Strings are escaped so that any text of the model (quotes, line ends, control
// characters, non-ASCII UTF-8) reaches the page as it is.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline::web {

// `text` as a JSON string literal, quotes included.
std::string jsonString(std::string_view text);

class JsonObject {
public:
    JsonObject& add(std::string_view key, std::string_view text);
    JsonObject& add(std::string_view key, const char* text) {
        return add(key, std::string_view(text));
    }
    JsonObject& add(std::string_view key, const std::string& text) {
        return add(key, std::string_view(text));
    }
    JsonObject& add(std::string_view key, bool value);
    JsonObject& add(std::string_view key, int value);
    JsonObject& add(std::string_view key, std::int64_t value);
    JsonObject& add(std::string_view key, std::uint64_t value);
    JsonObject& add(std::string_view key, double value);
    JsonObject& add(std::string_view key, const std::vector<std::string>& texts);
    // `json` is already JSON text (an object, an array, null).
    JsonObject& addRaw(std::string_view key, std::string_view json);

    std::string text() const { return body_ + "}"; }

private:
    void key(std::string_view key);

    std::string body_ = "{";
};

// A number as JSON ("null" when it is not finite).
std::string jsonNumber(double value);
// Joins JSON values into an array.
std::string jsonArray(const std::vector<std::string>& values);

}  // namespace tessaline::web
