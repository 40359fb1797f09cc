/*
 * Checks and forwards descriptor lookups: a KD-tree with a handle, a search step over a k-means
 * tree, and a linear search over a database divided into buckets. The KD-tree handle comes out of
 * creation, serves the queries and ends with destruction. For the linear search, dbLUT holds a
 * first position and a length for each bucket. Preparation checks the whole table, whereas the
 * search checks just the buckets its sources refer to, so that its cost follows the number of
 * sources.
 */
#include <algorithm>

#include "catalogue/learning.h"
#include "cpu/learning/kd_tree.h"
#include "dispatch/call.h"
#include "support/selection.h"

using namespace orx;

namespace {

// The first figure is the descriptors at 36 bytes apiece, the second the table at two 32-bit words
// per entry. Either one is enough.
bool databaseRepaysDsp(uint32_t numDescDB, uint32_t numLUTEntries) {
  return numDescDB * 36 >= kDspMinPixelsU8 || numLUTEntries * 2 >= kDspMinPixels32;
}

// Whether bucket `k` of `table`, a first position and a length, lies within the database.
bool bucketInside(const uint32_t* table, uint64_t k, uint32_t numDescDB) {
  // k is 64 bits wide so that 2 * k cannot wrap: for k = 2147483648 it is 4294967296, not 0. In a
  // database of 15, a bucket of (10, 5) covers positions 10 to 14 and fits, while (11, 5) does
  // not.
  return spanInside(table[2 * k], table[2 * k + 1], numDescDB);
}

// Whether each of the `count` buckets of `table` does.
bool bucketsInside(const uint32_t* table, uint32_t count, uint32_t numDescDB) {
  // An empty table passes, since there is no bucket to fail.
  for (uint64_t k = 0; k < count; ++k) {
    if (!bucketInside(table, k, numDescDB)) return false;
  }
  return true;
}

}  // namespace

int32_t orxKDTreeCreate36s8f32(const int8_t* vectors, const float* invLengths, int32_t numVectors,
                               orxKDTreeHandle** handle) {
  Call<slot::KDTreeCreate36s8f32> call(__func__);
  call.trace();
  // A count of 0 is accepted and passed on, but the pointers must be given even then.
  return vectors && invLengths && handle && numVectors >= 0 ? call(vectors, invLengths, numVectors, handle) : -1;
}

int32_t orxKDTreeDestroy36s8f32(orxKDTreeHandle* handle) {
  Call<slot::KDTreeDestroy36s8f32> call(__func__);
  call.followHandle(HandleKind::kKdTree, handle);
  call.trace();
  return handle ? call(handle) : -1;
}

int32_t orxKDTreeQuery36s8f32(orxKDTreeHandle* handle, const int8_t* query, float queryInvLen, int32_t maxNeighbours,
                              float maxDist, int32_t maxChecks, const uint8_t* reserved, uint32_t* numFound,
                              int32_t* indices, float* distances) {
  Call<slot::KDTreeQuery36s8f32> call(__func__);
  call.followHandle(HandleKind::kKdTree, handle);
  call.trace();
  if (!handle || !query || !numFound || !indices || !distances) return -1;
  // Writing the test as a negated conjunction refuses NaN for queryInvLen and maxDist as well as
  // negative values. Zero is accepted for all four.
  if (!(queryInvLen >= 0 && maxNeighbours >= 0 && maxDist >= 0 && maxChecks >= 0)) return -1;
  // The order matters twice: the handle is known to be non-null by now, and onDsp() is asked first
  // so that the handle is not dereferenced when it belongs to the DSP.
  if (!call.onDsp() && !handle->tree) return -1;  // A DSP's handle is no address.
  return call(handle, query, queryInvLen, maxNeighbours, maxDist, maxChecks, reserved, numFound, indices, distances);
}

uint32_t orxKMeansTreeSearch36x10s8(const int8_t* childCenters, const uint32_t* childInvLengths,
                                    const int32_t* childIndices, const uint8_t* childCounts, uint32_t numNodes,
                                    const int8_t* key) {
  Call<slot::KMeansTreeSearch36x10s8> call(__func__);
  // A node has ten child centers of 36 signed bytes, which makes 360 bytes per node.
  call.dspNeeds(numNodes * 360 >= kDspMinPixelsU8);
  call.trace();
  // The result is unsigned, so a missing array is answered with 0 and not with the -1 of the other
  // searches.
  if (!childCenters || !childInvLengths || !childIndices || !childCounts || !key) return 0;
  return call(childCenters, childInvLengths, childIndices, childCounts, numNodes, key);
}

