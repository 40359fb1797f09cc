/*
 * Finds, draws and filters contours in 8-bit images by checking the arguments and forwarding them
 * to the slot of each entry point. A handle from orxFindContoursAllocate is passed to the finders
 * and finally to orxFindContoursDelete. The finders take buffers for point counts, start pointers
 * and the points themselves, and the drawing functions take the same kind of data back. In
 * between, the start pointers must keep pointing into the point buffer, because drawing requires
 * that. Apart from the handle, whatever links one call to the next lives in the caller's buffers.
 */
#include "catalogue/contours.h"

#include "dispatch/call.h"
#include "support/selection.h"

using namespace orx;

namespace {

// Every contour's points lie in the point buffer. A null start marks a contour without points, which is skipped.
constexpr const char* kPointsInsideText =
    "!contourStartPoints[i] || (contourStartPoints[i] >= pointBuffer && "
    "contourStartPoints[i] + 2 * numContourPoints[i] <= pointBuffer + pointBufferSize)";
// Reads both arrays up to numContours, so they have to be known non-null before it runs. With no
// contours it returns true without reading either.
bool pointsInside(uint32_t numContours, const uint32_t* numContourPoints, uint32_t* const* contourStartPoints,
                  const uint32_t* pointBuffer, uint32_t pointBufferSize) {
  // Stops at the first contour that lies outside, so the result doesn't tell which one it was.
  for (uint32_t i = 0; i < numContours; ++i) {
    // A point takes two uint32_t values, and the size of the buffer is counted in such values too.
    // In a buffer of 20, a contour of 7 points starting at offset 4 ends at 18 and fits; starting
    // at offset 8 it would end at 22 and fail. Doubling in 64 bits matters: 2147483648 points
    // would wrap to a length of 0 in 32 bits.
    if (contourStartPoints[i] && !pointerSpanInside<uint32_t>(contourStartPoints[i], 2 * uint64_t{numContourPoints[i]},
                                                              pointBuffer, pointBufferSize))
      return false;
  }
  return true;
}

// The two finders whose labels number the contours.
template <class Slot>
void findNested(const char* entry, uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                uint32_t maxNumContours, uint32_t* numContours, uint32_t* holeFlag, uint32_t* numContourPoints,
                uint32_t** contourStartPoints, uint32_t* pointBuffer, uint32_t pointBufferSize,
                orxContourLinks* hierarchy, const orxContourHandle* contourHandle) {
  // Comes before everything that uses srcStride, so the requirement and the final call see the
  // adjusted value rather than the one passed in.
  defaultStride(srcStride, srcWidth);
  Call<Slot> call(entry);
  call.dspNeeds(srcWidth * srcHeight >= kDspMinPixelsU8);
  call.trace();
  // The text is a separate copy of the condition, so a change to one needs the same change in the
  // other. Beyond the pointers and sizes, these two finders limit maxNumContours: 126 is accepted
  // and 127 is not. The other two finders have no such limit.
  ORX_REQUIRE_AS(
      "src && numContours && holeFlag && numContourPoints && contourStartPoints && pointBuffer && hierarchy && "
      "contourHandle && srcWidth && srcHeight && srcStride >= srcWidth && maxNumContours <= 126",
      src && numContours && holeFlag && numContourPoints && contourStartPoints && pointBuffer && hierarchy &&
          contourHandle && srcWidth && srcHeight && srcStride >= srcWidth && maxNumContours <= 126);
  call(src, srcWidth, srcHeight, srcStride, maxNumContours, numContours, holeFlag, numContourPoints, contourStartPoints,
       pointBuffer, pointBufferSize, hierarchy, contourHandle);
}

// kPixelBytes is the number of bytes a pixel takes within one row, not the number of colour
// values. The colours form a pack, so one body serves both the entry point with two values and
// those with six, and passes them on last and in order.
template <class Slot, uint32_t kPixelBytes, class... Colors>
void draw(const char* entry, uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
          uint32_t numContours, const uint32_t* holeFlag, const uint32_t* numContourPoints,
          uint32_t* const* contourStartPoints, uint32_t pointBufferSize, const uint32_t* pointBuffer,
          const orxContourLinks* hierarchy, uint32_t reserved, int32_t outline, Colors... colors) {
  // For three interleaved bytes and a width of 640 this is 1920, which then serves both as the
  // default stride and as the least stride allowed.
  const uint64_t row = rowBytes<uint8_t>(srcWidth, kPixelBytes);
  defaultStride(srcStride, row);
  Call<Slot> call(entry);
  // The accelerated path has stricter wishes than the requirement below: a stride of 644 may be
  // valid but isn't a multiple of 8, while 648 is. Both the image and the point buffer have to
  // start on a 16-byte boundary.
  call.acceleratorNeeds(srcStride >= srcWidth && srcStride % 8 == 0 && aligned<16>(src, pointBuffer));
  call.trace();
  // The text follows kPixelBytes so that it shows the stride rule in the caller's terms. The
  // condition also asks for a hierarchy unless numContours is 0, which neither text mentions.
  // holeFlag isn't part of it and is passed on as given.
  ORX_REQUIRE_AS(
      kPixelBytes == 3 ? "src && numContourPoints && contourStartPoints && pointBuffer && srcStride >= srcWidth*3"
                       : "src && numContourPoints && contourStartPoints && pointBuffer && srcStride >= srcWidth",
      src && numContourPoints && contourStartPoints && pointBuffer && srcStride >= row && (hierarchy || !numContours));
  // Has to follow the requirement above, since pointsInside dereferences the arrays that are
  // tested for null there.
  ORX_REQUIRE_AS(kPointsInsideText,
                 pointsInside(numContours, numContourPoints, contourStartPoints, pointBuffer, pointBufferSize));
  call(src, srcWidth, srcHeight, srcStride, numContours, holeFlag, numContourPoints, contourStartPoints,
       pointBufferSize, pointBuffer, hierarchy, reserved, outline, colors...);
}

}  // namespace

