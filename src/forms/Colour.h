#pragma once
// A colour as the controls know it: the desktop's own colour for a role (so the view can
// follow the user's theme), or a fixed RGB value.

#include <cstdint>

namespace tessaline::forms {

struct Colour {
    enum class Role {
        Default,       // the control's normal colour (window text for fonts, window for fields)
        Highlight,     // the desktop's selection colour, used to mark the parameter in work
        Window,        // the window background
        ActiveBorder,  // the active window's border
        Rgb,           // the fixed value in red, green, blue
    };
    Role role = Role::Default;
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    static constexpr Colour rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return {Role::Rgb, r, g, b};
    }
    static constexpr Colour of(Role role) { return {role, 0, 0, 0}; }

    friend bool operator==(const Colour&, const Colour&) = default;
};

}  // namespace tessaline::forms
