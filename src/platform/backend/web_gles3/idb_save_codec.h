// The text the browser's save keeps in IndexedDB passes through: the stored records as JSON
// ([[key, "i", value] or [key, "f", float bits as an unsigned integer], ...]) and the batches
// written back ({"clear": bool, "ops": [[key, type, value] to put, [key] to delete]}). Floats
// travel as their bits so every value, NaN included, reads back exactly. Plain C++, no browser.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/save_backend.h"

namespace eng::idb {

// Appends every well-formed record to `records`; malformed ones are skipped and counted in
// `skipped`. False when `json` is not a list of records at all.
bool parseRecords(std::string_view json, std::vector<SaveRecord>& records, int& skipped);

// Every value the save should hold, as the backend mirrors it.
using Mirror = std::map<std::string, SaveValue, std::less<>>;

// Applies `batch` to `mirror`, as the store will hold it once written.
void apply(const SaveBatch& batch, Mirror& mirror);
// One batch as the page's save writer takes it.
std::string encodeBatch(const SaveBatch& batch);
// The whole mirror, replacing whatever the store holds (after a write the browser lost).
std::string encodeAll(const Mirror& mirror);

}  // namespace eng::idb
