// JSON text from outside (a network's answer, a file a player can edit) read without exceptions
// and within limits: too long or too deeply nested text is refused before parsing, so a hostile
// answer cannot exhaust memory. A failure leaves a short message that says why.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

struct JsonLimits {
    std::size_t maxBytes = 1 << 20;
    int maxDepth = 32;
};

// False, with `error` set, when the text is not one valid JSON value within the limits.
bool parseJsonText(std::string_view text, nlohmann::json& out, std::string& error, JsonLimits limits = {});

// The string at `key` of an object, or empty when it is missing or not a string.
std::string jsonString(const nlohmann::json& object, std::string_view key);
// The object at `key`, or null when it is missing or not an object.
const nlohmann::json* jsonObject(const nlohmann::json& object, std::string_view key);

// A text safe to put in a log line: control characters escaped, cut to `maxChars`.
std::string printable(std::string_view text, std::size_t maxChars = 80);

}  // namespace eng
