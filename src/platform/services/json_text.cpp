#include "platform/services/json_text.h"

#include <cstdio>
#include <string>

namespace eng {
namespace {

// Deepest nesting of arrays and objects outside strings; stops counting past `limit`.
int nestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

// Reads past everything and keeps the parser's message for the first fault.
struct ErrorOnly {
    std::string message;
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(nlohmann::json::number_integer_t) { return true; }
    bool number_unsigned(nlohmann::json::number_unsigned_t) { return true; }
    bool number_float(nlohmann::json::number_float_t, const std::string&) { return true; }
    bool string(std::string&) { return true; }
    bool binary(nlohmann::json::binary_t&) { return true; }
    bool start_object(std::size_t) { return true; }
    bool key(std::string&) { return true; }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) {
        message = e.what();
        return false;
    }
};

}  // namespace

bool parseJsonText(std::string_view text, nlohmann::json& out, std::string& error, JsonLimits limits) {
    out = nullptr;
    if (text.size() > limits.maxBytes) {
        error = "the text is too long (" + std::to_string(text.size()) + " bytes)";
        return false;
    }
    if (nestingDepth(text, limits.maxDepth) > limits.maxDepth) {
        error = "the text is nested too deeply";
        return false;
    }
    // Without exceptions: the browser build cannot catch them (a throw there ends the program).
    out = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (!out.is_discarded()) return true;
    out = nullptr;
    ErrorOnly why;
    nlohmann::json::sax_parse(text.begin(), text.end(), &why, nlohmann::json::input_format_t::json, true);
    error = why.message.empty() ? std::string("not valid JSON") : why.message;
    return false;
}

std::string jsonString(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) return {};
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

const nlohmann::json* jsonObject(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it != object.end() && it->is_object() ? &*it : nullptr;
}

std::string printable(std::string_view text, std::size_t maxChars) {
    std::string out;
    for (const char c : text) {
        if (out.size() >= maxChars) {
            out += "...";
            break;
        }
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
