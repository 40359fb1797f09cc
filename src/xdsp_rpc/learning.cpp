// The wrappers of the HOG and k-d tree operations, whose objects live on the side that made them.
#include "catalogue/learning.h"
#include "dsp/learning.h"
#include "xdsp_rpc/remote_objects.h"

namespace orx {

using namespace dsp;

namespace {

// Both the creating and the releasing wrapper use this: makeObject takes it as the way to give an
// object back, and the de-init wrapper calls it directly. The result of deliver is dropped, since
// neither use has anywhere to report it.
void releaseHog(uint64_t channel, uint32_t word) {
  deliver(channel, [&](uint64_t live) { return orvixdsp_orxHOGDeInitQ(live, word); });
}

// The remote destroy call wants an address for its status, so a local takes it and is then
// dropped. The destroy wrapper below makes the same call itself because it returns that status.
void releaseTree(uint64_t channel, uint32_t word) {
  int32_t status = 0;
  deliver(channel, [&](uint64_t live) { return orvixdsp_orxKDTreeDestroy36s8f32Q(live, word, &status); });
}

}  // namespace

// The domain matters here alone among the HOG wrappers. The later ones leave their channel
// argument unnamed and find the side from the handle that this call stored.
orxStatus orxHOGInitQ_abstractionLayer(uint64_t domainHandle, uint32_t width, uint32_t height, uint32_t cellSize,
                                       uint32_t blockSize, uint32_t blockStep, uint32_t numBins, uint32_t normMethod,
                                       uint32_t* featuresLength, void** hogHandle) {
  orxStatus status = ORVIX_SUCCESS;
  uint32_t word = 0;
  // `word` and `status` are filled through captured references, so they hold the DSP's answer only
  // once makeObject has run this.
  const auto make = [&](uint64_t live) {
    return orvixdsp_orxHOGInitQ(live, width, height, cellSize, blockSize, blockStep, numBins, normMethod,
                                featuresLength, &word, &status);
  };
  // The test is whether the DSP made an object that could be kept, not what `status` says. An
  // error status that comes with a kept object is returned as it is and does not lead to the CPU.
  if (makeObject(HandleKind::kHog, domainHandle, word, make, releaseHog)) {
    *hogHandle = handleOfObject(word);
    return status;
  }
  // The CPU stores a handle of its own, for which the later calls find no channel, so they stay on
  // the CPU too.
  return fallBack<slot::HOGInit>(width, height, cellSize, blockSize, blockStep, numBins, normMethod, featuresLength,
                                 hogHandle);
}

// Without the DSP, a handle that it made is of no use: the call fails.
orxStatus orxExtractHOGu16Q_abstractionLayer(uint64_t, const uint16_t* magnitude, uint32_t width, uint32_t height,
                                             uint32_t magnitudeStride, uint16_t* orientation,
                                             uint32_t orientationStride, uint32_t cellSize, uint32_t blockSize,
                                             uint32_t blockStep, uint32_t numBins, uint32_t normMethod,
                                             uint16_t* features, uint32_t featuresLength, void* hogHandle) {
  // An empty result means that no DSP made this handle, so it belongs to the CPU.
  const std::optional<uint64_t> channel = channelOfObject(HandleKind::kHog, hogHandle);
  if (!channel) {
    return fallBack<slot::ExtractHOGu16>(magnitude, width, height, magnitudeStride, orientation, orientationStride,
                                         cellSize, blockSize, blockStep, numBins, normMethod, features, featuresLength,
                                         hogHandle);
  }
  // The strides travel with their defaults, in bytes; the lengths count 16-bit values.
  const Length s = magnitudeStride ? Length{magnitudeStride} : 2 * Length{width};
  const Length o = orientationStride ? Length{orientationStride} : 2 * Length{width};
  // Bytes become 16-bit values by halving: a width of 640 with stride 0 gives o = 1280, and 480
  // rows give 1280 * 480 / 2 = 307200 values. The product is formed as Length, so it does not wrap
  // at 32 bits before sendable sees it.
  const Length magnitudeLen = magnitude ? s * height / 2 : 0, orientationLen = orientation ? o * height / 2 : 0;
  const Length featuresLen = features ? Length{featuresLength} : 0;
  orxStatus status = ORVIX_SUCCESS;
  const auto call = [&](uint64_t live) {
    return orvixdsp_orxExtractHOGu16Q(live, magnitude, magnitudeLen, width, height, s, orientation, orientationLen, o,
                                      cellSize, blockSize, blockStep, numBins, normMethod, features, featuresLen,
                                      featuresLength, objectWord(hogHandle), &status);
  };
  // `&&` binds tighter than `?:`, so this reads as (sendable && deliver) ? status : failure, and
  // `status` is read after the remote call has filled it.
  return sendable(s, o, magnitudeLen, orientationLen) && deliver(*channel, call) ? status : ORVIX_FAILURE;
}

void orxHOGDeInitQ_abstractionLayer(uint64_t, void* hogHandle) {
  // releaseObject forgets the handle before the DSP is asked to free it, and yields the channel
  // that is still needed for that call.
  if (const std::optional<uint64_t> channel = releaseObject(HandleKind::kHog, hogHandle)) {
    releaseHog(*channel, objectWord(hogHandle));
  } else {
    fallBack<slot::HOGDeInit>(hogHandle);
  }
}

int32_t orxKDTreeCreate36s8f32Q_abstractionLayer(uint64_t domainHandle, const int8_t* vectors, const float* invLengths,
                                                 int32_t numVectors, orxKDTreeHandle** kdTree) {
  // A vector is 36 bytes with one inverse length: 1000 vectors travel as 36000 and 1000 elements.
  const Length vectorsLen = vectors ? 36 * Length{numVectors} : 0;
  const Length invLengthsLen = invLengths ? Length{numVectors} : 0;
  int32_t status = 0;
  uint32_t word = 0;
  const auto make = [&](uint64_t live) {
    return orvixdsp_orxKDTreeCreate36s8f32Q(live, vectors, vectorsLen, invLengths, invLengthsLen, numVectors, &word,
                                            &status);
  };
  // The lengths are tested first, so a set too large to travel makes no remote object. 120 million
  // vectors would need 4.32 billion bytes, beyond 32 bits, and the CPU builds that tree.
  if (sendable(vectorsLen, invLengthsLen) && makeObject(HandleKind::kKdTree, domainHandle, word, make, releaseTree)) {
    *kdTree = static_cast<orxKDTreeHandle*>(handleOfObject(word));
    return status;
  }
  return fallBack<slot::KDTreeCreate36s8f32>(vectors, invLengths, numVectors, kdTree);
}

// Whether or not the DSP answers, the tree is gone.
int32_t orxKDTreeDestroy36s8f32Q_abstractionLayer(uint64_t, orxKDTreeHandle* kdTree) {
  const std::optional<uint64_t> channel = releaseObject(HandleKind::kKdTree, kdTree);
  if (!channel) return fallBack<slot::KDTreeDestroy36s8f32>(kdTree);
  // Stays 0, and is returned as 0, when the DSP does not answer.
  int32_t status = 0;
  deliver(*channel,
          [&](uint64_t live) { return orvixdsp_orxKDTreeDestroy36s8f32Q(live, objectWord(kdTree), &status); });
  return status;
}

// Without the DSP, a tree that it made finds nothing, and the call fails.
int32_t orxKDTreeQuery36s8f32Q_abstractionLayer(uint64_t, orxKDTreeHandle* kdTree, const int8_t* query,
                                                float queryInvLen, int32_t maxNeighbours, float maxDist,
                                                int32_t maxChecks, const uint8_t* reserved, uint32_t* numFound,
                                                int32_t* indices, float* distances) {
  const std::optional<uint64_t> channel = channelOfObject(HandleKind::kKdTree, kdTree);
  if (!channel) {
    return fallBack<slot::KDTreeQuery36s8f32>(kdTree, query, queryInvLen, maxNeighbours, maxDist, maxChecks, reserved,
                                              numFound, indices, distances);
  }
  // The query is one vector of 36 values, and `reserved` is sent as a single element.
  const Length queryLen = query ? 36 : 0, reservedLen = reserved ? 1 : 0;
  const Length indicesLen = indices ? Length{maxNeighbours} : 0, distancesLen = distances ? Length{maxNeighbours} : 0;
  int32_t status = 0;
  const auto call = [&](uint64_t live) {
    return orvixdsp_orxKDTreeQuery36s8f32Q(live, objectWord(kdTree), query, queryLen, queryInvLen, maxNeighbours,
                                           maxDist, maxChecks, reserved, reservedLen, numFound, indices, indicesLen,
                                           distances, distancesLen, &status);
  };
  // A status from the DSP is returned unchanged, even an error. The lines below serve just the
  // cases where nothing could be sent or delivered.
  if (sendable(indicesLen, distancesLen) && deliver(*channel, call)) return status;
  // Clears the count so that the caller does not take old entries of `indices` and `distances` for
  // results.
  if (numFound) *numFound = 0;
  return -1;
}

}  // namespace orx