int32_t orxLinearSearchPrepare8x36s8(const uint32_t* dbLUT, uint32_t numLUTEntries, int8_t* descDB,
                                     uint32_t* descDBInvLenQ38, uint16_t* descDBTargetId, uint32_t* descDBOrigIdx,
                                     uint32_t numDescDB) {
  Call<slot::LinearSearchPrepare8x36s8> call(__func__);
  call.dspNeeds(databaseRepaysDsp(numDescDB, numLUTEntries));
  call.trace();
  if (!dbLUT || !descDB || !descDBInvLenQ38 || !descDBTargetId || !descDBOrigIdx) return -1;
  // This reads dbLUT and so has to follow the null checks. One bucket outside the database refuses
  // the whole call before the descriptor arrays, which are writable here, are handed on.
  if (!bucketsInside(dbLUT, numLUTEntries, numDescDB)) return -1;
  return call(dbLUT, numLUTEntries, descDB, descDBInvLenQ38, descDBTargetId, descDBOrigIdx, numDescDB);
}

void orxLinearSearch8x36s8(const uint32_t* dbLUT, uint32_t numLUTEntries, const int8_t* descDB,
                           const uint32_t* descDBInvLenQ38, const uint16_t* descDBTargetId, uint32_t numDescDB,
                           const int8_t* srcDesc, const uint32_t* srcDescInvLenQ38, const uint32_t* srcDescIdx,
                           uint32_t numSrcDesc, const uint16_t* targetsToIgnore, uint32_t numTargetsToIgnore,
                           uint32_t maxDistanceQ31, uint32_t* correspondenceDBIdx, uint32_t* correspondencSrcDescIdx,
                           uint32_t* correspondenceDistanceQ31, uint32_t maxNumCorrespondences,
                           uint32_t* numCorrespondences) {
  Call<slot::LinearSearch8x36s8> call(__func__);
  // Any one of these keeps the call on the DSP, an aligned array too.
  call.dspNeeds(databaseRepaysDsp(numDescDB, numLUTEntries) || maxNumCorrespondences >= kDspMinPixels32 ||
                numTargetsToIgnore >= kDspMinPixels16 || numSrcDesc * 36 >= kDspMinPixelsU8 || aligned<4>(descDB) ||
                aligned<4>(srcDesc));
  call.trace();
  // targetsToIgnore may be null as long as its count is 0. The other pointers are required
  // whatever the counts are.
  ORX_REQUIRE_AS(
      "dbLUT && descDB && descDBInvLenQ38 && descDBTargetId && srcDesc && srcDescInvLenQ38 && srcDescIdx && "
      "(numTargetsToIgnore==0 || targetsToIgnore) && correspondenceDBIdx && correspondencSrcDescIdx && "
      "correspondenceDistanceQ31 && numCorrespondences",
      dbLUT && descDB && descDBInvLenQ38 && descDBTargetId && srcDesc && srcDescInvLenQ38 && srcDescIdx &&
          (numTargetsToIgnore == 0 || targetsToIgnore) && correspondenceDBIdx && correspondencSrcDescIdx &&
          correspondenceDistanceQ31 && numCorrespondences);
  // Only the buckets that the sources name are read.
  const uint32_t* const sourcesEnd = srcDescIdx + numSrcDesc;
  // The top bit of a source's entry is not part of the bucket number, so 0x80000003 names bucket
  // 3. This check must stay ahead of the next one, which uses the same number to read dbLUT and
  // would run past its end.
  ORX_REQUIRE_AS("(srcDescIdx[i] & 0x7fffffff) < numLUTEntries",
                 std::all_of(srcDescIdx, sourcesEnd,
                             [=](uint32_t bucket) { return indexInside(bucket & 0x7fffffff, numLUTEntries); }));
  // Bucket 3 is described by dbLUT[6] and dbLUT[7]. The mask has to match the one above, or a
  // different entry would be read than was checked.
  ORX_REQUIRE_AS("dbLUT[2 * k] + dbLUT[2 * k + 1] <= numDescDB",
                 std::all_of(srcDescIdx, sourcesEnd,
                             [=](uint32_t bucket) { return bucketInside(dbLUT, bucket & 0x7fffffff, numDescDB); }));
  call(dbLUT, numLUTEntries, descDB, descDBInvLenQ38, descDBTargetId, numDescDB, srcDesc, srcDescInvLenQ38, srcDescIdx,
       numSrcDesc, targetsToIgnore, numTargetsToIgnore, maxDistanceQ31, correspondenceDBIdx, correspondencSrcDescIdx,
       correspondenceDistanceQ31, maxNumCorrespondences, numCorrespondences);
}
