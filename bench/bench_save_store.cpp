// Save store cost per frame, against the SQLite backend on a real file in a temporary folder.
// The "allocs" counter is operator new calls made during the timed frames (SQLite's own malloc
// is not counted).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/backend/sqlite/sqlite_save_backend.h"
#include "platform/core/log.h"
#include "platform/storage/save_store.h"

namespace {
// Only ever grows. Each benchmark reads it before and after its loop and reports the difference,
// so a single count serves them all. Relaxed order is enough because no other data is published
// through it.
std::atomic<long> gNewCalls{0};
}  // namespace

// NOTE: all out of line, or g++ follows malloc/free through them and reports a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    gNewCalls.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken here for running out of memory and throw, so
    // a zero-size request asks for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// Goes through the scalar form, so an array allocation is counted once.
[[gnu::noinline]] void* operator new[](std::size_t size) { return ::operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

namespace fs = std::filesystem;
using eng::SaveStore;

constexpr int kKeys = 100;

// A store on a database file of its own, filled with kKeys flushed keys. SaveStore is reached
// through static calls, so two of these must not be alive at once.
struct TempSave {
    std::string dir;
    std::vector<std::string> keys;

    TempSave() {
        // mkdtemp overwrites the six X characters in place, so it needs this writable string,
        // which afterwards holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "bench_save_store.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        dir = pattern;
        eng::Log::setMinimumLevel(eng::LogLevel::Warning);
        SaveStore::reset();
        if (SaveStore::open(std::make_unique<eng::SqliteSaveBackend>(dir + "/save.db")) != eng::SaveOpenResult::Opened)
            std::abort();
        for (int i = 0; i < kKeys; ++i) {
            // The names are built here, progress.mission.0 to progress.mission.99, so the timed
            // loops build no strings for them.
            keys.push_back("progress.mission." + std::to_string(i));
            SaveStore::setInt(keys.back(), 0);
        }
        // Without this the first timed flush would also have to deal with the keys set above.
        SaveStore::flush();
    }
    ~TempSave() {
        // The store is reset before the folder holding its database file is deleted.
        SaveStore::reset();
        fs::remove_all(dir);
    }
};

void BM_FrameSetting100KeysThenFlush(benchmark::State& state) {
    TempSave save;
    int frame = 0;
    // Read after TempSave is built, which keeps the setup's allocations out of the figure.
    const long before = gNewCalls.load();
    for (auto _ : state) {
        ++frame;
        // Every key gets a value it did not hold before: key 0 goes 0, 1, 2 and key 99 goes 0,
        // 100, 101 over the first two frames.
        for (int i = 0; i < kKeys; ++i) SaveStore::setInt(save.keys[static_cast<std::size_t>(i)], frame + i);
        SaveStore::flush();
    }
    // kAvgIterations divides by the iteration count: 500 calls over 100 frames show as 5.
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(gNewCalls.load() - before),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameSetting100KeysThenFlush)->Unit(benchmark::kMicrosecond);

// A coin purchase: two keys, flushed with a full sync. Bound by the disk's sync, not by us.
void BM_PurchaseThenDurableFlush(benchmark::State& state) {
    TempSave save;
    int frame = 0;
    const long before = gNewCalls.load();
    for (auto _ : state) {
        ++frame;
        SaveStore::setInt(save.keys[0], frame);
        SaveStore::setInt(save.keys[1], 1 + frame);
        SaveStore::flushDurable();
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(gNewCalls.load() - before),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PurchaseThenDurableFlush)->Unit(benchmark::kMicrosecond);

// The constructor has already flushed and the loop only reads, so this is the cost of a flush with
// nothing newly set.
void BM_FrameWithNoChangesThenFlush(benchmark::State& state) {
    TempSave save;
    const long before = gNewCalls.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveStore::getInt(save.keys[7]));
        SaveStore::flush();
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(gNewCalls.load() - before),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameWithNoChangesThenFlush);

void BM_GetIntByStringView(benchmark::State& state) {
    TempSave save;
    // The view points into save.keys, which must not change while it is in use.
    const std::string_view key = save.keys[42];
    const long before = gNewCalls.load();
    for (auto _ : state) benchmark::DoNotOptimize(SaveStore::getInt(key));
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(gNewCalls.load() - before),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GetIntByStringView);

}  // namespace

BENCHMARK_MAIN();
