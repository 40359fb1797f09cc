// The remote calls of the region extractors. Their handle decides the side: a handle of the CPU is never sent to a
// DSP, and one of a DSP goes to the domain that made it, whichever stub was called, and never reaches the CPU's
// bodies, which would take it for an address. When the DSP does not deliver on its own handle, the extraction fails
// as the CPU's does: no regions, and a result of 0.
#include <initializer_list>
#include <type_traits>

#include "catalogue/mser.h"
#include "dsp/mser.h"
#include "xdsp_rpc/frame.h"
#include "xdsp_rpc/remote_objects.h"

namespace orx {

using namespace dsp;

namespace {

// The one kind under which the handles of all the extractors here are kept, 4- and 8-neighbour
// alike, so a single release wrapper serves both initialisers.
constexpr HandleKind kMser = HandleKind::kMser;

// A stride below the width, 0 included, counts as packed rows: 640 by 480 with stride 0 gives
// 307200 bytes, and with stride 700 it gives 336000. Multiplying by a Length keeps the product
// from wrapping at 32 bits.
Length imageOf(uint32_t width, uint32_t height, uint32_t stride) { return max(stride, width) * Length{height}; }

// The lengths of the arrays that hold one entry per region, and four for a box.
struct Regions {
  Length one, boxes;
  // The multiplication is done as Length. A capacity of 2^30 gives 2^32 box values, which sendable
  // can refuse; in 32 bits the product would wrap to 0 and look harmless.
  explicit Regions(uint32_t capacity) : one(capacity), boxes(4 * Length{capacity}) {}
};

// Runs an extraction on the side that made its handle. `send` makes the remote call on the channel of the domain
// that made it, with the address of the status word, and says whether the DSP did the work.
template <class Slot, class Send, class... Arguments>
auto extract(const Send& send, std::initializer_list<uint32_t*> counts, void* handle, Arguments... arguments) {
  using Result = std::invoke_result_t<typename Slot::Function*, void*, Arguments...>;
  // The side is settled by the handle alone, before any length is worked out, so a handle of the
  // CPU does not cause a remote call.
  const std::optional<uint64_t> channel = channelOfObject(kMser, handle);
  // The arguments are passed on in the order of the CPU's function. That is why each wrapper names
  // them twice: here as they came, and in its `send` together with the lengths.
  if (!channel) return fallBack<Slot>(handle, arguments...);
  // Stays 0 for the extractions that return nothing, whose `send` ignores the address.
  int32_t status = 0;
  // With a void Result the cast merely discards the status; otherwise the DSP's own result is
  // returned, errors included. Counts that the DSP wrote are left alone.
  if (send(*channel, &status)) return static_cast<Result>(status);
  // Reached when a length does not fit or the delivery failed. A caller that looks at the count
  // alone then sees no regions instead of an old value.
  for (uint32_t* count : counts) {
    if (count) *count = 0;
  }
  // Gives 0 for int32_t and is also a valid return expression when Result is void, so one template
  // serves both kinds of extraction.
  return Result();
}

// Used both by makeObject, to give back an object that cannot be kept, and by the release wrapper.
// Nothing waits for an answer, so the result of deliver is dropped.
void releaseOnDsp(uint64_t channel, uint32_t word) {
  deliver(channel, [&](uint64_t live) { return orvixdsp_orxMserReleaseQ(live, word); });
}

// A handle that the DSP made but that cannot be remembered is given back, and the CPU makes one.
template <class Slot, class Remote>
int32_t initialise(Remote remote, uint64_t domainHandle, uint32_t width, uint32_t height, uint32_t delta,
                   uint32_t minSize, uint32_t maxSize, float maxVar, float minDiv, void** mserHandle) {
  uint32_t word = 0;
  int32_t made = 0;
  // Both initialisers have the same argument list, so the stub can be a parameter. `word` and
  // `made` are written through references and hold the answer after makeObject returns.
  const auto make = [&](uint64_t live) {
    return remote(live, width, height, delta, minSize, maxSize, maxVar, minDiv, &word, &made);
  };
  // What decides is whether an object was made and kept, not the value of `made`, which is
  // returned to the caller untouched.
  if (makeObject(kMser, domainHandle, word, make, releaseOnDsp)) {
    if (mserHandle) *mserHandle = handleOfObject(word);
    return made;
  }
  // The CPU stores its own handle, and the extractions then find no channel for it and run on the
  // CPU as well. One failure here thus settles the side for the life of the handle.
  return fallBack<Slot>(width, height, delta, minSize, maxSize, maxVar, minDiv, mserHandle);
}

}  // namespace

int32_t orxMserInitQ_abstractionLayer(uint64_t domainHandle, uint32_t width, uint32_t height, uint32_t delta,
                                      uint32_t minSize, uint32_t maxSize, float maxVar, float minDiv,
                                      void** mserHandle) {
  // The slot and the stub must be the same operation. Both initialisers take the same arguments,
  // so the compiler does not catch a mixed pair, and the two sides would then differ in
  // neighbourhood.
  return initialise<slot::MserInit>(orvixdsp_orxMserInitQ, domainHandle, width, height, delta, minSize, maxSize, maxVar,
                                    minDiv, mserHandle);
}

int32_t orxMserNN8InitQ_abstractionLayer(uint64_t domainHandle, uint32_t width, uint32_t height, uint32_t delta,
                                         uint32_t minSize, uint32_t maxSize, float maxVar, float minDiv,
                                         void** mserHandle) {
  // The 8-neighbour form differs from the one above in its slot and stub alone.
  return initialise<slot::MserNN8Init>(orvixdsp_orxMserNN8InitQ, domainHandle, width, height, delta, minSize, maxSize,
                                       maxVar, minDiv, mserHandle);
}

// A handle of the DSP is forgotten even when the DSP does not answer: no side could use it again.
void orxMserReleaseQ_abstractionLayer(uint64_t, void* mserHandle) {
  // Looks up the channel and forgets the handle in one step, so the channel must be kept from here
  // for the release below.
  const std::optional<uint64_t> channel = releaseObject(kMser, mserHandle);
  // The CPU made this handle, or at least no DSP is known to have, so its own release function
  // gets it.
  if (!channel) return fallBack<slot::MserRelease>(mserHandle);
  releaseOnDsp(*channel, objectWord(mserHandle));
}

void orxMseru8Q_abstractionLayer(uint64_t, void* mserHandle, const uint8_t* srcPtr, uint32_t srcWidth,
                                 uint32_t srcHeight, uint32_t srcStride, uint32_t maxContours, uint32_t* numContours,
                                 uint32_t* numPointsInContour, uint32_t pointsArraySize, uint32_t* pointsArray) {
  // The status address is unnamed because this remote call reports none. Success is simply that
  // the call was delivered.
  const auto send = [&](uint64_t channel, int32_t*) {
    const Length srcLen = lengthOf(srcPtr, imageOf(srcWidth, srcHeight, srcStride));
    const Length perRegion = lengthOf(numPointsInContour, maxContours);
    // The array holds two values for each unit of `pointsArraySize`: a size of 1000 is sent as
    // 2000 values.
    const Length pointsLen = lengthOf(pointsArray, 2 * Length{pointsArraySize});
    // All the lengths are tested before the channel is used. If one does not fit, `send` returns
    // false without a call, and extract then clears the count.
    return sendable(srcLen, perRegion, pointsLen) && deliver(channel, [&](uint64_t live) {
             return orvixdsp_orxMseru8Q(live, objectWord(mserHandle), srcPtr, srcLen, srcWidth, srcHeight, srcStride,
                                        maxContours, numContours, numPointsInContour, perRegion, pointsArraySize,
                                        pointsArray, pointsLen);
           });
  };
  // `numContours` appears twice: in the list of counts to clear on failure, and as an ordinary
  // argument for the CPU.
  extract<slot::Mseru8>(send, {numContours}, mserHandle, srcPtr, srcWidth, srcHeight, srcStride, maxContours,
                        numContours, numPointsInContour, pointsArraySize, pointsArray);
}

void orxMserExtu8Q_abstractionLayer(uint64_t, void* mserHandle, const uint8_t* srcPtr, uint32_t srcWidth,
                                    uint32_t srcHeight, uint32_t srcStride, uint32_t maxContours, uint32_t* numContours,
                                    uint32_t* numPointsInContour, uint32_t* pointsArray, uint32_t pointsArraySize,
                                    uint32_t* contourVariation, int32_t* contourPolarity, uint32_t* contourNodeId,
                                    uint32_t* contourNodeCounter) {
  // Again without a status, like the plain form, but with four more arrays that hold one entry per
  // region.
  const auto send = [&](uint64_t channel, int32_t*) {
    const Length srcLen = lengthOf(srcPtr, imageOf(srcWidth, srcHeight, srcStride));
    const Length counts = lengthOf(numPointsInContour, maxContours);
    const Length pointsLen = lengthOf(pointsArray, 2 * Length{pointsArraySize});
    const Length variations = lengthOf(contourVariation, maxContours);
    // Lengths count elements, not bytes. The polarities are 32-bit here and 8-bit in the second
    // generation, yet the length is `maxContours` in both.
    const Length polarities = lengthOf(contourPolarity, maxContours);
    const Length ids = lengthOf(contourNodeId, maxContours), counters = lengthOf(contourNodeCounter, maxContours);
    // Each length that accompanies an array in the call below is listed here. An array added to
    // the call needs its length added to this test too.
    return sendable(srcLen, counts, pointsLen, variations, polarities, ids, counters) &&
           deliver(channel, [&](uint64_t live) {
             // An array is followed directly by its length. The capacity `pointsArraySize` comes
             // after the points here, but before them in the plain form.
             return orvixdsp_orxMserExtu8Q(live, objectWord(mserHandle), srcPtr, srcLen, srcWidth, srcHeight, srcStride,
                                           maxContours, numContours, numPointsInContour, counts, pointsArray, pointsLen,
                                           pointsArraySize, contourVariation, variations, contourPolarity, polarities,
                                           contourNodeId, ids, contourNodeCounter, counters);
           });
  };
  // The order follows the CPU's function, which also takes the points before their capacity.
  extract<slot::MserExtu8>(send, {numContours}, mserHandle, srcPtr, srcWidth, srcHeight, srcStride, maxContours,
                           numContours, numPointsInContour, pointsArray, pointsArraySize, contourVariation,
                           contourPolarity, contourNodeId, contourNodeCounter);
}

namespace {

// The two plain extractions of the second generation, 4- and 8-neighbour.
template <class Slot, class Remote>
int32_t extractPlain(Remote remote, void* mserHandle, const uint8_t* srcPtr, uint32_t srcWidth, uint32_t srcHeight,
                     uint32_t srcStride, uint32_t maxContours, uint32_t* numContours, uint16_t* recArray,
                     uint32_t* numPointsInContour, uint32_t pointsArraySize, uint16_t* pointsArray) {
  // Here the status address is passed on to the stub, and extract returns what the DSP stored
  // there.
  const auto send = [&](uint64_t channel, int32_t* status) {
    const Length srcLen = lengthOf(srcPtr, imageOf(srcWidth, srcHeight, srcStride));
    // Four values per region: 100 contours need 400 box values, while the count array beside it
    // needs 100.
    const Length boxes = lengthOf(recArray, Regions(maxContours).boxes);
    const Length counts = lengthOf(numPointsInContour, maxContours);
    const Length pointsLen = lengthOf(pointsArray, 2 * Length{pointsArraySize});
    // The inner lambda refers to the lengths of this call by reference, so it is good only while
    // `send` runs.
    return sendable(srcLen, boxes, counts, pointsLen) && deliver(channel, [&](uint64_t live) {
             // `objectWord` turns the handle back into the 32-bit word by which the DSP knows the
             // object. The pointer itself means nothing there.
             return remote(live, objectWord(mserHandle), srcPtr, srcLen, srcWidth, srcHeight, srcStride, maxContours,
                           numContours, recArray, boxes, numPointsInContour, counts, pointsArraySize, pointsArray,
                           pointsLen, status);
           });
  };
  // Slot fixes the CPU's function and the result type, so it must belong to the same operation as
  // `remote`.
  return extract<Slot>(send, {numContours}, mserHandle, srcPtr, srcWidth, srcHeight, srcStride, maxContours,
                       numContours, recArray, numPointsInContour, pointsArraySize, pointsArray);
}

// The two detailed extractions of the second generation, 4- and 8-neighbour.
template <class Slot, class Remote>
int32_t extractDetailed(Remote remote, void* mserHandle, const uint8_t* srcPtr, uint32_t srcWidth, uint32_t srcHeight,
                        uint32_t srcStride, uint32_t maxContours, uint32_t* numContours, uint16_t* recArray,
                        uint32_t* numPointsInContour, uint32_t pointsArraySize, uint16_t* pointsArray,
                        uint32_t* contourVariation, int8_t* contourPolarity, uint32_t* contourNodeId,
                        uint32_t* contourNodeCounter) {
  // The plain form's lengths come first, followed by four for the extra arrays. The two templates
  // stay separate because the stubs and the CPU's functions take different argument lists.
  const auto send = [&](uint64_t channel, int32_t* status) {
    const Length srcLen = lengthOf(srcPtr, imageOf(srcWidth, srcHeight, srcStride));
    // Boxes are counted in single 16-bit values, not in whole boxes, so the factor of four must
    // not be applied again by a caller.
    const Length boxes = lengthOf(recArray, Regions(maxContours).boxes);
    const Length counts = lengthOf(numPointsInContour, maxContours);
    const Length pointsLen = lengthOf(pointsArray, 2 * Length{pointsArraySize});
    const Length variations = lengthOf(contourVariation, maxContours);
    const Length polarities = lengthOf(contourPolarity, maxContours);
    const Length ids = lengthOf(contourNodeId, maxContours), counters = lengthOf(contourNodeCounter, maxContours);
    // One length that does not fit holds back the whole extraction; no array is cut short to make
    // the rest travel.
    return sendable(srcLen, boxes, counts, pointsLen, variations, polarities, ids, counters) &&
           deliver(channel, [&](uint64_t live) {
             // The extra arrays sit between the points and the status, which stays last. Several
             // neighbours have the same type, so the compiler would not notice if two of them were
             // swapped.
             return remote(live, objectWord(mserHandle), srcPtr, srcLen, srcWidth, srcHeight, srcStride, maxContours,
                           numContours, recArray, boxes, numPointsInContour, counts, pointsArraySize, pointsArray,
                           pointsLen, contourVariation, variations, contourPolarity, polarities, contourNodeId, ids,
                           contourNodeCounter, counters, status);
           });
  };
  // On a handle of the DSP these raw arguments go unused; they are there for the CPU's function.
  return extract<Slot>(send, {numContours}, mserHandle, srcPtr, srcWidth, srcHeight, srcStride, maxContours,
                       numContours, recArray, numPointsInContour, pointsArraySize, pointsArray, contourVariation,
                       contourPolarity, contourNodeId, contourNodeCounter);
}

}  // namespace

int32_t orxMseru8_v2Q_abstractionLayer(uint64_t, void* mserHandle, const uint8_t* srcPtr, uint32_t srcWidth,
                                       uint32_t srcHeight, uint32_t srcStride, uint32_t maxContours,
                                       uint32_t* numContours, uint16_t* recArray, uint32_t* numPointsInContour,
                                       uint32_t pointsArraySize, uint16_t* pointsArray) {
  // The domain argument is unnamed, since the handle picks the channel. The two wrappers of this
  // shape differ in nothing but slot and stub.
  return extractPlain<slot::Mseru8_v2>(orvixdsp_orxMseru8_v2Q, mserHandle, srcPtr, srcWidth, srcHeight, srcStride,
                                       maxContours, numContours, recArray, numPointsInContour, pointsArraySize,
                                       pointsArray);
}

int32_t orxMserNN8u8Q_abstractionLayer(uint64_t, void* mserHandle, const uint8_t* srcPtr, uint32_t srcWidth,
                                       uint32_t srcHeight, uint32_t srcStride, uint32_t maxContours,
                                       uint32_t* numContours, uint16_t* recArray, uint32_t* numPointsInContour,
                                       uint32_t pointsArraySize, uint16_t* pointsArray) {
  // The 8-neighbour counterpart. It does not check how the handle was initialised, because both
  // initialisers store the same kind.
  return extractPlain<slot::MserNN8u8>(orvixdsp_orxMserNN8u8Q, mserHandle, srcPtr, srcWidth, srcHeight, srcStride,
                                       maxContours, numContours, recArray, numPointsInContour, pointsArraySize,
                                       pointsArray);
}

int32_t orxMserExtu8_v2Q_abstractionLayer(uint64_t, void* mserHandle, const uint8_t* srcPtr, uint32_t srcWidth,
                                          uint32_t srcHeight, uint32_t srcStride, uint32_t maxContours,
                                          uint32_t* numContours, uint16_t* recArray, uint32_t* numPointsInContour,
                                          uint32_t pointsArraySize, uint16_t* pointsArray, uint32_t* contourVariation,
                                          int8_t* contourPolarity, uint32_t* contourNodeId,
                                          uint32_t* contourNodeCounter) {
  // Passes its arguments through in order; the lengths, the choice of side and the handling of
  // failure are all in extractDetailed and extract.
  return extractDetailed<slot::MserExtu8_v2>(orvixdsp_orxMserExtu8_v2Q, mserHandle, srcPtr, srcWidth, srcHeight,
                                             srcStride, maxContours, numContours, recArray, numPointsInContour,
                                             pointsArraySize, pointsArray, contourVariation, contourPolarity,
                                             contourNodeId, contourNodeCounter);
}

int32_t orxMserExtNN8u8Q_abstractionLayer(uint64_t, void* mserHandle, const uint8_t* srcPtr, uint32_t srcWidth,
                                          uint32_t srcHeight, uint32_t srcStride, uint32_t maxContours,
                                          uint32_t* numContours, uint16_t* recArray, uint32_t* numPointsInContour,
                                          uint32_t pointsArraySize, uint16_t* pointsArray, uint32_t* contourVariation,
                                          int8_t* contourPolarity, uint32_t* contourNodeId,
                                          uint32_t* contourNodeCounter) {
  // The slot and the stub must both be the 8-neighbour ones. Those of the wrapper above have the
  // same shape and would be accepted in their place.
  return extractDetailed<slot::MserExtNN8u8>(orvixdsp_orxMserExtNN8u8Q, mserHandle, srcPtr, srcWidth, srcHeight,
                                             srcStride, maxContours, numContours, recArray, numPointsInContour,
                                             pointsArraySize, pointsArray, contourVariation, contourPolarity,
                                             contourNodeId, contourNodeCounter);
}

int32_t orxMserExtu8_v3Q_abstractionLayer(uint64_t, void* mserHandle, const uint8_t* srcPtr, uint32_t srcWidth,
                                          uint32_t srcHeight, uint32_t srcStride, uint32_t maxContours,
                                          uint32_t* numContours, uint16_t* recArray, uint32_t* staPointsInPath,
                                          uint32_t* numPointsInContour, uint32_t pathArraySize, uint16_t* pathArray,
                                          uint32_t* contourVariation, int8_t* contourPolarity, uint32_t* contourNodeId,
                                          uint32_t* contourNodeCounter) {
  // This form has its own body because it takes a path array, and a start for each region, in
  // place of the points of the detailed form.
  const auto send = [&](uint64_t channel, int32_t* status) {
    const Length srcLen = lengthOf(srcPtr, imageOf(srcWidth, srcHeight, srcStride));
    const Length boxes = lengthOf(recArray, Regions(maxContours).boxes);
    // Starts and counts both have one entry per region, so they share the capacity `maxContours`.
    const Length starts = lengthOf(staPointsInPath, maxContours), counts = lengthOf(numPointsInContour, maxContours);
    // The capacity is used as it is, without the factor of two that the point arrays have: a
    // `pathArraySize` of 1000 is sent as 1000 values.
    const Length pathLen = lengthOf(pathArray, pathArraySize);
    const Length variations = lengthOf(contourVariation, maxContours);
    const Length polarities = lengthOf(contourPolarity, maxContours);
    const Length ids = lengthOf(contourNodeId, maxContours), counters = lengthOf(contourNodeCounter, maxContours);
    // Nine lengths are tested, one for each array in the call below, the image included.
    return sendable(srcLen, boxes, starts, counts, pathLen, variations, polarities, ids, counters) &&
           deliver(channel, [&](uint64_t live) {
             // The starts come between the boxes and the counts, in the order of the wrapper's own
             // parameters. They have the same type as the counts, so a swap would go unnoticed.
             return orvixdsp_orxMserExtu8_v3Q(live, objectWord(mserHandle), srcPtr, srcLen, srcWidth, srcHeight,
                                              srcStride, maxContours, numContours, recArray, boxes, staPointsInPath,
                                              starts, numPointsInContour, counts, pathArraySize, pathArray, pathLen,
                                              contourVariation, variations, contourPolarity, polarities, contourNodeId,
                                              ids, contourNodeCounter, counters, status);
           });
  };
  // The result is the DSP's status, the CPU's result, or 0 with a cleared count when a handle of
  // the DSP gets no answer.
  return extract<slot::MserExtu8_v3>(send, {numContours}, mserHandle, srcPtr, srcWidth, srcHeight, srcStride,
                                     maxContours, numContours, recArray, staPointsInPath, numPointsInContour,
                                     pathArraySize, pathArray, contourVariation, contourPolarity, contourNodeId,
                                     contourNodeCounter);
}

int32_t orxMserSplitExtu8Q_abstractionLayer(uint64_t, void* mserHandle, const uint8_t* srcPtr, uint32_t srcWidth,
                                            uint32_t srcHeight, uint32_t srcStride, uint32_t pointsArraySize,
                                            uint16_t* pointsArrayMinus, uint16_t* pointsArrayPlus, uint32_t maxContours,
                                            uint32_t* numContoursMinus, uint32_t* numPointsInContourMinus,
                                            uint16_t* recArrayMinus, uint32_t* contourVariationMinus,
                                            uint32_t* contourNodeIdMinus, uint32_t* contourNodeCounterMinus,
                                            uint32_t* numContoursPlus, uint32_t* numPointsInContourPlus,
                                            uint16_t* recArrayPlus, uint32_t* contourVariationPlus,
                                            uint32_t* contourNodeIdPlus, uint32_t* contourNodeCounterPlus) {
  // One call fills two sets of outputs, Minus and Plus. They share the image, the handle,
  // `pointsArraySize` and `maxContours`, so each capacity applies to either set in full and is not
  // divided between them.
  const auto send = [&](uint64_t channel, int32_t* status) {
    const Length srcLen = lengthOf(srcPtr, imageOf(srcWidth, srcHeight, srcStride));
    // Each of the two point arrays has room for the full capacity: with a `pointsArraySize` of
    // 1000, both are sent as 2000 values.
    const Length minusLen = lengthOf(pointsArrayMinus, 2 * Length{pointsArraySize});
    const Length plusLen = lengthOf(pointsArrayPlus, 2 * Length{pointsArraySize});
    // Worked out once, since ten arrays below take their length from one of its two members.
    const Regions regions(maxContours);
    // The call below picks these by position: 0 to 4 belong to Minus and 5 to 9 to Plus, with the
    // boxes at 1 and 6. An entry inserted or moved here shifts the lengths of the arrays after it,
    // without a compile error.
    const Length lengths[] = {
        lengthOf(numPointsInContourMinus, regions.one), lengthOf(recArrayMinus, regions.boxes),
        lengthOf(contourVariationMinus, regions.one),   lengthOf(contourNodeIdMinus, regions.one),
        lengthOf(contourNodeCounterMinus, regions.one), lengthOf(numPointsInContourPlus, regions.one),
        lengthOf(recArrayPlus, regions.boxes),          lengthOf(contourVariationPlus, regions.one),
        lengthOf(contourNodeIdPlus, regions.one),       lengthOf(contourNodeCounterPlus, regions.one),
    };
    // The ten lengths are derived from `regions.one` and `regions.boxes`, so testing these two
    // stands for testing them all. The image and the two point arrays have sizes of their own and
    // are tested separately.
    return sendable(srcLen, minusLen, plusLen, regions.one, regions.boxes) && deliver(channel, [&](uint64_t live) {
             // The counts are in the middle: Minus has its count and five arrays, then Plus has
             // the same six in the same order, and the status comes last.
             return orvixdsp_orxMserSplitExtu8Q(
                 live, objectWord(mserHandle), srcPtr, srcLen, srcWidth, srcHeight, srcStride, pointsArraySize,
                 pointsArrayMinus, minusLen, pointsArrayPlus, plusLen, maxContours, numContoursMinus,
                 numPointsInContourMinus, lengths[0], recArrayMinus, lengths[1], contourVariationMinus, lengths[2],
                 contourNodeIdMinus, lengths[3], contourNodeCounterMinus, lengths[4], numContoursPlus,
                 numPointsInContourPlus, lengths[5], recArrayPlus, lengths[6], contourVariationPlus, lengths[7],
                 contourNodeIdPlus, lengths[8], contourNodeCounterPlus, lengths[9], status);
           });
  };
  // Both counts are in the list, so a failed delivery clears the two sets together and the caller
  // is not left with an old count for one of them.
  return extract<slot::MserSplitExtu8>(
      send, {numContoursMinus, numContoursPlus}, mserHandle, srcPtr, srcWidth, srcHeight, srcStride, pointsArraySize,
      pointsArrayMinus, pointsArrayPlus, maxContours, numContoursMinus, numPointsInContourMinus, recArrayMinus,
      contourVariationMinus, contourNodeIdMinus, contourNodeCounterMinus, numContoursPlus, numPointsInContourPlus,
      recArrayPlus, contourVariationPlus, contourNodeIdPlus, contourNodeCounterPlus);
}

}  // namespace orx
