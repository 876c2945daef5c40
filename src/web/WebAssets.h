#pragma once
// The page's files (HTML, script, style sheet), built into the program from web/ at build
// time, so the page needs nothing from the network and nothing beside the program.

#include <string_view>
#include <vector>

namespace tessaline::web {

struct WebAsset {
    std::string_view path;  // "/", "/app.js", ...
    std::string_view type;  // "text/html; charset=utf-8", ...
    std::string_view body;
};

const std::vector<WebAsset>& webAssets();

}  // namespace tessaline::web
