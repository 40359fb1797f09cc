// Border following. A raster scan finds where each border starts; tracing it writes labels into the image, which keep
// the scan from starting it again and tell which border a later one lies in.
#include <array>
#include <cstdlib>

#include "catalogue/contours.h"
#include "cpu/contours/binarise.h"
#include "support/log.h"

namespace orx {
namespace {

// Directions count counter-clockwise from the east.
constexpr int kEast = 0, kWest = 4;
// Rows grow downwards, so direction 2, the step (0, -1), goes up. Adding 4 to a direction reverses
// it, and subtracting 1 turns it clockwise.
constexpr int8_t kColumnSteps[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int8_t kRowSteps[8] = {0, -1, -1, -1, 0, 1, 1, 1};

// Twice over, so that a search can run past direction 7.
std::array<Index, 16> neighbourOffsets(Index stride) {
  std::array<Index, 16> offsets;
  // With a stride of 100, direction 1 gives -100 + 1 = -99, the pixel above and to the right, and
  // so does entry 9.
  for (int i = 0; i < 16; ++i) offsets[i] = kRowSteps[i % 8] * stride + kColumnSteps[i % 8];
  return offsets;
}

// Pixels are 0, 1 or a label from 2 up. A label is negated where the border has background to its east.
constexpr int kFirstLabel = 2;

// kExternal follows outermost borders only, in one flat chain. kList follows every border but
// links none. kTwoLevels puts holes under their objects and every object at the top, while kTree
// keeps the full nesting.
enum class Mode { kExternal, kList, kTwoLevels, kTree };

// The arrays run in parallel, one entry per border, except `points`, which holds the x, y pairs of
// all borders back to back. holeFlags is touched only in the nested modes, and links in all but
// kList, so they may be null elsewhere.
struct Outputs {
  uint32_t capacity;
  uint32_t* holeFlags;
  uint32_t* pointCounts;
  uint32_t** starts;
  uint32_t* points;
  uint32_t pointCapacity;  // In values.
  orxContourLinks* links;
};

template <Mode kMode>
class Finder {
  static constexpr bool kNested = kMode == Mode::kTwoLevels || kMode == Mode::kTree;

 public:
  // The offsets are those of the image's own stride, so a handle made for another cannot lead out of the image.
  Finder(Image<uint8_t> image, const Outputs& outputs)
      : image_(reinterpret_cast<int8_t*>(image.data), image.width, image.height, image.stride),
        offsets_(neighbourOffsets(image.stride)),
        out_(outputs) {}

  // The outermost rows start no border. Tracing reads all eight neighbours without a bounds check,
  // so the image's frame must already be 0. When a capacity stops the scan, the borders completed
  // so far still count.
  uint32_t run() {
    for (Index y = 1; y < image_.height - 1 && scanRow(y);) ++y;
    return count_;
  }

 private:
  // False when a capacity is reached.
  bool scanRow(Index y) {
    const int8_t* const row = image_.row(y);
    int8_t previous = 0;
    int8_t lastMet = 0;  // The last label of the row; for the outermost borders, its last object pixel.
    // `previous` is read again after the step, so it picks up a label that tracing has just
    // written. A lone pixel has become negative by then, and the 0 after it does not start a hole.
    for (Index x = 1; x < image_.width; previous = row[x++]) {
      if (row[x] == previous) continue;
      // In kExternal a positive lastMet means that the scan is still inside an object's outer
      // border, so a new object there lies in a hole and is passed over. A negative one means that
      // the border has been left.
      const bool outer = previous == 0 && row[x] == 1 && (kMode != Mode::kExternal || lastMet <= 0);
      // A positive pixel before background has not yet been traced with that background to its
      // east. One that has is negative and fails this test.
      const bool hole = previous > 0 && row[x] == 0 && kMode != Mode::kExternal;
      if (outer || hole) {
        if (hole && previous >= kFirstLabel) lastMet = previous;
        // A hole's border runs through the object pixel before the gap, hence x - 1 for a hole and
        // x for an outer border.
        if (!addBorder(x - hole, y, hole, lastMet)) return false;
        lastMet = row[x - hole];
      } else if (row[x] != 0 && (row[x] != 1 || kMode == Mode::kExternal)) {
        lastMet = row[x];
      }
    }
    return true;
  }

  bool addBorder(Index x, Index y, bool hole, int8_t lastMet) {
    // This comes before tracing, so a border without an entry leaves no labels in the image.
    if (count_ == out_.capacity) return false;
    const uint64_t begin = used_;
    // In the nested modes border n gets label n + 2, from which parentOf recovers its index;
    // otherwise all borders share label 2. If the points run out midway, the border stays
    // uncounted, though some of its points and labels are already written.
    if (!trace(x, y, hole ? kEast : kWest, kFirstLabel + (kNested ? count_ : 0))) return false;
    out_.starts[count_] = out_.points + begin;
    out_.pointCounts[count_] = (used_ - begin) / 2;
    if constexpr (kNested) {
      out_.holeFlags[count_] = hole;
      linkUnder(parentOf(hole, lastMet));
    } else if constexpr (kMode == Mode::kExternal) {
      linkAfter(static_cast<int32_t>(count_) - 1, -1);
    }
    ++count_;
    return true;
  }

  // A border of the other kind than the last one met lies inside that; one of the same kind lies beside it.
  int32_t parentOf(bool hole, int8_t lastMet) const {
    // The sign only marks background to the east, so it is dropped. Label -3 gives border 1, and
    // 0, when the row has met no border yet, gives -2 and thus no parent.
    const int32_t met = std::abs(lastMet) - kFirstLabel;
    if (met < 0 || (kMode == Mode::kTwoLevels && !hole)) return -1;
    // Take a ring, border 0, with its hole, border 1, and a dot inside. In kTree the dot last met
    // the hole, which is of the other kind, so its parent is 1. A second hole met after the first
    // shares the first one's parent, 0.
    return out_.holeFlags[met] != hole ? met : out_.links[met].parent;
  }

  void linkUnder(int32_t parent) {
    // The first border found is always an outer one without a parent, so the top-level chain
    // starts at entry 0. The walk to its end keeps siblings in the order of discovery, at a cost
    // that grows with their number.
    int32_t last = parent >= 0 ? out_.links[parent].firstChild : count_ > 0 ? 0 : -1;
    while (last >= 0 && out_.links[last].next >= 0) last = out_.links[last].next;
    linkAfter(last, parent);
  }

  // Must run before count_ is raised, since it fills the entry of the border being added. Only a
  // first child is entered in its parent; later ones are reached through their siblings.
  void linkAfter(int32_t previous, int32_t parent) {
    out_.links[count_] = {-1, previous, -1, parent};
    if (previous >= 0) {
      out_.links[previous].next = count_;
    } else if (parent >= 0) {
      out_.links[parent].firstChild = count_;
    }
  }

  // Follows the border through (x, y), which has background in `direction`.
  bool trace(Index x, Index y, int direction, int8_t label) {
    // The search goes clockwise from the background side to the first object pixel, which is the
    // one the trace will come back from at the end. Finding none means a lone pixel, stored as a
    // single point.
    int8_t* const start = &image_(x, y);
    int back = direction;
    do back = (back + 7) % 8;
    while (back != direction && start[offsets_[back]] == 0);
    if (back == direction) {
      *start = -label;
      return store(x, y);
    }

    const int8_t* const last = start + offsets_[back];
    for (int8_t* pixel = start;;) {
      // The search now turns counter-clockwise from just past the pixel it came from. That pixel
      // is not 0, so the search ends at back + 8 at the latest, which is at most 15 and within the
      // doubled table.
      int ahead = back + 1;
      while (pixel[offsets_[ahead]] == 0) ++ahead;
      // Entry 8 is the east again, so going beyond it proves that the east is background. The
      // negated label then replaces even another border's label, while a positive one is written
      // only over an unlabelled 1.
      if (ahead > 8) {
        *pixel = -label;  // The search passed the east.
      } else if (*pixel == 1) {
        *pixel = label;
      }
      if (!store(x, y)) return false;
      // Being back at the start is not enough, because a border passes the same pixel more than
      // once where the object is one pixel thin. The trace is complete only when it is about to
      // enter the start from `last`.
      if (pixel == last && pixel + offsets_[ahead] == start) return true;
      pixel += offsets_[ahead];
      x += kColumnSteps[ahead % 8];
      y += kRowSteps[ahead % 8];
      // Seen from the new pixel, the old one lies the opposite way: after a step in direction 7,
      // back is 11 % 8 = 3.
      back = (ahead + 4) % 8;
    }
  }

  bool store(Index x, Index y) {
    // used_ has 64 bits, so the sum cannot wrap even for a capacity near the 32-bit limit.
    if (used_ + 2 >= out_.pointCapacity) return false;
    out_.points[used_++] = x;
    out_.points[used_++] = y;
    return true;
  }

  const Image<int8_t> image_;
  const std::array<Index, 16> offsets_;
  const Outputs out_;
  uint32_t count_ = 0;
  uint64_t used_ = 0;
};

template <Mode kMode>
uint32_t findContours(Image<uint8_t> image, const Outputs& outputs) {
  // The caller's image is overwritten, first by this step and then with labels.
  orxPreProcessu8_(image.data, image.width, image.height, image.stride);
  return Finder<kMode>(image, outputs).run();
}

}  // namespace

void orxPreProcessu8C(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride) {
  ORX_CHECK(src && srcWidth && srcHeight && (srcStride >= srcWidth));
  const Image image(src, srcWidth, srcHeight, srcStride);
  mapPixels(contours::Binarise(), image, image);
  contours::clearFrame(image);
}

// The result is null when the allocation fails, and otherwise belongs to the caller until
// orxFindContoursDeleteC.
orxContourHandle* orxFindContoursAllocateC(uint32_t srcStride) {
  auto* const handle = static_cast<orxContourHandle*>(orxMemAlign(sizeof(orxContourHandle), 16));
  if (handle) std::ranges::copy(neighbourOffsets(srcStride), handle->offsets);
  return handle;
}

void orxFindContoursDeleteC(orxContourHandle* contourHandle) { orxMemAlignFree(contourHandle); }

void orxFindContoursExternalu8C(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                uint32_t maxNumContours, uint32_t* numContours, uint32_t* numContourPoints,
                                uint32_t** contourStartPoints, uint32_t* pointBuffer, uint32_t pointBufferSize,
                                orxContourLinks* hierarchy, const orxContourHandle* /*contourHandle*/) {
  *numContours = findContours<Mode::kExternal>(
      {src, srcWidth, srcHeight, srcStride},
      {maxNumContours, nullptr, numContourPoints, contourStartPoints, pointBuffer, pointBufferSize, hierarchy});
}

void orxFindContoursListu8C(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                            uint32_t maxNumContours, uint32_t* numContours, uint32_t* numContourPoints,
                            uint32_t** contourStartPoints, uint32_t* pointBuffer, uint32_t pointBufferSize,
                            const orxContourHandle* /*contourHandle*/) {
  *numContours = findContours<Mode::kList>(
      {src, srcWidth, srcHeight, srcStride},
      {maxNumContours, nullptr, numContourPoints, contourStartPoints, pointBuffer, pointBufferSize, nullptr});
}

void orxFindContoursCcompu8C(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             uint32_t maxNumContours, uint32_t* numContours, uint32_t* holeFlag,
                             uint32_t* numContourPoints, uint32_t** contourStartPoints, uint32_t* pointBuffer,
                             uint32_t pointBufferSize, orxContourLinks* hierarchy,
                             const orxContourHandle* /*contourHandle*/) {
  // Both arrays are also read back while scanning, to place later borders under earlier ones.
  ORX_CHECK(hierarchy && holeFlag);
  *numContours = findContours<Mode::kTwoLevels>(
      {src, srcWidth, srcHeight, srcStride},
      {maxNumContours, holeFlag, numContourPoints, contourStartPoints, pointBuffer, pointBufferSize, hierarchy});
}

void orxFindContoursTreeu8C(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                            uint32_t maxNumContours, uint32_t* numContours, uint32_t* holeFlag,
                            uint32_t* numContourPoints, uint32_t** contourStartPoints, uint32_t* pointBuffer,
                            uint32_t pointBufferSize, orxContourLinks* hierarchy,
                            const orxContourHandle* /*contourHandle*/) {
  ORX_CHECK(hierarchy && holeFlag);
  *numContours = findContours<Mode::kTree>(
      {src, srcWidth, srcHeight, srcStride},
      {maxNumContours, holeFlag, numContourPoints, contourStartPoints, pointBuffer, pointBufferSize, hierarchy});
}

}  // namespace orx
