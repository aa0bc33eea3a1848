// A save backend that keeps its "file" in memory: what tests and benchmarks open. The file is
// shared, so it outlives the backend (reopen it to play a relaunch) and a test can look into it:
// its rows, how many batches reached it and how many of those were synced. It can also be told
// to refuse the open or every write.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/storage/save_backend.h"

namespace eng {

struct MemorySaveFile {
    std::map<std::string, SaveValue, std::less<>> rows;
    int writes = 0;  // batches written, synced or not
    int syncs = 0;   // batches written with SaveSync::Full
    SaveOpenResult openResult = SaveOpenResult::Opened;  // what open() answers
    bool failWrites = false;
};

class MemorySaveBackend final : public SaveBackend {
public:
    MemorySaveBackend() : mFile(std::make_shared<MemorySaveFile>()) {}
    explicit MemorySaveBackend(std::shared_ptr<MemorySaveFile> file) : mFile(std::move(file)) {}

    SaveOpenResult open(std::vector<SaveRecord>& records, std::string& why) override {
        if (mFile->openResult != SaveOpenResult::Opened) {
            why = mFile->openResult == SaveOpenResult::InUse ? "the in-memory save is in use" : "the in-memory save is unusable";
            // A save that cannot be written may still be readable.
            if (mFile->openResult == SaveOpenResult::MemoryOnly) load(records);
            return mFile->openResult;
        }
        load(records);
        mOpen = true;
        return SaveOpenResult::Opened;
    }

    bool write(const SaveBatch& batch, SaveSync sync, std::string& why) override {
        if (!mOpen || mFile->failWrites) {
            why = mOpen ? "writes are switched off" : "not open";
            return false;
        }
        if (batch.clearAll) mFile->rows.clear();
        for (const SaveChange& c : batch.changes) {
            if (c.remove) {
                if (auto it = mFile->rows.find(c.key); it != mFile->rows.end()) mFile->rows.erase(it);
            } else if (auto it = mFile->rows.find(c.key); it != mFile->rows.end()) {
                it->second = c.value;  // no key copy: a benchmark's steady frames stay allocation-free
            } else {
                mFile->rows.emplace(std::string(c.key), c.value);
            }
        }
        ++mFile->writes;
        if (sync == SaveSync::Full) ++mFile->syncs;
        return true;
    }

    void close() override { mOpen = false; }
    std::string describe() const override { return "the in-memory save"; }

    const std::shared_ptr<MemorySaveFile>& file() const { return mFile; }

private:
    void load(std::vector<SaveRecord>& records) const {
        for (const auto& [key, value] : mFile->rows) records.push_back({key, value});
    }

    std::shared_ptr<MemorySaveFile> mFile;
    bool mOpen = false;
};

}  // namespace eng
