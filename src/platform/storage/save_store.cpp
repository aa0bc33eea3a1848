/*
 * Keeps the whole save in one process-wide map and passes changes to a backend in batches. A
 * setter or delete updates the map entry, flags it dirty and lists its node; a flush turns that
 * list into one batch and clears the flags only once the write has worked. Deleted entries stay in
 * the map until then, so readers must test present. Without a backend the map still serves reads
 * and writes, and a flush just drops the pending marks.
 */
#include "platform/storage/save_store.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/backend/headless/memory_save_backend.h"
#include "platform/core/compat.h"
#include "platform/core/log.h"

namespace eng {
namespace {

struct Entry {
    SaveValue value;
    bool present = true;  // false: deleted, the backend forgets it at the next flush
    bool dirty = false;
    bool mismatchWarned = false;
};

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

using EntryMap = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
using EntryNode = EntryMap::value_type;

struct State {
    EntryMap entries;
    std::vector<EntryNode*> dirtyList;  // nodes stay put in an unordered_map, even across rehashes
    std::vector<SaveChange> batch;      // reused every flush, so steady frames allocate nothing
    bool clearAllPending = false;
    bool durablePending = false;  // a durable flush failed: its retry must be synced too
    bool writeErrorLogged = false;
    std::unique_ptr<SaveBackend> backend;
};

State& state() {
    static State s;
    return s;
}

// The dirty flag keeps a node from being listed twice: a key set to 5, then 7, then deleted before
// a flush has one listing and yields one change, built from its final state. forgetPending()
// relies on this, since a second listing would point at an erased node.
void markDirty(State& s, EntryNode& node) {
    if (node.second.dirty) return;
    node.second.dirty = true;
    s.dirtyList.push_back(&node);
}

void setValue(std::string_view key, const SaveValue& value) {
    State& s = state();
    auto it = s.entries.find(key);
    if (it == s.entries.end()) {
        it = s.entries.emplace(std::string(key), Entry{}).first;
    } else {
        const Entry& e = it->second;
        // Bitwise, so a NaN equals itself.
        const bool same = value.type == SaveValueType::Int
                              ? e.value.intValue == value.intValue
                              : compat::bitCast<std::uint32_t>(e.value.floatValue) == compat::bitCast<std::uint32_t>(value.floatValue);
        // A deleted entry never counts as unchanged, so setting its old value again revives it.
        // The type test is needed too: a float set here has intValue 0, and setInt(key, 0) over it
        // would otherwise look like no change.
        if (e.present && e.value.type == value.type && same) return;
    }
    it->second.value = value;
    it->second.present = true;
    markDirty(s, *it);
}

// The present entry for `key` with the wanted type, or null (warning once per key on a type clash).
const Entry* lookUp(std::string_view key, SaveValueType wanted) {
    State& s = state();
    auto it = s.entries.find(key);
    if (it == s.entries.end() || !it->second.present) return nullptr;
    Entry& e = it->second;
    if (e.value.type == wanted) return &e;
    if (!e.mismatchWarned) {
        e.mismatchWarned = true;
        Log::warning(logText("save: key '", it->first,
                             wanted == SaveValueType::Float ? "' holds an integer, read as float"
                                                            : "' holds a float, read as integer"));
    }
    return nullptr;
}

// Settles everything pending, after a successful write or when there is no backend. Deleted
// entries leave the map here, so their pointers in the list dangle until it is cleared below.
void forgetPending(State& s) {
    for (EntryNode* node : s.dirtyList) {
        node->second.dirty = false;
        if (!node->second.present) s.entries.erase(s.entries.find(node->first));
    }
    s.dirtyList.clear();
    s.clearAllPending = false;
    s.durablePending = false;
}

void clearAll(State& s) {
    s.entries.clear();
    s.dirtyList.clear();
    s.clearAllPending = false;
    s.durablePending = false;
    s.writeErrorLogged = false;
}

// True when nothing is left to write (or there is nowhere to write it).
bool flushPending(State& s, SaveSync sync) {
    if (!SaveStore::dirty()) return true;
    if (!s.backend) {
        forgetPending(s);
        return true;
    }
    s.batch.clear();
    for (const EntryNode* node : s.dirtyList)
        s.batch.push_back(SaveChange{.key = node->first, .remove = !node->second.present, .value = node->second.value});
    // Once a synced write has failed, later flushes are synced until one succeeds: after a failed
    // flushDurable(), the next plain flush() goes out as Full.
    if (s.durablePending) sync = SaveSync::Full;
    std::string why;
    // The batch's keys are views into map nodes, so no entry may be erased before write() returns;
    // forgetPending() runs only afterwards. On failure the flags and the list stay, and the next
    // flush rebuilds the batch with any newer values.
    if (!s.backend->write(SaveBatch{.clearAll = s.clearAllPending, .changes = s.batch}, sync, why)) {
        if (sync == SaveSync::Full) s.durablePending = true;
        if (!s.writeErrorLogged) {
            Log::error(logText("save: cannot write ", s.backend->describe(), " (", why,
                               "), changes kept in memory and retried"));
            s.writeErrorLogged = true;
        }
        return false;
    }
    if (s.writeErrorLogged) {
        Log::info("save: writing works again, pending changes saved");
        s.writeErrorLogged = false;
    }
    forgetPending(s);
    return true;
}

}  // namespace

SaveOpenResult SaveStore::open(std::unique_ptr<SaveBackend> backend) {
    // Must come before clearAll(), which drops the entries the old backend may still need written.
    close();
    State& s = state();
    clearAll(s);
    std::vector<SaveRecord> records;
    std::string why;
    const SaveOpenResult result = backend->open(records, why);
    // A repeated key keeps its last record. Entries start clean, so loading causes no write.
    for (SaveRecord& r : records) s.entries.insert_or_assign(std::move(r.key), Entry{.value = r.value});
    switch (result) {
        // Only Opened hands the backend over; otherwise it is destroyed on return and later
        // flushes find none.
        case SaveOpenResult::Opened: s.backend = std::move(backend); break;
        case SaveOpenResult::MemoryOnly:
            Log::warning(logText("save: progress will not be saved this session: ", why));
            break;
        case SaveOpenResult::InUse: Log::error(logText("save: ", why, ", nothing will be read or saved")); break;
    }
    return result;
}

void SaveStore::openInMemory() { open(std::make_unique<MemorySaveBackend>()); }

int SaveStore::getInt(std::string_view key, int defaultValue) {
    const Entry* e = lookUp(key, SaveValueType::Int);
    return e != nullptr ? e->value.intValue : defaultValue;
}

float SaveStore::getFloat(std::string_view key, float defaultValue) {
    const Entry* e = lookUp(key, SaveValueType::Float);
    return e != nullptr ? e->value.floatValue : defaultValue;
}

void SaveStore::setInt(std::string_view key, int value) {
    setValue(key, SaveValue{.type = SaveValueType::Int, .intValue = value});
}

void SaveStore::setFloat(std::string_view key, float value) {
    // The save file keeps a zero as integer 0, so -0 becomes +0 here too: memory matches the file.
    setValue(key, SaveValue{.type = SaveValueType::Float, .floatValue = value == 0.0f ? 0.0f : value});
}

bool SaveStore::hasKey(std::string_view key) {
    const State& s = state();
    auto it = s.entries.find(key);
    return it != s.entries.end() && it->second.present;
}

std::vector<SaveRecord> SaveStore::records() {
    std::vector<SaveRecord> out;
    for (const auto& [key, e] : state().entries)
        if (e.present) out.push_back(SaveRecord{key, e.value});
    std::sort(out.begin(), out.end(), [](const SaveRecord& a, const SaveRecord& b) { return a.key < b.key; });
    return out;
}

void SaveStore::deleteKey(std::string_view key) {
    State& s = state();
    auto it = s.entries.find(key);
    if (it == s.entries.end() || !it->second.present) return;
    it->second.present = false;
    markDirty(s, *it);
}

// The list is emptied along with the map because its pointers would dangle. Keys set afterwards
// are listed as usual and go out in the same batch, where the clear applies before them.
void SaveStore::deleteAll() {
    State& s = state();
    s.entries.clear();
    s.dirtyList.clear();
    // Also clears what the backend holds but could not load (unreadable rows).
    s.clearAllPending = true;
}

bool SaveStore::dirty() {
    const State& s = state();
    return s.clearAllPending || !s.dirtyList.empty();
}

void SaveStore::flush() { flushPending(state(), SaveSync::Normal); }

bool SaveStore::flushDurable() {
    State& s = state();
    // Without a backend flushPending() returns true, so the second test turns that into false for
    // callers that need the disk.
    return flushPending(s, SaveSync::Full) && s.backend != nullptr;
}

void SaveStore::close() {
    State& s = state();
    if (!s.backend) return;
    // The last write of a session is synced: nothing comes after it to catch up.
    flushPending(s, SaveSync::Full);
    if (dirty())
        Log::error(logText("save: closing ", s.backend->describe(), " with ",
                           s.dirtyList.size() + (s.clearAllPending ? 1 : 0), " unsaved changes, they are kept in memory only"));
    s.backend->close();
    s.backend.reset();
}

void SaveStore::reset() {
    close();
    clearAll(state());
}

}  // namespace eng