// Passes srcStride on without defaultStride and returns the slot's result untested, so callers
// have to check the handle themselves.
orxContourHandle* orxFindContoursAllocate(uint32_t srcStride) {
  Call<slot::FindContoursAllocate> call(__func__);
  call.trace();
  return call(srcStride);
}

// A null handle violates the requirement, unlike free, which accepts one.
void orxFindContoursDelete(orxContourHandle* contourHandle) {
  Call<slot::FindContoursDelete> call(__func__);
  call.trace();
  ORX_REQUIRE(contourHandle);
  call(contourHandle);
}

// Has a hierarchy but no holeFlag parameter, so it can't share findNested.
void orxFindContoursExternalu8(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                               uint32_t maxNumContours, uint32_t* numContours, uint32_t* numContourPoints,
                               uint32_t** contourStartPoints, uint32_t* pointBuffer, uint32_t pointBufferSize,
                               orxContourLinks* hierarchy, const orxContourHandle* contourHandle) {
  defaultStride(srcStride, srcWidth);
  Call<slot::FindContoursExternalu8> call(__func__);
  call.dspNeeds(srcWidth * srcHeight >= kDspMinPixelsU8 - 1);
  call.trace();
  ORX_REQUIRE_AS(
      "src && numContours && numContourPoints && contourStartPoints && pointBuffer && hierarchy && contourHandle && "
      "srcWidth && srcHeight && (srcStride >= srcWidth)",
      src && numContours && numContourPoints && contourStartPoints && pointBuffer && hierarchy && contourHandle &&
          srcWidth && srcHeight && srcStride >= srcWidth);
  call(src, srcWidth, srcHeight, srcStride, maxNumContours, numContours, numContourPoints, contourStartPoints,
       pointBuffer, pointBufferSize, hierarchy, contourHandle);
}

// The only finder without a hierarchy: the contours come back as a flat list. src isn't const in
// any of the finders, so a caller who still needs the image should keep a copy.
void orxFindContoursListu8(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                           uint32_t maxNumContours, uint32_t* numContours, uint32_t* numContourPoints,
                           uint32_t** contourStartPoints, uint32_t* pointBuffer, uint32_t pointBufferSize,
                           const orxContourHandle* contourHandle) {
  defaultStride(srcStride, srcWidth);
  Call<slot::FindContoursListu8> call(__func__);
  call.dspNeeds(srcWidth * srcHeight >= kDspMinPixelsU8);
  call.trace();
  ORX_REQUIRE_AS(
      "src && numContours && numContourPoints && contourStartPoints && pointBuffer && contourHandle && srcWidth && "
      "srcHeight && (srcStride >= srcWidth)",
      src && numContours && numContourPoints && contourStartPoints && pointBuffer && contourHandle && srcWidth &&
          srcHeight && srcStride >= srcWidth);
  call(src, srcWidth, srcHeight, srcStride, maxNumContours, numContours, numContourPoints, contourStartPoints,
       pointBuffer, pointBufferSize, contourHandle);
}

