/*
 * Turns save records and batches into JSON text and back, and keeps an in-memory mirror of the
 * values in step with the batches. Both encoders build their entries through one helper and emit
 * the same shape, so a full rewrite is simply a batch that clears first.
 */
#include "platform/backend/web_gles3/idb_save_codec.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/core/compat.h"

namespace eng::idb {
namespace {

nlohmann::json valueOp(std::string_view key, const SaveValue& v) {
    if (v.type == SaveValueType::Int) return nlohmann::json::array({key, "i", v.intValue});
    // For example, 1.0f travels as 1065353216.
    return nlohmann::json::array({key, "f", compat::bitCast<std::uint32_t>(v.floatValue)});
}

}  // namespace

bool parseRecords(std::string_view json, std::vector<SaveRecord>& records, int& skipped) {
    // With exceptions off, bad or empty text gives a discarded value, which is not an array and so
    // returns false.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_array()) return false;
    for (const nlohmann::json& row : doc) {
        // Each test guards the next, and together they keep the typed reads below from throwing.
        const bool shaped = row.is_array() && row.size() == 3 && row[0].is_string() && row[1].is_string() &&
                            row[2].is_number_integer();
        const std::string type = shaped ? row[1].get<std::string>() : "";
        if (type == "i" && row[2].is_number_integer()) {
            const auto v = row[2].get<std::int64_t>();
            // An integer of 2147483648 is one past the range, so it is skipped rather than
            // wrapped.
            if (v >= INT32_MIN && v <= INT32_MAX) {
                records.push_back({row[0].get<std::string>(), SaveValue{.type = SaveValueType::Int,
                                                                       .intValue = static_cast<std::int32_t>(v)}});
                continue;
            }
        } else if (type == "f") {
            const auto v = row[2].get<std::int64_t>();
            if (v >= 0 && v <= static_cast<std::int64_t>(UINT32_MAX)) {
                const float f = compat::bitCast<float>(static_cast<std::uint32_t>(v));
                records.push_back({row[0].get<std::string>(), SaveValue{.type = SaveValueType::Float, .floatValue = f}});
                continue;
            }
        }
        // Reached only by rows that were not stored: wrong shape, unknown type or value out of
        // range.
        ++skipped;
    }
    return true;
}

void apply(const SaveBatch& batch, Mirror& mirror) {
    // Clearing comes first so that the batch's own changes survive it.
    if (batch.clearAll) mirror.clear();
    for (const SaveChange& c : batch.changes) {
        auto it = mirror.find(c.key);
        if (c.remove) {
            if (it != mirror.end()) mirror.erase(it);
        } else if (it != mirror.end()) {
            it->second = c.value;
        } else {
            mirror.emplace(std::string(c.key), c.value);
        }
    }
}

std::string encodeBatch(const SaveBatch& batch) {
    nlohmann::json ops = nlohmann::json::array();
    for (const SaveChange& c : batch.changes)
        ops.push_back(c.remove ? nlohmann::json::array({c.key}) : valueOp(c.key, c.value));
    // The replace handler swaps invalid UTF-8 for a substitute character, where the default would
    // throw.
    return nlohmann::json{{"clear", batch.clearAll}, {"ops", std::move(ops)}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string encodeAll(const Mirror& mirror) {
    nlohmann::json ops = nlohmann::json::array();
    for (const auto& [key, value] : mirror) ops.push_back(valueOp(key, value));
    return nlohmann::json{{"clear", true}, {"ops", std::move(ops)}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace eng::idb
