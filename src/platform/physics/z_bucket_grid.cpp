#include "platform/physics/z_bucket_grid.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// Far beyond any track, small enough that cell arithmetic cannot overflow.
constexpr double kCellLimit = 1e15;
// An item spanning more cells than this is cheaper to visit on every query than to file everywhere.
constexpr int64_t kMaxFiledCells = 32;
// Room each bucket has from the start: a stretch of track seldom files more in one cell, so
// streaming on does not keep growing buckets the first time the ring comes round to them.
constexpr std::size_t kBucketRoom = 16;

uint32_t roundUpToPowerOfTwo(uint32_t n) {
    uint32_t p = 1;
    while (p < n && p < (1u << 30)) p <<= 1;
    return p;
}
}  // namespace

ZBucketGrid::ZBucketGrid(float cellSize, uint32_t bucketCount) {
    if (!(cellSize > 0.0f) || !std::isfinite(cellSize)) cellSize = 4.0f;
    mInvCellSize = 1.0f / cellSize;
    const uint32_t count = roundUpToPowerOfTwo(std::max(bucketCount, 1u));
    mMask = count - 1;
    mWideCells = std::min<int64_t>(kMaxFiledCells, count);
    mBuckets.resize(count);
    for (std::vector<uint32_t>& bucket : mBuckets) bucket.reserve(kBucketRoom);
}

int64_t ZBucketGrid::cellOf(float z) const {
    double c = std::floor(static_cast<double>(z) * mInvCellSize);
    if (!(c > -kCellLimit)) c = -kCellLimit;  // also catches NaN
    if (c > kCellLimit) c = kCellLimit;
    return static_cast<int64_t>(c);
}

void ZBucketGrid::set(uint32_t item, float minZ, float maxZ) {
    if (item >= mRanges.size()) {
        mRanges.resize(item + 1);
        mStamps.resize(item + 1, 0);
    }
    if (maxZ < minZ) std::swap(minZ, maxZ);
    Range next;
    next.first = cellOf(minZ);
    next.last = cellOf(maxZ);
    next.wide = next.last - next.first + 1 > mWideCells;
    next.filed = true;
    Range& current = mRanges[item];
    if (current.filed && current.wide == next.wide &&
        (next.wide || (current.first == next.first && current.last == next.last)))
        return;
    if (current.filed) unfile(item, current);
    file(item, next);
    current = next;
}

void ZBucketGrid::erase(uint32_t item) {
    if (item >= mRanges.size() || !mRanges[item].filed) return;
    unfile(item, mRanges[item]);
    mRanges[item] = Range{};
}

void ZBucketGrid::file(uint32_t item, const Range& range) {
    if (range.wide) {
        mWide.push_back(item);
        return;
    }
    // A filed range never spans more cells than the ring has buckets, so each bucket gets it once.
    for (int64_t c = range.first; c <= range.last; ++c) mBuckets[static_cast<uint64_t>(c) & mMask].push_back(item);
}

void ZBucketGrid::unfile(uint32_t item, const Range& range) {
    if (range.wide) {
        eraseFrom(mWide, item);
        return;
    }
    for (int64_t c = range.first; c <= range.last; ++c) eraseFrom(mBuckets[static_cast<uint64_t>(c) & mMask], item);
}

void ZBucketGrid::eraseFrom(std::vector<uint32_t>& list, uint32_t item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

void ZBucketGrid::nextStamp() const {
    if (++mStamp == 0) {
        std::fill(mStamps.begin(), mStamps.end(), 0u);
        mStamp = 1;
    }
}

}  // namespace eng
