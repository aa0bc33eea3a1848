// Where the save store keeps its values between launches: a file on desktop, a test double in
// tests. A backend loads everything once at open and then only writes batches of changes, each
// all or nothing; it never serves reads during a session. Main thread only.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class SaveValueType : std::uint8_t { Int, Float };

struct SaveValue {
    SaveValueType type = SaveValueType::Int;
    std::int32_t intValue = 0;  // meaningful for Int only
    float floatValue = 0.0f;    // meaningful for Float only
};

// One stored key as loaded at open.
struct SaveRecord {
    std::string key;
    SaveValue value;
};

// One change of a batch; the key points into the store's own map and lives until write() returns.
struct SaveChange {
    std::string_view key;
    bool remove = false;  // true: the key is gone, `value` is unused
    SaveValue value;
};

struct SaveBatch {
    bool clearAll = false;  // every stored key goes before `changes` apply
    std::span<const SaveChange> changes;
};

enum class SaveOpenResult {
    Opened,      // loaded; writes reach the save
    MemoryOnly,  // the save cannot be used and is left as it was: what could be read is loaded, nothing is written
    InUse,       // another copy of the game holds the save: nothing is loaded or written
};

// How hard a write tries to reach stable storage.
enum class SaveSync {
    Normal,  // survives the game crashing; the last moments may be lost to a power cut
    Full,    // synced to the disk before write() returns (money), waiting a little longer for locks
};

class SaveBackend {
public:
    virtual ~SaveBackend() = default;

    // Opens the save and appends every readable stored key to `records`. On anything but Opened
    // the backend holds nothing open any more and `why` says, in a few words, what went wrong.
    virtual SaveOpenResult open(std::vector<SaveRecord>& records, std::string& why) = 0;
    // Applies the whole batch or nothing. False, with `why`, when nothing was written.
    virtual bool write(const SaveBatch& batch, SaveSync sync, std::string& why) = 0;
    // Releases the save; nothing is written after this. Safe to call when not open.
    virtual void close() = 0;
    // Names the save in log lines: "'<path>'" or "the in-memory save".
    virtual std::string describe() const = 0;
};

}  // namespace eng
