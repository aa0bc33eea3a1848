/*
 * Connects the save store to the page's JavaScript save object, which does the actual IndexedDB
 * work. Opening parses the records the page has already loaded and fills a mirror of them; each
 * write updates that mirror and hands the page one JSON text. Because the browser can drop a
 * transaction after accepting it, the mirror is what allows the whole save to be sent again.
 */
#include "platform/backend/web_gles3/indexed_db_save_backend.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "platform/core/log.h"

namespace {

// The page's save state (save_preload.js), Module.laneCatsSave: 0 no save to be had, 1 open,
// 2 held by another tab.
EM_JS(int, lc_save_state, (), { return Module.laneCatsSave ? Module.laneCatsSave.state : 0; });

// Hands over a malloc'd copy of a text the page keeps, or null; the page forgets its copy.
EM_JS(char*, lc_save_take, (int which), {
    const s = Module.laneCatsSave;
    if (!s) return 0;
    const names = ['records', 'error', 'failure'];
    const text = s[names[which]];
    s[names[which]] = null;
    if (text === null || text === undefined) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const p = _malloc(size);
    stringToUTF8(text, p, size);
    return p;
});

// Returns 0 when the page has no writer, which the caller treats as a refused write.
EM_JS(int, lc_save_write, (const char* batch, int durable), {
    return Module.laneCatsSave && Module.laneCatsSave.write ? Module.laneCatsSave.write(UTF8ToString(batch), !!durable) : 0;
});

EM_JS(int, lc_save_pending, (), { return Module.laneCatsSave ? Module.laneCatsSave.pending : 0; });

EM_JS(void, lc_save_close, (), {
    if (Module.laneCatsSave && Module.laneCatsSave.close) Module.laneCatsSave.close();
});

// The numbers index the names array in lc_save_take, so both lists must keep the same order.
enum Text { Records = 0, Error = 1, Failure = 2 };

// Owns the malloc'd copy and frees it. Taking a text also erases it on the page, so a second call
// gives an empty string until the page sets a new one.
std::string take(Text which) {
    char* p = lc_save_take(which);
    if (!p) return {};
    std::string text(p);
    std::free(p);
    return text;
}

}  // namespace

namespace eng {

IndexedDbSaveBackend::~IndexedDbSaveBackend() { close(); }

SaveOpenResult IndexedDbSaveBackend::open(std::vector<SaveRecord>& records, std::string& why) {
    const int state = lc_save_state();
    if (state == 2) {
        why = "another tab is already playing on this site";
        return SaveOpenResult::InUse;
    }
    if (state != 1) {
        why = take(Error);
        if (why.empty()) why = "this browser keeps no save for the page";
        return SaveOpenResult::MemoryOnly;
    }
    int skipped = 0;
    const std::string json = take(Records);
    // The caller's list may already hold entries; only those appended from here on go into the
    // mirror.
    const std::size_t before = records.size();
    if (!idb::parseRecords(json, records, skipped)) {
        why = "the stored save could not be read";
        lc_save_close();
        return SaveOpenResult::MemoryOnly;
    }
    if (skipped > 0) Log::warning(logText("save: ", skipped, " unreadable records in the browser's save were left out"));
    for (std::size_t i = before; i < records.size(); ++i) mMirror.insert_or_assign(records[i].key, records[i].value);
    mOpen = true;
    return SaveOpenResult::Opened;
}

bool IndexedDbSaveBackend::write(const SaveBatch& batch, SaveSync sync, std::string& why) {
    if (!mOpen) {
        why = "not open";
        return false;
    }
    // The mirror changes before the page is asked, so a full rewrite in this same call already
    // includes the batch.
    idb::apply(batch, mMirror);
    // A transaction the browser gave up on since the last write lost its batch: this one
    // carries everything, so the store catches up whatever that batch held.
    const std::string lost = take(Failure);
    // Taking the text erased the page's only note of the loss, so the flag has to remember it. It
    // stays set through refused writes until one is accepted.
    if (!lost.empty()) {
        Log::warning(logText("save: the browser lost a write (", lost, "), writing the whole save again"));
        mRewriteAll = true;
    }
    const std::string text = mRewriteAll ? idb::encodeAll(mMirror) : idb::encodeBatch(batch);
    if (!lc_save_write(text.c_str(), sync == SaveSync::Full ? 1 : 0)) {
        why = take(Error);
        if (why.empty()) why = "the browser refused the write";
        return false;
    }
    mRewriteAll = false;
    return true;
}

void IndexedDbSaveBackend::close() {
    // Makes the destructor's call harmless after an explicit close.
    if (!mOpen) return;
    mOpen = false;
    lc_save_close();
}

int IndexedDbSaveBackend::pendingWrites() { return lc_save_pending(); }

}  // namespace eng
