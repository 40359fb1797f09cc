// Searches in structures that the caller made, and whose links are therefore checked.
#include "cpu/learning/database.h"

#include <span>

#include "catalogue/learning.h"
#include "cpu/matching/vectors.h"
#include "orvix/matching.h"

namespace orx {
namespace {

constexpr Index kLength = matching::kDescriptorLength;
// This is also the spacing of the child tables: the children of node n have slots 10n to 10n + 9,
// however many of them are in use.
constexpr Index kMaxChildren = 10;
constexpr uint32_t kWithoutTopBit = 0x7fffffff;

// Picks the centre with the largest cosine to the key. Among equal scores the lowest child number
// wins, and with no centres the result is 0.
Index bestChild(const int8_t* key, Image<const int8_t> centers, const uint32_t* invLengths) {
  int32_t dots[kMaxChildren];
  Index c = 0;
  for (; c + 4 <= centers.height; c += 4) {
    orxDotProduct36x4s8(key, centers.row(c), centers.row(c + 1), centers.row(c + 2), centers.row(c + 3), dots + c);
  }
  for (; c < centers.height; ++c) dots[c] = orxDotProduct36x1s8(key, centers.row(c));

  // The key's own length would scale each score alike, so it is left out. A dot product of 36
  // bytes stays below 2^20 in size, so its product with a 32-bit factor needs the 64-bit type but
  // cannot overflow it.
  const auto score = [&](Index child) { return int64_t{invLengths[child]} * dots[child]; };
  Index best = 0;
  for (c = 1; c < centers.height; ++c) {
    if (score(c) > score(best)) best = c;
  }
  return best;
}

struct Records {
  int8_t* descriptors;
  uint32_t* invLengths;
  uint16_t* targets;
  uint32_t* origins;

  // One record is spread over four parallel arrays, so they must move together. Equal positions
  // return early because std::swap_ranges does not allow overlapping ranges.
  void swap(Index a, Index b) const {
    if (a == b) return;
    std::swap_ranges(descriptors + kLength * a, descriptors + kLength * (a + 1), descriptors + kLength * b);
    std::swap(invLengths[a], invLengths[b]);
    std::swap(targets[a], targets[b]);
    std::swap(origins[a], origins[b]);
  }
};

// A quicksort. It is not stable, and callers see the order in which it leaves equal targets.
void sortByTarget(Records records, Index first, Index last) {
  // An empty range, with `last` one below `first`, ends here at once. The middle record becomes
  // the pivot and waits at `last`, which keeps input that is already sorted from being the worst
  // case.
  while (first < last) {
    records.swap((first + last) >> 1, last);
    // Records from `first` up to `split` have targets below the pivot's. Equal ones stay to the
    // right of it.
    Index split = first;
    for (Index k = first; k < last; ++k) {
      if (records.targets[k] < records.targets[last]) records.swap(k, split++);
    }
    records.swap(split, last);
    // Nesting only for the smaller side keeps the depth logarithmic.
    if (split - first < last - split) {
      sortByTarget(records, first, split - 1);
      first = split + 1;
    } else {
      sortByTarget(records, split + 1, last);
      last = split - 1;
    }
  }
}

struct Bucket {
  Index begin, end;
};

// The table holds pairs of start and length. The start is widened before the addition, so a sum
// beyond 32 bits stays large and fails the callers' bounds check instead of wrapping to a small
// end.
Bucket bucketAt(const uint32_t* table, Index number) {
  return {table[2 * number], Index{table[2 * number]} + table[2 * number + 1]};
}

// 2 - 2 cos in Q31, for a positive dot product.
uint32_t distanceQ31(uint32_t invLengthAQ38, uint32_t invLengthBQ38, int32_t dot) {
  // Two Q38 factors give Q76, and the shift leaves Q44. For two vectors of length 512 the factors
  // are 2^29, the scale is 2^26, and a dot product of 2^17 (cosine 0.5) gives 2^43. Then 2^44 -
  // 2^43, shifted by 12, is 2^31, which is 1.0 in Q31. The clamp catches a cosine that rounding
  // has taken above 1.
  const auto scaleQ44 = static_cast<int64_t>(uint64_t{invLengthAQ38} * invLengthBQ38 >> 32);
  return static_cast<uint32_t>(std::max<int64_t>((int64_t{1} << 44) - scaleQ44 * dot, 0) >> 12);
}

// The eight nearest matches so far; of equal ones, the earlier first.
class NearestMatches {
 public:
  struct Match {
    uint32_t position, distance;
  };

  // An insertion into a sorted list. Once eight matches are held, a new one must be strictly
  // nearer than the last, which it then pushes out.
  void offer(Match match) {
    if (count_ == kMost && matches_[kMost - 1].distance <= match.distance) return;
    count_ = std::min(count_ + 1, kMost);
    size_t place = count_ - 1;
    for (; place > 0 && matches_[place - 1].distance > match.distance; --place) matches_[place] = matches_[place - 1];
    matches_[place] = match;
  }

