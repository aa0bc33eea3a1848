// The save in a browser: one IndexedDB store per site, "lanecats" / "save", one record per key.
// The page loads every record before the game starts (save_preload.js) and holds the tab's
// claim on the save, so a second tab on the same site is refused as a second copy is on
// desktop. Each batch is one IndexedDB transaction, all or nothing; durable batches ask for
// strict durability. Transactions finish after write() returns: one the browser loses (a full
// disk) is caught on the next write, which then rewrites every value the backend mirrors.
#pragma once
#include <string>
#include <vector>

#include "platform/backend/web_gles3/idb_save_codec.h"
#include "platform/storage/save_backend.h"

namespace eng {

class IndexedDbSaveBackend final : public SaveBackend {
public:
    IndexedDbSaveBackend() = default;
    ~IndexedDbSaveBackend() override;

    SaveOpenResult open(std::vector<SaveRecord>& records, std::string& why) override;
    bool write(const SaveBatch& batch, SaveSync sync, std::string& why) override;
    void close() override;
    std::string describe() const override { return "the browser's save (IndexedDB)"; }

    // Batches handed to the browser that it has not finished yet; the page's status shows it.
    static int pendingWrites();

private:
    idb::Mirror mMirror;
    bool mOpen = false;
    bool mRewriteAll = false;  // the browser lost a batch: the next write carries the whole mirror
};

}  // namespace eng
