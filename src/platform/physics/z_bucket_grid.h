// Broad phase along the track axis (z). Items are filed under every cell their z extent covers;
// cells wrap into a fixed ring of buckets, so an endless track never grows the table. Items that
// cover many cells sit in one list every query visits. Not reentrant: no query inside a query.
#pragma once
#include <cstdint>
#include <vector>

namespace eng {

class ZBucketGrid {
public:
    // cellSize in world units; bucketCount is rounded up to a power of two.
    explicit ZBucketGrid(float cellSize = 4.0f, uint32_t bucketCount = 512);

    // Files `item` (a small dense index) under [minZ, maxZ], replacing its earlier range.
    void set(uint32_t item, float minZ, float maxZ);
    // Forgets `item`; unknown items are ignored.
    void erase(uint32_t item);

    // Calls fn(item) once for every item whose cells meet [minZ, maxZ]; may include items that
    // only share a wrapped bucket, so callers still test bounds. Order is unspecified.
    template <class Fn>
    void forEach(float minZ, float maxZ, Fn&& fn) const;

private:
    struct Range {
        int64_t first = 0;
        int64_t last = -1;
        bool wide = false;
        bool filed = false;
    };

    int64_t cellOf(float z) const;
    void file(uint32_t item, const Range& range);
    void unfile(uint32_t item, const Range& range);
    static void eraseFrom(std::vector<uint32_t>& list, uint32_t item);
    void nextStamp() const;

    float mInvCellSize;
    uint64_t mMask;
    int64_t mWideCells;
    std::vector<std::vector<uint32_t>> mBuckets;
    std::vector<uint32_t> mWide;
    std::vector<Range> mRanges;
    mutable std::vector<uint32_t> mStamps;
    mutable uint32_t mStamp = 0;
};

template <class Fn>
void ZBucketGrid::forEach(float minZ, float maxZ, Fn&& fn) const {
    nextStamp();
    auto visit = [&](const std::vector<uint32_t>& list) {
        for (uint32_t item : list) {
            if (mStamps[item] == mStamp) continue;
            mStamps[item] = mStamp;
            fn(item);
        }
    };
    const int64_t first = cellOf(minZ);
    const int64_t last = cellOf(maxZ);
    if (last >= first) {
        if (static_cast<uint64_t>(last - first) >= mMask) {
            for (const auto& bucket : mBuckets) visit(bucket);
        } else {
            for (int64_t c = first; c <= last; ++c) visit(mBuckets[static_cast<uint64_t>(c) & mMask]);
        }
    }
    visit(mWide);
}

}  // namespace eng
