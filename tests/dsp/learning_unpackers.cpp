// The fake DSP's side of the HOG and k-d tree operations. Their objects are the reference code's, held by number.
#include <algorithm>
#include <map>

#include "catalogue/learning.h"
#include "dsp/learning.h"
#include "tests/dsp/visit.h"

namespace orx {
namespace {

// A DSP keeps its own copy of the vectors that a tree is built over.
struct FakeTree {
  // The tree refers into this buffer, so it must not be resized or freed before the handle is
  // destroyed.
  std::vector<int8_t> vectors;
  orxKDTreeHandle* handle = nullptr;
};

// Each DSP numbers its trees on its own, from 1, and gives a released tree's number to the next one.
std::map<uint64_t, std::vector<FakeTree*>> trees;  // Under the fake's lock.

// Gives the lowest free number on this channel. With trees 1 and 3 alive and 2 released, the new
// tree becomes 2; on a channel seen for the first time the list starts empty and the result is 1.
// Numbers are index + 1, which leaves 0 out.
uint32_t numberOfNewTree(uint64_t channel, FakeTree* tree) {
  const auto lock = test::fakeDsp();
  std::vector<FakeTree*>& numbered = trees[channel];
  const auto free = std::ranges::find(numbered, nullptr);
  if (free != numbered.end()) {
    *free = tree;
    return free - numbered.begin() + 1;
  }
  numbered.push_back(tree);
  return numbered.size();
}

// The number must belong to a tree still alive on this channel. An unknown channel, a number past
// the end, or 0, which wraps to a huge index, makes `at` throw. The reference outlasts the lock
// because the tree sits on the heap and is not moved when the list grows.
FakeTree& treeOfNumber(uint64_t channel, uint32_t number) {
  const auto lock = test::fakeDsp();
  return *trees.at(channel).at(number - 1);
}

// Empties the slot without erasing it, since erasing would shift the numbers of the later trees.
void forgetTree(uint64_t channel, uint32_t number) {
  const auto lock = test::fakeDsp();
  trees.at(channel).at(number - 1) = nullptr;
}

}  // namespace

int32_t orvixdsp_orxHOGInitQ(uint64_t handle, uint32_t width, uint32_t height, uint32_t cellSize, uint32_t blockSize,
                             uint32_t blockStep, uint32_t numBins, uint32_t normMethod, uint32_t* featuresLength,
                             uint32_t* hogObject, orxStatus* status) {
  // The visit takes down the arguments as they arrive, including the values preset in the object
  // and the status. The other operations here follow the same order: record, list the buffers with
  // their lengths, work if `begin` allows it, and return what `end` gives.
  test::Visit visit(
      __func__, handle,
      {width, height, cellSize, blockSize, blockStep, numBins, normMethod, featuresLength, *hogObject, *status});
  visit.carry(featuresLength, 1);
  // When this is false nothing is written, so the caller finds its presets unchanged. That is how
  // a test sees a failed call.
  if (visit.begin()) {
    // The pointer stays on this side, and the caller gets a 32-bit number for it.
    void* made = nullptr;
    *status = orxHOGInitC(width, height, cellSize, blockSize, blockStep, numBins, normMethod, featuresLength, &made);
    *hogObject = test::numberOfNewObject(made);
  }
  return visit.end();
}

int32_t orvixdsp_orxExtractHOGu16Q(uint64_t handle, const uint16_t* magnitude, uint32_t magnitudeLen, uint32_t width,
                                   uint32_t height, uint32_t magnitudeStride, uint16_t* orientation,
                                   uint32_t orientationLen, uint32_t orientationStride, uint32_t cellSize,
                                   uint32_t blockSize, uint32_t blockStep, uint32_t numBins, uint32_t normMethod,
                                   uint16_t* features, uint32_t featuresLen, uint32_t featuresLength,
                                   uint32_t hogObject, orxStatus* status) {
  test::Visit visit(
      __func__, handle,
      {magnitude, magnitudeLen, width, height, magnitudeStride, orientation, orientationLen, orientationStride,
       cellSize, blockSize, blockStep, numBins, normMethod, features, featuresLen, featuresLength, hogObject, *status});
  // The lengths count elements, not bytes: 2048 for 64 x 32 uint16 values.
  visit.carry(magnitude, magnitudeLen);
  visit.carry(orientation, orientationLen);
  visit.carry(features, featuresLen);
  // The number is turned back into the reference code's object. Strides must already be filled in,
  // as the wrappers do before sending.
  if (visit.begin()) {
    *status = orxExtractHOGu16C(magnitude, width, height, magnitudeStride, orientation, orientationStride, cellSize,
                                blockSize, blockStep, numBins, normMethod, features, featuresLength,
                                test::objectOfNumber(hogObject));
  }
  return visit.end();
}

// There is no status to fill, so the return value is the sole sign of failure.
int32_t orvixdsp_orxHOGDeInitQ(uint64_t handle, uint32_t hogObject) {
  test::Visit visit(__func__, handle, {hogObject});
  if (visit.begin()) orxHOGDeInitC(test::objectOfNumber(hogObject));
  return visit.end();
}

int32_t orvixdsp_orxKDTreeCreate36s8f32Q(uint64_t handle, const int8_t* vectors, uint32_t vectorsLen,
                                         const float* invLengths, uint32_t invLengthsLen, int32_t numVectors,
                                         uint32_t* tree, int32_t* status) {
  test::Visit visit(__func__, handle, {vectors, vectorsLen, invLengths, invLengthsLen, numVectors, *tree, *status});
  visit.carry(vectors, vectorsLen);
  visit.carry(invLengths, invLengthsLen);
  if (visit.begin()) {
    // The copy comes first, because the tree has to be built over memory that outlives this call;
    // the caller may free its own vectors afterwards. The object belongs to the list of its
    // channel until the destroy call deletes it.
    auto* const kept = new FakeTree{{vectors, vectors + vectorsLen}};
    *status = orxKDTreeCreate36s8f32C(kept->vectors.data(), invLengths, numVectors, &kept->handle);
    *tree = numberOfNewTree(handle, kept);
  }
  return visit.end();
}

int32_t orvixdsp_orxKDTreeDestroy36s8f32Q(uint64_t handle, uint32_t tree, int32_t* status) {
  test::Visit visit(__func__, handle, {tree, *status});
  if (visit.begin()) {
    // Looked up by channel as well as number, since tree 1 of one DSP is not tree 1 of another.
    // The handle goes before the vectors it was built over.
    FakeTree* const kept = &treeOfNumber(handle, tree);
    *status = orxKDTreeDestroy36s8f32C(kept->handle);
    // Done before the delete, so that the list does not hold a dangling pointer. From here the
    // number is free for the next tree.
    forgetTree(handle, tree);
    delete kept;
  }
  return visit.end();
}

int32_t orvixdsp_orxKDTreeQuery36s8f32Q(uint64_t handle, uint32_t tree, const int8_t* query, uint32_t queryLen,
                                        float queryInvLen, int32_t maxNeighbours, float maxDist, int32_t maxChecks,
                                        const uint8_t* reserved, uint32_t reservedLen, uint32_t* numFound,
                                        int32_t* indices, uint32_t indicesLen, float* distances, uint32_t distancesLen,
                                        int32_t* status) {
  test::Visit visit(__func__, handle,
                    {tree, query, queryLen, queryInvLen, maxNeighbours, maxDist, maxChecks, reserved, reservedLen,
                     numFound, indices, indicesLen, distances, distancesLen, *status});
  visit.carry(query, queryLen);
  // Without a mask the pointer is null and the length 0.
  visit.carry(reserved, reservedLen);
  visit.carry(numFound, 1);
  visit.carry(indices, indicesLen);
  visit.carry(distances, distancesLen);
  // The result buffers come from the caller with room for `maxNeighbours` entries, 3 in the tests,
  // and the reference code writes straight into them.
  if (visit.begin()) {
    *status = orxKDTreeQuery36s8f32C(treeOfNumber(handle, tree).handle, query, queryInvLen, maxNeighbours, maxDist,
                                     maxChecks, reserved, numFound, indices, distances);
  }
  return visit.end();
}

}  // namespace orx
