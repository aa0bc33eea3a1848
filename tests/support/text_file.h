// A whole file as text (empty when it cannot be read), for tests that look at what was written.
#pragma once
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

inline std::string readTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testsupport
