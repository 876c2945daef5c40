#pragma once
// A text matcher with ECMAScript regular expressions: GoogleTest's own expressions are
// POSIX ones on Linux and a simple subset without brackets or braces on Windows.

#include <gmock/gmock.h>

#include <regex>
#include <string>

namespace tessaline::test {

// The whole text matches `pattern`.
MATCHER_P(MatchesLine, pattern, "matches " + std::string(pattern)) {
    return std::regex_match(arg, std::regex(pattern));
}

}  // namespace tessaline::test