  // The span points into this object, so it must not outlive it.
  std::span<const Match> first(size_t count) const { return {matches_, std::min(count, count_)}; }

 private:
  static constexpr size_t kMost = 8;
  Match matches_[kMost];
  size_t count_ = 0;
};

}  // namespace

// Walks from node 0 to the best child at each level. A negative link marks a leaf, whose number is
// in the low 31 bits: 0x80000005 gives 5. A broken link or a cycle gives 0, which is also what
// leaf 0 gives.
uint32_t orxKMeansTreeSearch36x10s8C(const int8_t* childCenters, const uint32_t* childInvLengths,
                                     const int32_t* childIndices, const uint8_t* childCounts, uint32_t numNodes,
                                     const int8_t* key) {
  Index node = 0;
  // A walk of more steps than there are nodes is in a cycle.
  for (Index step = 0; step < numNodes; ++step) {
    // The range test must come first, since it guards the read of `childCounts`. The count is
    // tested because bestChild has room for ten dot products only.
    if (node >= numNodes || childCounts[node] > kMaxChildren) break;
    const Index first = node * kMaxChildren;
    const Image centers(childCenters + first * kLength, kLength, childCounts[node]);
    node = childIndices[first + bestChild(key, centers, childInvLengths + first)];
    if (node < 0) return node & kWithoutTopBit;
  }
  return 0;
}

void orxDBSort(int32_t first, int32_t last, int8_t* descDB, uint32_t* descDBInvLenQ38, uint16_t* descDBTargetId,
               uint32_t* descDBOrigIdx) {
  sortByTarget({descDB, descDBInvLenQ38, descDBTargetId, descDBOrigIdx}, first, last);
}

// Sorts each bucket by target within its own bounds. On -1 the buckets before the bad one are
// already sorted.
int32_t orxLinearSearchPrepare8x36s8C(const uint32_t* dbLUT, uint32_t numLUTEntries, int8_t* descDB,
                                      uint32_t* descDBInvLenQ38, uint16_t* descDBTargetId, uint32_t* descDBOrigIdx,
                                      uint32_t numDescDB) {
  for (Index number = 0; number < numLUTEntries; ++number) {
    const Bucket bucket = bucketAt(dbLUT, number);
    if (bucket.end > numDescDB) return -1;
    sortByTarget({descDB, descDBInvLenQ38, descDBTargetId, descDBOrigIdx}, bucket.begin, bucket.end - 1);
  }
  return 0;
}

void orxLinearSearch8x36s8C(const uint32_t* dbLUT, uint32_t numLUTEntries, const int8_t* descDB,
                            const uint32_t* descDBInvLenQ38, const uint16_t* descDBTargetId, uint32_t numDescDB,
                            const int8_t* srcDesc, const uint32_t* srcDescInvLenQ38, const uint32_t* srcDescIdx,
                            uint32_t numSrcDesc, const uint16_t* targetsToIgnore, uint32_t numTargetsToIgnore,
                            uint32_t maxDistanceQ31, uint32_t* correspondenceDBIdx, uint32_t* correspondencSrcDescIdx,
                            uint32_t* correspondenceDistanceQ31, uint32_t maxNumCorrespondences,
                            uint32_t* numCorrespondences) {
  const std::span ignored(targetsToIgnore, numTargetsToIgnore);
  uint32_t count = 0;
  for (uint32_t i = 0; i < numSrcDesc && count < maxNumCorrespondences; ++i) {
    const uint32_t number = srcDescIdx[i] & kWithoutTopBit;
    if (number >= numLUTEntries) continue;
    const Bucket bucket = bucketAt(dbLUT, number);
    // A bucket that reaches past the database is skipped, and the search goes on with the next
    // source descriptor.
    if (bucket.end > numDescDB) continue;

    NearestMatches nearest;
    for (uint32_t j = bucket.begin; j < bucket.end; ++j) {
      if (std::ranges::find(ignored, descDBTargetId[j]) != ignored.end()) continue;
      const int32_t dot = orxDotProduct36x1s8(srcDesc + kLength * i, descDB + kLength * j);
      // Vectors at 90 degrees or more never match, and distanceQ31 needs a positive product.
      if (dot < 1) continue;
      const uint32_t distance = distanceQ31(descDBInvLenQ38[j], srcDescInvLenQ38[i], dot);
      if (distance <= maxDistanceQ31) nearest.offer({j, distance});
    }
    // Asking for no more than the remaining room keeps the three output arrays within
    // `maxNumCorrespondences`. The outer loop's condition ensures that this difference is above 0.
    for (const auto& match : nearest.first(maxNumCorrespondences - count)) {
      correspondenceDBIdx[count] = match.position;
      correspondencSrcDescIdx[count] = i;
      correspondenceDistanceQ31[count++] = match.distance;
    }
  }
  *numCorrespondences = count;
}

}  // namespace orx
