/*
 * Writes JSON by appending to a string; nothing is parsed or checked. Every add() turns its value
 * into JSON text and ends in addRaw(), the one place that writes a member, so commas and key
 * escaping are handled there alone. jsonString(), jsonNumber() and jsonArray() also serve callers
 * that put a value together by hand.
 */
#include "web/JsonText.h"

#include <cmath>
#include <cstdio>

namespace tessaline::web {

std::string jsonString(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // Bytes from 0x80 up belong to UTF-8 characters and go out unchanged; without the
                // cast a signed char would make them look smaller than 0x20.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    // "</" inside a string would end a script element if the text were ever inlined.
    for (std::size_t at = out.find("</"); at != std::string::npos; at = out.find("</", at + 3))
        out.replace(at, 2, "<\\/");
    out += '"';
    return out;
}

void JsonObject::key(std::string_view key) {
    // The body starts as "{", so a size above 1 means that a member is already there.
    if (body_.size() > 1) body_ += ',';
    body_ += jsonString(key);
    body_ += ':';
}

JsonObject& JsonObject::add(std::string_view key, std::string_view text) {
    return addRaw(key, jsonString(text));
}

JsonObject& JsonObject::add(std::string_view key, bool value) {
    return addRaw(key, value ? "true" : "false");
}

JsonObject& JsonObject::add(std::string_view key, int value) {
    return addRaw(key, std::to_string(value));
}

JsonObject& JsonObject::add(std::string_view key, std::int64_t value) {
    return addRaw(key, std::to_string(value));
}

JsonObject& JsonObject::add(std::string_view key, std::uint64_t value) {
    return addRaw(key, std::to_string(value));
}

JsonObject& JsonObject::add(std::string_view key, double value) {
    return addRaw(key, jsonNumber(value));
}

std::string jsonNumber(double value) {
    if (!std::isfinite(value)) return "null";
    char number[32];
    // Nine significant digits are kept: 1234567890 becomes 1.23456789e+09, which is still a JSON
    // number.
    std::snprintf(number, sizeof number, "%.9g", value);
    return number;
}

JsonObject& JsonObject::add(std::string_view key, const std::vector<std::string>& texts) {
    std::vector<std::string> values;
    values.reserve(texts.size());
    for (const std::string& text : texts) values.push_back(jsonString(text));
    return addRaw(key, jsonArray(values));
}

// The value goes in unescaped, and a key added twice is written twice.
JsonObject& JsonObject::addRaw(std::string_view key, std::string_view json) {
    this->key(key);
    body_ += json;
    return *this;
}

std::string jsonArray(const std::vector<std::string>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ',';
        out += values[i];
    }
    return out + "]";
}

}  // namespace tessaline::web
