// Where the game keeps its per-user files (the save, screenshots). Follows the XDG base
// directory rules on desktop Linux; other platforms will pass their own folder as the override.
// Creating the folder can fail (read-only home): that is logged, and the path is still returned.
#pragma once
#include <string>

namespace eng {

// `override` when not empty, else $XDG_DATA_HOME/lanecats (absolute values only), else
// ~/.local/share/lanecats; the folder is created if missing.
std::string dataDirectory(const std::string& override);

}  // namespace eng
