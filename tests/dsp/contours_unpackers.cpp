// The fake DSP's side of the contour finders and drawers, which exchange contour starts as offsets.
#include <algorithm>
#include <vector>

#include "catalogue/contours.h"
#include "dsp/contours.h"
#include "tests/dsp/contours_unpackers.h"
#include "tests/dsp/visit.h"

namespace orx {
namespace {

using Starts = std::vector<uint32_t*>;

// Also tells the count that a test wants told.
void toOffsets(uint32_t* found, const Starts& starts, const uint32_t* points, uint32_t* offsets) {
  // The loop stops at the smaller of the count found and the room for starts, so it neither reads
  // starts that do not exist nor writes past offsets, which has the same length. The subtraction
  // counts words, not bytes. The count is replaced after the loop, which needs the true one: with
  // room for 3 and a told count of 9, three offsets are written and 9 is reported. found is read
  // and written, so it must not be null.
  for (uint32_t i = 0; i < std::min<size_t>(*found, starts.size()); ++i)
    offsets[i] = static_cast<uint32_t>(starts[i] - points);
  *found = test::contourDsp.countToTell.value_or(*found);
}

// The reverse of toOffsets for the drawers: offsets 0, 2 and 10 become pointers to those words of
// the buffer that arrived. Offsets are taken as they are, without a check against the length of
// the buffer, and none of them turns into null. The const_cast is there because Starts holds
// pointers to writable words, while the drawers' buffer arrives as const.
Starts toStarts(uint32_t count, const uint32_t* offsets, const uint32_t* points) {
  Starts starts(count);
  for (uint32_t i = 0; i < count; ++i) starts[i] = const_cast<uint32_t*>(points) + offsets[i];
  return starts;
}

// Links travel as plain 32-bit words, four to a link, so 32 words are 8 links. The cast gives a
// view of the same memory and copies nothing, which is why links that a finder writes land
// directly in the array to be sent back.
orxContourLinks* linksOf(int32_t* words) { return reinterpret_cast<orxContourLinks*>(words); }
// For the drawers, which only read their links.
const orxContourLinks* linksOf(const int32_t* words) { return reinterpret_cast<const orxContourLinks*>(words); }
// The same kind of view for the handle, which travels as 16 words.
const orxContourHandle* handleOf(const int32_t* words) { return reinterpret_cast<const orxContourHandle*>(words); }

}  // namespace

// Stands in for the DSP's own function and keeps the order that the others follow: list the
// arguments, carry the arrays, begin, run the CPU function, turn its starts into offsets, end. The
// CPU function works directly on the arrays that came in, apart from the starts, which need a
// local array of pointers.
int32_t orvixdsp_orxFindContoursExternalu8Q(uint64_t domainHandle, uint8_t* src, uint32_t srcLen, uint32_t srcWidth,
                                            uint32_t srcHeight, uint32_t srcStride, uint32_t maxNumContours,
                                            uint32_t* numContours, uint32_t numContoursLen, uint32_t* numContourPoints,
                                            uint32_t numContourPointsLen, uint32_t* contourStartOffsets,
                                            uint32_t contourStartOffsetsLen, uint32_t* pointBuffer,
                                            uint32_t pointBufferLen, uint32_t pointBufferSize, int32_t* hierarchy,
                                            uint32_t hierarchyLen, const int32_t* contourHandle,
                                            uint32_t contourHandleLen) {
  // The list keeps the order of the parameters, and the tests find arguments by position in it: 19
  // here, with the offsets at 10 and their length at 11. A parameter that is added or moved shifts
  // those positions. The domain handle is passed separately and does not count.
  test::Visit visit(__func__, domainHandle,
                    {src, srcLen, srcWidth, srcHeight, srcStride, maxNumContours, numContours, numContoursLen,
                     numContourPoints, numContourPointsLen, contourStartOffsets, contourStartOffsetsLen, pointBuffer,
                     pointBufferLen, pointBufferSize, hierarchy, hierarchyLen, contourHandle, contourHandleLen});
  // All arrays are carried with their lengths before begin() is asked. pointBufferSize is not a
  // length of this kind: it is a plain number that tells the CPU function how much of the point
  // buffer it may use.
  visit.carry(src, srcLen);
  visit.carry(numContours, numContoursLen);
  visit.carry(numContourPoints, numContourPointsLen);
  visit.carry(contourStartOffsets, contourStartOffsetsLen);
  visit.carry(pointBuffer, pointBufferLen);
  visit.carry(hierarchy, hierarchyLen);
  visit.carry(contourHandle, contourHandleLen);
  // When begin() returns false the CPU function does not run, and the outputs stay as they were
  // before this block.
  if (visit.begin()) {
    // The finder writes pointers, which the 32-bit offsets array cannot hold, so they are
    // collected here first. There is one entry for each offset, null at first. The finder's own
    // limit is maxNumContours, so contourStartOffsetsLen must not be smaller; the tests see 8 for
    // both.
    Starts starts(contourStartOffsetsLen);
    orxFindContoursExternalu8C(src, srcWidth, srcHeight, srcStride, maxNumContours, numContours, numContourPoints,
                               starts.data(), pointBuffer, pointBufferSize, linksOf(hierarchy),
                               handleOf(contourHandle));
    // Has to follow the finder, because it reads the count and the starts that the finder wrote.
    toOffsets(numContours, starts, pointBuffer, contourStartOffsets);
  }
  // The status that the wrapper receives. A value other than 0 makes it repeat the work on the
  // CPU.
  return visit.end();
}

// As for the external finder, but without links, so two arguments fewer are listed: 17 in all, and
// the handle comes directly after pointBufferSize.
int32_t orvixdsp_orxFindContoursListu8Q(uint64_t domainHandle, uint8_t* src, uint32_t srcLen, uint32_t srcWidth,
                                        uint32_t srcHeight, uint32_t srcStride, uint32_t maxNumContours,
                                        uint32_t* numContours, uint32_t numContoursLen, uint32_t* numContourPoints,
                                        uint32_t numContourPointsLen, uint32_t* contourStartOffsets,
                                        uint32_t contourStartOffsetsLen, uint32_t* pointBuffer, uint32_t pointBufferLen,
                                        uint32_t pointBufferSize, const int32_t* contourHandle,
                                        uint32_t contourHandleLen) {
  test::Visit visit(__func__, domainHandle,
                    {src, srcLen, srcWidth, srcHeight, srcStride, maxNumContours, numContours, numContoursLen,
                     numContourPoints, numContourPointsLen, contourStartOffsets, contourStartOffsetsLen, pointBuffer,
                     pointBufferLen, pointBufferSize, contourHandle, contourHandleLen});
  visit.carry(src, srcLen);
  visit.carry(numContours, numContoursLen);
  visit.carry(numContourPoints, numContourPointsLen);
  visit.carry(contourStartOffsets, contourStartOffsetsLen);
  visit.carry(pointBuffer, pointBufferLen);
  visit.carry(contourHandle, contourHandleLen);
  if (visit.begin()) {
    // Sized by the offsets' length, which is also the bound that toOffsets applies.
    Starts starts(contourStartOffsetsLen);
    orxFindContoursListu8C(src, srcWidth, srcHeight, srcStride, maxNumContours, numContours, numContourPoints,
                           starts.data(), pointBuffer, pointBufferSize, handleOf(contourHandle));
    toOffsets(numContours, starts, pointBuffer, contourStartOffsets);
  }
  return visit.end();
}

namespace {

using NestedFinder = decltype(&orxFindContoursCcompu8C);

// The common body of the two finders that also report holes. The caller passes its name, since
// __func__ in here would name this helper and not the function that the DSP was asked for. The
// finder is passed as a pointer, and everything else goes through unchanged. Compared with the
// external finder, the hole flags and their length come in before the point counts, so the offsets
// move from position 10 to 12.
int32_t findNested(const char* function, NestedFinder finder, uint64_t domainHandle, uint8_t* src, uint32_t srcLen,
                   uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint32_t maxNumContours,
                   uint32_t* numContours, uint32_t numContoursLen, uint32_t* holeFlag, uint32_t holeFlagLen,
                   uint32_t* numContourPoints, uint32_t numContourPointsLen, uint32_t* contourStartOffsets,
                   uint32_t contourStartOffsetsLen, uint32_t* pointBuffer, uint32_t pointBufferLen,
                   uint32_t pointBufferSize, int32_t* hierarchy, uint32_t hierarchyLen, const int32_t* contourHandle,
                   uint32_t contourHandleLen) {
  // 21 arguments, in the order of the parameters that follow domainHandle.
  test::Visit visit(function, domainHandle,
                    {src,
                     srcLen,
                     srcWidth,
                     srcHeight,
                     srcStride,
                     maxNumContours,
                     numContours,
                     numContoursLen,
                     holeFlag,
                     holeFlagLen,
                     numContourPoints,
                     numContourPointsLen,
                     contourStartOffsets,
                     contourStartOffsetsLen,
                     pointBuffer,
                     pointBufferLen,
                     pointBufferSize,
                     hierarchy,
                     hierarchyLen,
                     contourHandle,
                     contourHandleLen});
  visit.carry(src, srcLen);
  visit.carry(numContours, numContoursLen);
  // The hole flags may be absent, in which case they arrive as null with length 0.
  visit.carry(holeFlag, holeFlagLen);
  visit.carry(numContourPoints, numContourPointsLen);
  visit.carry(contourStartOffsets, contourStartOffsetsLen);
  visit.carry(pointBuffer, pointBufferLen);
  visit.carry(hierarchy, hierarchyLen);
  visit.carry(contourHandle, contourHandleLen);
  if (visit.begin()) {
    Starts starts(contourStartOffsetsLen);
    // holeFlag and the links are written in place; the starts alone take the detour through the
    // local array.
    finder(src, srcWidth, srcHeight, srcStride, maxNumContours, numContours, holeFlag, numContourPoints, starts.data(),
           pointBuffer, pointBufferSize, linksOf(hierarchy), handleOf(contourHandle));
    // From here numContours may hold the count that a test wants told, so nothing after this line
    // may rely on it as the number found.
    toOffsets(numContours, starts, pointBuffer, contourStartOffsets);
  }
  return visit.end();
}

}  // namespace

int32_t orvixdsp_orxFindContoursCcompu8Q(uint64_t domainHandle, uint8_t* src, uint32_t srcLen, uint32_t srcWidth,
                                         uint32_t srcHeight, uint32_t srcStride, uint32_t maxNumContours,
                                         uint32_t* numContours, uint32_t numContoursLen, uint32_t* holeFlag,
                                         uint32_t holeFlagLen, uint32_t* numContourPoints, uint32_t numContourPointsLen,
                                         uint32_t* contourStartOffsets, uint32_t contourStartOffsetsLen,
                                         uint32_t* pointBuffer, uint32_t pointBufferLen, uint32_t pointBufferSize,
                                         int32_t* hierarchy, uint32_t hierarchyLen, const int32_t* contourHandle,
                                         uint32_t contourHandleLen) {
  // __func__ is taken here so that the visit is recorded under this function's name.
  return findNested(__func__, orxFindContoursCcompu8C, domainHandle, src, srcLen, srcWidth, srcHeight, srcStride,
                    maxNumContours, numContours, numContoursLen, holeFlag, holeFlagLen, numContourPoints,
                    numContourPointsLen, contourStartOffsets, contourStartOffsetsLen, pointBuffer, pointBufferLen,
                    pointBufferSize, hierarchy, hierarchyLen, contourHandle, contourHandleLen);
}

int32_t orvixdsp_orxFindContoursTreeu8Q(uint64_t domainHandle, uint8_t* src, uint32_t srcLen, uint32_t srcWidth,
                                        uint32_t srcHeight, uint32_t srcStride, uint32_t maxNumContours,
                                        uint32_t* numContours, uint32_t numContoursLen, uint32_t* holeFlag,
                                        uint32_t holeFlagLen, uint32_t* numContourPoints, uint32_t numContourPointsLen,
                                        uint32_t* contourStartOffsets, uint32_t contourStartOffsetsLen,
                                        uint32_t* pointBuffer, uint32_t pointBufferLen, uint32_t pointBufferSize,
                                        int32_t* hierarchy, uint32_t hierarchyLen, const int32_t* contourHandle,
                                        uint32_t contourHandleLen) {
  // Differs from the function above in its name and its finder alone; the two argument lists must
  // stay in step with findNested.
  return findNested(__func__, orxFindContoursTreeu8C, domainHandle, src, srcLen, srcWidth, srcHeight, srcStride,
                    maxNumContours, numContours, numContoursLen, holeFlag, holeFlagLen, numContourPoints,
                    numContourPointsLen, contourStartOffsets, contourStartOffsetsLen, pointBuffer, pointBufferLen,
                    pointBufferSize, hierarchy, hierarchyLen, contourHandle, contourHandleLen);
}

namespace {

// The drawers' arguments up to the colours, which differ.
template <class Drawer, class... Colors>
int32_t draw(const char* function, Drawer drawer, uint64_t domainHandle, uint8_t* src, uint32_t srcLen,
             uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint32_t numContours, const uint32_t* holeFlag,
             uint32_t holeFlagLen, const uint32_t* numContourPoints, uint32_t numContourPointsLen,
             const uint32_t* contourStartOffsets, uint32_t contourStartOffsetsLen, uint32_t pointBufferSize,
             const uint32_t* pointBuffer, uint32_t pointBufferLen, const int32_t* hierarchy, uint32_t hierarchyLen,
             uint32_t reserved, int32_t outline, Colors... colors) {
  // The colours close the list, in the order in which they were passed: 19 common arguments and 2
  // colours make 21 for one channel, and 6 colours make 25 for three. Because the pack expands at
  // the end, the positions before it are the same for all the drawers, with the offsets at 10 and
  // the points' length at 14.
  test::Visit visit(function, domainHandle,
                    {src,
                     srcLen,
                     srcWidth,
                     srcHeight,
                     srcStride,
                     numContours,
                     holeFlag,
                     holeFlagLen,
                     numContourPoints,
                     numContourPointsLen,
                     contourStartOffsets,
                     contourStartOffsetsLen,
                     pointBufferSize,
                     pointBuffer,
                     pointBufferLen,
                     hierarchy,
                     hierarchyLen,
                     reserved,
                     outline,
                     colors...});
  // The point buffer is carried with pointBufferLen, the words that the contours take, while
  // pointBufferSize goes to the drawer as the size that the caller described. In the tests both
  // are 16, although the vector behind them has 40 words. With no contours the arrays come with
  // length 0.
  visit.carry(src, srcLen);
  visit.carry(holeFlag, holeFlagLen);
  visit.carry(numContourPoints, numContourPointsLen);
  visit.carry(contourStartOffsets, contourStartOffsetsLen);
  visit.carry(pointBuffer, pointBufferLen);
  visit.carry(hierarchy, hierarchyLen);
  if (visit.begin()) {
    // Keeps the offsets as they arrived, before they become pointers, for a test to compare. Each
    // draw that gets this far replaces those of the one before.
    test::contourDsp.offsets.assign(contourStartOffsets, contourStartOffsets + contourStartOffsetsLen);
    // There are as many starts as offsets, while the drawer goes by numContours, so the two must
    // agree. The wrapper sends 3 for both when there are three contours.
    const Starts starts = toStarts(contourStartOffsetsLen, contourStartOffsets, pointBuffer);
    // The starts point into the same pointBuffer that is passed beside them, so the drawer can
    // measure them against its beginning and pointBufferSize. The const overload of linksOf is
    // chosen here, as hierarchy is const.
    drawer(src, srcWidth, srcHeight, srcStride, numContours, holeFlag, numContourPoints, starts.data(), pointBufferSize,
           pointBuffer, linksOf(hierarchy), reserved, outline, colors...);
  }
  // Reached whether or not the drawer ran, so a visit that was declined also has its status
  // returned.
  return visit.end();
}

}  // namespace

int32_t orvixdsp_orxDrawContouru8Q(uint64_t domainHandle, uint8_t* src, uint32_t srcLen, uint32_t srcWidth,
                                   uint32_t srcHeight, uint32_t srcStride, uint32_t numContours,
                                   const uint32_t* holeFlag, uint32_t holeFlagLen, const uint32_t* numContourPoints,
                                   uint32_t numContourPointsLen, const uint32_t* contourStartOffsets,
                                   uint32_t contourStartOffsetsLen, uint32_t pointBufferSize,
                                   const uint32_t* pointBuffer, uint32_t pointBufferLen, const int32_t* hierarchy,
                                   uint32_t hierarchyLen, uint32_t reserved, int32_t outline, uint8_t color,
                                   uint8_t holeColor) {
  // Two colours, for contours and for holes. The compiler deduces the pack from them, and they
  // reach the drawer as uint8_t again.
  return draw(__func__, orxDrawContouru8C, domainHandle, src, srcLen, srcWidth, srcHeight, srcStride, numContours,
              holeFlag, holeFlagLen, numContourPoints, numContourPointsLen, contourStartOffsets, contourStartOffsetsLen,
              pointBufferSize, pointBuffer, pointBufferLen, hierarchy, hierarchyLen, reserved, outline, color,
              holeColor);
}

int32_t orvixdsp_orxDrawContourInterleavedu8Q(
    uint64_t domainHandle, uint8_t* src, uint32_t srcLen, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
    uint32_t numContours, const uint32_t* holeFlag, uint32_t holeFlagLen, const uint32_t* numContourPoints,
    uint32_t numContourPointsLen, const uint32_t* contourStartOffsets, uint32_t contourStartOffsetsLen,
    uint32_t pointBufferSize, const uint32_t* pointBuffer, uint32_t pointBufferLen, const int32_t* hierarchy,
    uint32_t hierarchyLen, uint32_t reserved, int32_t outline, uint8_t color1, uint8_t color2, uint8_t color3,
    uint8_t holeColor1, uint8_t holeColor2, uint8_t holeColor3) {
  // Six colours: three for contours, then three for holes, the order in which the drawer takes
  // them. The pixels hold three bytes, so srcLen covers rows three times as long as the width: 720
  // bytes for a packed image of 20 x 12.
  return draw(__func__, orxDrawContourInterleavedu8C, domainHandle, src, srcLen, srcWidth, srcHeight, srcStride,
              numContours, holeFlag, holeFlagLen, numContourPoints, numContourPointsLen, contourStartOffsets,
              contourStartOffsetsLen, pointBufferSize, pointBuffer, pointBufferLen, hierarchy, hierarchyLen, reserved,
              outline, color1, color2, color3, holeColor1, holeColor2, holeColor3);
}

int32_t orvixdsp_orxDrawContourPlanaru8Q(uint64_t domainHandle, uint8_t* src, uint32_t srcLen, uint32_t srcWidth,
                                         uint32_t srcHeight, uint32_t srcStride, uint32_t numContours,
                                         const uint32_t* holeFlag, uint32_t holeFlagLen,
                                         const uint32_t* numContourPoints, uint32_t numContourPointsLen,
                                         const uint32_t* contourStartOffsets, uint32_t contourStartOffsetsLen,
                                         uint32_t pointBufferSize, const uint32_t* pointBuffer, uint32_t pointBufferLen,
                                         const int32_t* hierarchy, uint32_t hierarchyLen, uint32_t reserved,
                                         int32_t outline, uint8_t color1, uint8_t color2, uint8_t color3,
                                         uint8_t holeColor1, uint8_t holeColor2, uint8_t holeColor3) {
  // The same six colours for an image of three planes. srcLen covers all three together, 3 * 240 =
  // 720 bytes for 20 x 12, and src is the one pointer that travels for them.
  return draw(__func__, orxDrawContourPlanaru8C, domainHandle, src, srcLen, srcWidth, srcHeight, srcStride, numContours,
              holeFlag, holeFlagLen, numContourPoints, numContourPointsLen, contourStartOffsets, contourStartOffsetsLen,
              pointBufferSize, pointBuffer, pointBufferLen, hierarchy, hierarchyLen, reserved, outline, color1, color2,
              color3, holeColor1, holeColor2, holeColor3);
}

}  // namespace orx
