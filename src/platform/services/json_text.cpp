/*
 * Reads JSON without letting the library's exceptions out. parseJsonText checks size, then
 * nesting, and only then parses; the lookup helpers give an empty result for a wrong type, and
 * printable prepares foreign text for messages.
 */
#include "platform/services/json_text.h"

#include <cstdio>

namespace eng {
namespace {

// Deepest nesting of arrays and objects outside strings; stops counting past `limit`.
int nestingDepth(std::string_view text, int limit) {
    // A single pass without recursion, so deep input costs no stack. Brackets inside strings are
    // skipped: an array holding only the string "]" has depth 1.
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            // With a limit of 32 this returns 33 at the first bracket too deep.
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

bool parseJsonText(std::string_view text, nlohmann::json& out, std::string& error, JsonLimits limits) {
    // Every failure leaves null here, not an earlier value.
    out = nullptr;
    if (text.size() > limits.maxBytes) {
        error = "the text is too long (" + std::to_string(text.size()) + " bytes)";
        return false;
    }
    if (nestingDepth(text, limits.maxDepth) > limits.maxDepth) {
        error = "the text is nested too deeply";
        return false;
    }
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        out = nullptr;
        error = e.what();
        return false;
    }
    return true;
}

std::string jsonString(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) return {};
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

// The pointer leads into the given object, so it lasts only as long as that object is alive and
// unchanged.
const nlohmann::json* jsonObject(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it != object.end() && it->is_object() ? &*it : nullptr;
}

std::string printable(std::string_view text, std::size_t maxChars) {
    std::string out;
    for (const char c : text) {
        // Tested before each character, and an escape adds four, so a limit of 80 can give 83
        // characters before the dots.
        if (out.size() >= maxChars) {
            out += "...";
            break;
        }
        // Bytes of UTF-8 above 0x7f may be negative as char and would pass for control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace eng
