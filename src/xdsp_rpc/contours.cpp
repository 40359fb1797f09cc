// The remote calls of the contour finders and drawers. Contour starts travel as offsets into the point buffer.
#include <algorithm>

#include "catalogue/contours.h"
#include "dsp/contours.h"
#include "xdsp_rpc/contour_offsets.h"

namespace orx {

using namespace dsp;

namespace {

// The remote functions take these structs as arrays of 32-bit words, so their lengths are counted
// in words, not in structs or bytes.
constexpr Length kHandleWords = sizeof(orxContourHandle) / sizeof(int32_t);
constexpr Length kLinkWords = sizeof(orxContourLinks) / sizeof(int32_t);

// What the finders send besides their own arrays.
struct FinderLengths {
  // perContour is a bare count because it serves more than one array: each call passes it through
  // lengthOf with the pointer that it is for. The other lengths are already tied to their
  // pointers.
  Length src, perContour, links, points, handle;

  FinderLengths(const uint8_t* image, uint32_t width, uint32_t height, uint32_t stride, uint32_t most,
                const orxContourLinks* hierarchy, const uint32_t* pointBuffer, uint32_t pointBufferSize,
                const orxContourHandle* contourHandle)
      : src(lengthOf(image, imageLength(width, height, stride, 1))),
        perContour(most),
        links(lengthOf(hierarchy, kLinkWords * most)),
        points(lengthOf(pointBuffer, pointBufferSize)),
        handle(lengthOf(contourHandle, kHandleWords)) {}

