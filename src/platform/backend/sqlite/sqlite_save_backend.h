// The save on desktop: one SQLite file (WAL, synchronous=NORMAL, full sync for durable writes)
// plus "save.lock" beside it, held while open so a second copy of the game is refused. A file
// that is really not a save (not a database, corrupt, failing its check, foreign tables) is moved
// aside as "<file>.broken-YYYYmmdd-HHMMSS" with its -wal/-shm; one that cannot be opened, read or
// written for any other reason (permissions, locks, a broken -wal/-shm) is left exactly as it is.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/save_backend.h"

namespace eng {

class SqliteSaveBackend final : public SaveBackend {
public:
    // How long an open or a durable write waits for a lock another program holds (a backup tool, a
    // reader); frame writes wait much less and are retried by the store next frame.
    static constexpr int kPatientBusyMs = 3000;
    static constexpr int kFrameBusyMs = 50;

    explicit SqliteSaveBackend(std::string filePath);
    ~SqliteSaveBackend() override;

    SaveOpenResult open(std::vector<SaveRecord>& records, std::string& why) override;
    bool write(const SaveBatch& batch, SaveSync sync, std::string& why) override;
    void close() override;
    std::string describe() const override;

    // The lock file for a save: "save.db" locks "save.lock" in the same folder.
    static std::string lockPathFor(const std::string& filePath);

    struct Impl;  // keeps SQLite out of this header

private:
    std::unique_ptr<Impl> mImpl;
};

}  // namespace eng
