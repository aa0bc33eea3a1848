// The persistent key-value save: typed integer and float keys held in memory and written through
// a SaveBackend. Reads never touch the backend; flush() writes everything changed since the last
// flush as one batch, and the frame loop calls it at the end of every frame. Main thread only.
// Values set before open() are replaced by the save's contents.
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/storage/save_backend.h"

namespace eng {

class SaveStore {
public:
    // Takes `backend`, opens it and loads the save. Anything but Opened leaves the store working
    // in memory only (with whatever could be read) and logs one line that says why.
    static SaveOpenResult open(std::unique_ptr<SaveBackend> backend);
    // Starts an empty store on a fresh in-memory backend (tests).
    static void openInMemory();

    // Missing keys, and keys holding the other type (warned once per key), give the default.
    static int getInt(std::string_view key, int defaultValue = 0);
    static float getFloat(std::string_view key, float defaultValue = 0.0f);
    // Setting a key replaces its value and its type; setting the same value changes nothing.
    static void setInt(std::string_view key, int value);
    static void setFloat(std::string_view key, float value);
    static bool hasKey(std::string_view key);
    // Every present key with its value, sorted by key (a replay notes the save its run read).
    static std::vector<SaveRecord> records();
    static void deleteKey(std::string_view key);
    static void deleteAll();

    // True when something changed since the last successful flush.
    static bool dirty();
    // One batch with every change since the last flush; free when clean. A failed write is
    // logged once, and the changes stay dirty so the next flush retries them.
    static void flush();
    // Flushes now and syncs to the disk before returning: for changes that must not be lost to
    // a power cut (coins banked, purchases). True when every change is on the disk; false when
    // the write failed (the retry is synced too) or the store has no file this session.
    static bool flushDurable();
    // Flushes (synced), then closes the backend; the values stay readable in memory.
    static void close();
    // Closes and forgets everything (tests); until the next open the store lives in memory only.
    static void reset();
};

}  // namespace eng
