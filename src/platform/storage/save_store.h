// The persistent key-value save: typed integer and float keys held in memory and mirrored to one
// SQLite file (WAL, synchronous=NORMAL). Reads never touch the disk; flush() writes everything
// changed since the last flush in one transaction. Main thread only. A broken or foreign file is
// moved aside, never deleted. Values set before open() are replaced by the file's contents.
#pragma once
#include <string>
#include <string_view>

#include "platform/storage/data_directory.h"

namespace eng {

class SaveStore {
public:
    // Opens (or creates) the save file and loads it. A file that cannot be opened, fails its
    // integrity check or is not a save of ours is renamed "<file>.broken-YYYYmmdd-HHMMSS" (with its
    // -wal/-shm) and a fresh save is started. False only when no usable file could be had; the
    // store then keeps working in memory.
    static bool open(const std::string& filePath);
    // Starts an empty store backed by an in-memory SQLite database (tests).
    static void openInMemory();

    // Missing keys, and keys holding the other type (warned once per key), give the default.
    static int getInt(std::string_view key, int defaultValue = 0);
    static float getFloat(std::string_view key, float defaultValue = 0.0f);
    // Setting a key replaces its value and its type; setting the same value changes nothing.
    static void setInt(std::string_view key, int value);
    static void setFloat(std::string_view key, float value);
    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    static void deleteAll();

    // True when something changed since the last successful flush.
    static bool dirty();
    // One transaction with every change since the last flush; free when clean. A failed write is
    // logged once, and the changes stay dirty so the next flush retries them.
    static void flush();
    // Flushes, then closes the file; the values stay readable in memory.
    static void close();
    // Closes and forgets everything (tests); until the next open the store lives in memory only.
    static void reset();
};

}  // namespace eng