  // Tests the lengths together before the remote call. The per-contour count stands for every
  // array of that size.
  bool fit() const { return sendable(src, perContour, links, points, handle); }
};

// These view the caller's structs in place, without a copy, and null stays null. Only the finders
// need a writable view of the links; the drawers' links and the contour handle are const.
int32_t* wordsOf(orxContourLinks* links) { return reinterpret_cast<int32_t*>(links); }
const int32_t* wordsOf(const orxContourLinks* links) { return reinterpret_cast<const int32_t*>(links); }
const int32_t* wordsOf(const orxContourHandle* handle) { return reinterpret_cast<const int32_t*>(handle); }

// A finder's frame. `send` makes the remote call with the offsets; column 1 does the work when that fails, or when
// there is no memory for the offsets (which the line tells).
template <class Slot, class Send, class... Arguments>
void find(const char* stub, const Send& send, uint32_t maxNumContours, uint32_t* numContours, uint32_t* pointBuffer,
          uint32_t** contourStartPoints, Arguments... arguments) {
  // A maximum of 0 gives offsets that test true without any memory, so the remote call is still
  // tried.
  const ContourOffsets offsets(maxNumContours);
  if (!offsets) {
    ORX_LOG_ERROR("Malloc failure in %s ", stub);
  } else if (send(offsets)) {
    // The DSP reports no more contours than it was given room for; a count that says otherwise is cut down.
    if (numContours) {
      *numContours = std::min(*numContours, maxNumContours);
      // Needs the count that was just cut down: with room for 5 contours and a reported 7, starts
      // 0 to 4 become pointBuffer plus their offsets. With a null numContours the caller's starts
      // are left alone.
      offsets.place(*numContours, pointBuffer, contourStartPoints);
    }
    return;
  }
  // Column 1 gets the caller's own arguments, with contourStartPoints instead of the offsets, so
  // nothing has to be placed afterwards.
  fallBack<Slot>(arguments...);
}

}  // namespace

// Measures the arrays, wraps the remote call in a lambda and leaves the choice between the DSP and
// column 1 to find. In the remote call the offsets take the place of contourStartPoints.
void orxFindContoursExternalu8Q_abstractionLayer(uint64_t domainHandle, uint8_t* src, uint32_t srcWidth,
                                                 uint32_t srcHeight, uint32_t srcStride, uint32_t maxNumContours,
                                                 uint32_t* numContours, uint32_t* numContourPoints,
                                                 uint32_t** contourStartPoints, uint32_t* pointBuffer,
                                                 uint32_t pointBufferSize, orxContourLinks* hierarchy,
                                                 const orxContourHandle* contourHandle) {
  const FinderLengths lengths(src, srcWidth, srcHeight, srcStride, maxNumContours, hierarchy, pointBuffer,
                              pointBufferSize, contourHandle);
  // Capturing by reference is enough because find calls this before the function returns.
  const auto send = [&](const ContourOffsets& offsets) {
    // Lengths that do not fit give false before deliver is reached, and find then falls back. The
    // remote call must use live, the handle that deliver passes in, and not domainHandle, which a
    // reload may have closed.
    return lengths.fit() && deliver(domainHandle, [&](uint64_t live) {
             return orvixdsp_orxFindContoursExternalu8Q(
                 live, src, lengths.src, srcWidth, srcHeight, srcStride, maxNumContours, numContours,
                 lengthOf(numContours, 1), numContourPoints, lengthOf(numContourPoints, lengths.perContour),
                 offsets.data(), offsets.length(), pointBuffer, lengths.points, pointBufferSize, wordsOf(hierarchy),
                 lengths.links, wordsOf(contourHandle), lengths.handle);
           });
  };
  // The first arguments serve find itself: the name for its log line, the room, the count and the
  // two pointers from which it rebuilds the starts. The list from src on goes to column 1
  // unchanged and must keep the order of that signature, which is why some names appear twice.
  find<slot::FindContoursExternalu8>("orxFindContoursExternalu8Q", send, maxNumContours, numContours, pointBuffer,
                                     contourStartPoints, src, srcWidth, srcHeight, srcStride, maxNumContours,
                                     numContours, numContourPoints, contourStartPoints, pointBuffer, pointBufferSize,
                                     hierarchy, contourHandle);
}

void orxFindContoursListu8Q_abstractionLayer(uint64_t domainHandle, uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                             uint32_t srcStride, uint32_t maxNumContours, uint32_t* numContours,
                                             uint32_t* numContourPoints, uint32_t** contourStartPoints,
                                             uint32_t* pointBuffer, uint32_t pointBufferSize,
                                             const orxContourHandle* contourHandle) {
  // This finder has no hierarchy, so null is passed for it. The links length is still computed and
  // tested, but it is not sent.
  const FinderLengths lengths(src, srcWidth, srcHeight, srcStride, maxNumContours, nullptr, pointBuffer,
                              pointBufferSize, contourHandle);
  const auto send = [&](const ContourOffsets& offsets) {
    return lengths.fit() && deliver(domainHandle, [&](uint64_t live) {
             return orvixdsp_orxFindContoursListu8Q(live, src, lengths.src, srcWidth, srcHeight, srcStride,
                                                    maxNumContours, numContours, lengthOf(numContours, 1),
                                                    numContourPoints, lengthOf(numContourPoints, lengths.perContour),
                                                    offsets.data(), offsets.length(), pointBuffer, lengths.points,
                                                    pointBufferSize, wordsOf(contourHandle), lengths.handle);
           });
  };
  find<slot::FindContoursListu8>("orxFindContoursListu8Q", send, maxNumContours, numContours, pointBuffer,
                                 contourStartPoints, src, srcWidth, srcHeight, srcStride, maxNumContours, numContours,
                                 numContourPoints, contourStartPoints, pointBuffer, pointBufferSize, contourHandle);
}

namespace {

// The two finders that also tell holes from outer borders.
template <class Slot, class Remote>
void findNested(const char* stub, Remote remote, uint64_t domainHandle, uint8_t* src, uint32_t srcWidth,
                uint32_t srcHeight, uint32_t srcStride, uint32_t maxNumContours, uint32_t* numContours,
                uint32_t* holeFlag, uint32_t* numContourPoints, uint32_t** contourStartPoints, uint32_t* pointBuffer,
                uint32_t pointBufferSize, orxContourLinks* hierarchy, const orxContourHandle* contourHandle) {
  const FinderLengths lengths(src, srcWidth, srcHeight, srcStride, maxNumContours, hierarchy, pointBuffer,
                              pointBufferSize, contourHandle);
  const auto send = [&](const ContourOffsets& offsets) {
    return lengths.fit() && deliver(domainHandle, [&](uint64_t live) {
             // holeFlag is one more array with an entry per contour. Its length comes from its own
             // pointer, separately from that of numContourPoints.
             return remote(live, src, lengths.src, srcWidth, srcHeight, srcStride, maxNumContours, numContours,
                           lengthOf(numContours, 1), holeFlag, lengthOf(holeFlag, lengths.perContour), numContourPoints,
                           lengthOf(numContourPoints, lengths.perContour), offsets.data(), offsets.length(),
                           pointBuffer, lengths.points, pointBufferSize, wordsOf(hierarchy), lengths.links,
                           wordsOf(contourHandle), lengths.handle);
           });
  };
  find<Slot>(stub, send, maxNumContours, numContours, pointBuffer, contourStartPoints, src, srcWidth, srcHeight,
             srcStride, maxNumContours, numContours, holeFlag, numContourPoints, contourStartPoints, pointBuffer,
             pointBufferSize, hierarchy, contourHandle);
}

}  // namespace

void orxFindContoursCcompu8Q_abstractionLayer(uint64_t domainHandle, uint8_t* src, uint32_t srcWidth,
                                              uint32_t srcHeight, uint32_t srcStride, uint32_t maxNumContours,
                                              uint32_t* numContours, uint32_t* holeFlag, uint32_t* numContourPoints,
                                              uint32_t** contourStartPoints, uint32_t* pointBuffer,
                                              uint32_t pointBufferSize, orxContourLinks* hierarchy,
                                              const orxContourHandle* contourHandle) {
  // Both nested finders take the same argument list, so a slot paired with the other finder's
  // remote function would still compile. The DSP and column 1 would then compute different things.
  // Change the name, the slot and the function together.
  findNested<slot::FindContoursCcompu8>("orxFindContoursCcompu8Q", orvixdsp_orxFindContoursCcompu8Q, domainHandle, src,
                                        srcWidth, srcHeight, srcStride, maxNumContours, numContours, holeFlag,
                                        numContourPoints, contourStartPoints, pointBuffer, pointBufferSize, hierarchy,
                                        contourHandle);
}

void orxFindContoursTreeu8Q_abstractionLayer(uint64_t domainHandle, uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                             uint32_t srcStride, uint32_t maxNumContours, uint32_t* numContours,
                                             uint32_t* holeFlag, uint32_t* numContourPoints,
                                             uint32_t** contourStartPoints, uint32_t* pointBuffer,
                                             uint32_t pointBufferSize, orxContourLinks* hierarchy,
                                             const orxContourHandle* contourHandle) {
  findNested<slot::FindContoursTreeu8>("orxFindContoursTreeu8Q", orvixdsp_orxFindContoursTreeu8Q, domainHandle, src,
                                       srcWidth, srcHeight, srcStride, maxNumContours, numContours, holeFlag,
                                       numContourPoints, contourStartPoints, pointBuffer, pointBufferSize, hierarchy,
                                       contourHandle);
}

namespace {

// The three drawers, which differ in their image and their colours. A planar image has three planes of `rowBytes`
// packed bytes per row, one after another.
template <class Slot, class Remote, class... Colors>
void draw(Remote remote, uint64_t domainHandle, Length rowBytes, Length planes, uint8_t* src, uint32_t srcWidth,
          uint32_t srcHeight, uint32_t srcStride, uint32_t numContours, const uint32_t* holeFlag,
          const uint32_t* numContourPoints, uint32_t* const* contourStartPoints, uint32_t pointBufferSize,
          const uint32_t* pointBuffer, const orxContourLinks* hierarchy, uint32_t reserved, int32_t outline,
          Colors... colors) {
  // The points sent are measured from the starts and counts, which a client that calls this without the entry point
  // may have placed outside the buffer.
  if (refusedByEntryOf<Slot>(src, srcWidth, srcHeight, srcStride, numContours, holeFlag, numContourPoints,
                             contourStartPoints, pointBufferSize, pointBuffer, hierarchy, reserved, outline,
                             colors...)) {
    // Refused arguments end the call here: they go neither to the DSP nor to column 1.
    return;
  }
  const ContourOffsets offsets(numContours);
  // Holds two values in turn: first the words that the contours reach in pointBuffer, then the
  // length that is sent.
  Length pointsLen = 0;
  // The order matters: measure writes into the offsets' memory and reads both arrays, so all three
  // must exist before it runs. It fails on a start that is null, lies before pointBuffer or is not
  // a whole number of words from it, and column 1 then does the work.
  if (offsets && numContourPoints && contourStartPoints &&
      offsets.measure(contourStartPoints, pointBuffer, numContourPoints, pointsLen)) {
    // The length of one plane times the number of planes. For an image 640 pixels wide, the
    // drawers pass 640 bytes and one plane, 1920 and one when interleaved, or 640 and three when
    // planar.
    const Length srcLen = lengthOf(src, imageLength(rowBytes, srcHeight, srcStride, 1) * planes);
    const Length holesLen = lengthOf(holeFlag, numContours), countsLen = lengthOf(numContourPoints, numContours);
    const Length linksLen = lengthOf(hierarchy, kLinkWords * numContours);
    // The length follows from what the contours use, not from pointBufferSize: one at offset 0
    // with 4 points and one at 8 with 3 points take 14 words.
    pointsLen = lengthOf(pointBuffer, pointsLen);
    const auto remoteCall = [&](uint64_t live) {
      // The colors are two values for the one-channel drawer and six for the others. The same pack
      // ends the entry check, the remote call and the fallback, so all three must agree on its
      // order.
      return remote(live, src, srcLen, srcWidth, srcHeight, srcStride, numContours, holeFlag, holesLen,
                    numContourPoints, countsLen, offsets.data(), offsets.length(), pointBufferSize, pointBuffer,
                    pointsLen, wordsOf(hierarchy), linksLen, reserved, outline, colors...);
    };
    // Returns only when the call was delivered. Lengths that cannot be sent, a failed call,
    // missing memory and a failed measure all end in the fallback below.
    if (sendable(srcLen, holesLen, countsLen, linksLen, pointsLen) && deliver(domainHandle, remoteCall)) return;
  }
  // Column 1 reads the caller's start pointers and does not depend on the offsets. Unlike find,
  // this function logs no line of its own when there was no memory for them.
  fallBack<Slot>(src, srcWidth, srcHeight, srcStride, numContours, holeFlag, numContourPoints, contourStartPoints,
                 pointBufferSize, pointBuffer, hierarchy, reserved, outline, colors...);
}

}  // namespace

void orxDrawContouru8Q_abstractionLayer(uint64_t domainHandle, uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                        uint32_t srcStride, uint32_t numContours, const uint32_t* holeFlag,
                                        const uint32_t* numContourPoints, uint32_t* const* contourStartPoints,
                                        uint32_t pointBufferSize, const uint32_t* pointBuffer,
                                        const orxContourLinks* hierarchy, uint32_t reserved, int32_t outline,
                                        uint8_t color, uint8_t holeColor) {
  // One byte per pixel in a single plane, so the bytes of a row equal the width.
  draw<slot::DrawContouru8>(orvixdsp_orxDrawContouru8Q, domainHandle, srcWidth, 1, src, srcWidth, srcHeight, srcStride,
                            numContours, holeFlag, numContourPoints, contourStartPoints, pointBufferSize, pointBuffer,
                            hierarchy, reserved, outline, color, holeColor);
}

void orxDrawContourInterleavedu8Q_abstractionLayer(uint64_t domainHandle, uint8_t* src, uint32_t srcWidth,
                                                   uint32_t srcHeight, uint32_t srcStride, uint32_t numContours,
                                                   const uint32_t* holeFlag, const uint32_t* numContourPoints,
                                                   uint32_t* const* contourStartPoints, uint32_t pointBufferSize,
                                                   const uint32_t* pointBuffer, const orxContourLinks* hierarchy,
                                                   uint32_t reserved, int32_t outline, uint8_t color1, uint8_t color2,
                                                   uint8_t color3, uint8_t holeColor1, uint8_t holeColor2,
                                                   uint8_t holeColor3) {
  // Three bytes per pixel in a single plane. The width becomes a Length before it is tripled, so
  // the product is formed in that type and not in uint32_t. The srcWidth passed after it stays in
  // pixels.
  draw<slot::DrawContourInterleavedu8>(orvixdsp_orxDrawContourInterleavedu8Q, domainHandle, 3 * Length{srcWidth}, 1,
                                       src, srcWidth, srcHeight, srcStride, numContours, holeFlag, numContourPoints,
                                       contourStartPoints, pointBufferSize, pointBuffer, hierarchy, reserved, outline,
                                       color1, color2, color3, holeColor1, holeColor2, holeColor3);
}

void orxDrawContourPlanaru8Q_abstractionLayer(uint64_t domainHandle, uint8_t* src, uint32_t srcWidth,
                                              uint32_t srcHeight, uint32_t srcStride, uint32_t numContours,
                                              const uint32_t* holeFlag, const uint32_t* numContourPoints,
                                              uint32_t* const* contourStartPoints, uint32_t pointBufferSize,
                                              const uint32_t* pointBuffer, const orxContourLinks* hierarchy,
                                              uint32_t reserved, int32_t outline, uint8_t color1, uint8_t color2,
                                              uint8_t color3, uint8_t holeColor1, uint8_t holeColor2,
                                              uint8_t holeColor3) {
  // Each plane has one byte per pixel, so a row is srcWidth bytes and the factor of 3 comes in as
  // the number of planes. The colors keep the interleaved drawer's order: three for contours, then
  // three for holes.
  draw<slot::DrawContourPlanaru8>(orvixdsp_orxDrawContourPlanaru8Q, domainHandle, srcWidth, 3, src, srcWidth, srcHeight,
                                  srcStride, numContours, holeFlag, numContourPoints, contourStartPoints,
                                  pointBufferSize, pointBuffer, hierarchy, reserved, outline, color1, color2, color3,
                                  holeColor1, holeColor2, holeColor3);
}

}  // namespace orx