// Differs from the tree variant only in its slot; checks and limits are shared through findNested.
void orxFindContoursCcompu8(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                            uint32_t maxNumContours, uint32_t* numContours, uint32_t* holeFlag,
                            uint32_t* numContourPoints, uint32_t** contourStartPoints, uint32_t* pointBuffer,
                            uint32_t pointBufferSize, orxContourLinks* hierarchy,
                            const orxContourHandle* contourHandle) {
  findNested<slot::FindContoursCcompu8>(__func__, src, srcWidth, srcHeight, srcStride, maxNumContours, numContours,
                                        holeFlag, numContourPoints, contourStartPoints, pointBuffer, pointBufferSize,
                                        hierarchy, contourHandle);
}

void orxFindContoursTreeu8(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                           uint32_t maxNumContours, uint32_t* numContours, uint32_t* holeFlag,
                           uint32_t* numContourPoints, uint32_t** contourStartPoints, uint32_t* pointBuffer,
                           uint32_t pointBufferSize, orxContourLinks* hierarchy,
                           const orxContourHandle* contourHandle) {
  findNested<slot::FindContoursTreeu8>(__func__, src, srcWidth, srcHeight, srcStride, maxNumContours, numContours,
                                       holeFlag, numContourPoints, contourStartPoints, pointBuffer, pointBufferSize,
                                       hierarchy, contourHandle);
}

// Colour and hole colour are one byte each, matching the single byte per pixel.
void orxDrawContouru8(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint32_t numContours,
                      const uint32_t* holeFlag, const uint32_t* numContourPoints, uint32_t* const* contourStartPoints,
                      uint32_t pointBufferSize, const uint32_t* pointBuffer, const orxContourLinks* hierarchy,
                      uint32_t reserved, int32_t outline, uint8_t color, uint8_t holeColor) {
  draw<slot::DrawContouru8, 1>(__func__, src, srcWidth, srcHeight, srcStride, numContours, holeFlag, numContourPoints,
                               contourStartPoints, pointBufferSize, pointBuffer, hierarchy, reserved, outline, color,
                               holeColor);
}

// The colours keep the order of the parameters: three for the contour, then three for holes. The
// stride must cover three bytes per pixel.
void orxDrawContourInterleavedu8(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 uint32_t numContours, const uint32_t* holeFlag, const uint32_t* numContourPoints,
                                 uint32_t* const* contourStartPoints, uint32_t pointBufferSize,
                                 const uint32_t* pointBuffer, const orxContourLinks* hierarchy, uint32_t reserved,
                                 int32_t outline, uint8_t color1, uint8_t color2, uint8_t color3, uint8_t holeColor1,
                                 uint8_t holeColor2, uint8_t holeColor3) {
  draw<slot::DrawContourInterleavedu8, 3>(__func__, src, srcWidth, srcHeight, srcStride, numContours, holeFlag,
                                          numContourPoints, contourStartPoints, pointBufferSize, pointBuffer, hierarchy,
                                          reserved, outline, color1, color2, color3, holeColor1, holeColor2,
                                          holeColor3);
}

// Takes six colour values yet uses a pixel size of 1, because a row of a plane holds one byte per
// pixel; the least stride is srcWidth, not three times that.
void orxDrawContourPlanaru8(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                            uint32_t numContours, const uint32_t* holeFlag, const uint32_t* numContourPoints,
                            uint32_t* const* contourStartPoints, uint32_t pointBufferSize, const uint32_t* pointBuffer,
                            const orxContourLinks* hierarchy, uint32_t reserved, int32_t outline, uint8_t color1,
                            uint8_t color2, uint8_t color3, uint8_t holeColor1, uint8_t holeColor2,
                            uint8_t holeColor3) {
  draw<slot::DrawContourPlanaru8, 1>(__func__, src, srcWidth, srcHeight, srcStride, numContours, holeFlag,
                                     numContourPoints, contourStartPoints, pointBufferSize, pointBuffer, hierarchy,
                                     reserved, outline, color1, color2, color3, holeColor1, holeColor2, holeColor3);
}

// Doesn't call defaultStride, so a stride of 0 violates the requirement here. minNumContourPoints
// and reserved are passed on unchecked.
void orxSegmentFGMasku8(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint32_t reserved,
                        uint32_t minNumContourPoints) {
  Call<slot::SegmentFGMasku8> call(__func__);
  call.trace();
  ORX_REQUIRE(src && srcWidth && srcHeight && srcStride && (srcStride >=srcWidth));
  call(src, srcWidth, srcHeight, srcStride, reserved, minNumContourPoints);
}
