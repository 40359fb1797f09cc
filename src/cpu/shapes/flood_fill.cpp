/*
 * Fills the area of equal source pixels around a seed, into a cleared mask or into a copy of the
 * source. `Filler` marks a whole run, queues it, and later searches the rows above and below it
 * for runs that still wait, until the queue is empty. The destination doubles as the visited map,
 * so a run has to be marked before the search goes on, or it would be found again.
 */
#include "cpu/shapes/flood_fill.h"

#include "catalogue/shapes.h"
#include "support/log.h"
#include "support/scratch.h"

namespace orx {
namespace shapes {
namespace {

// A filled run of row y whose neighbours are still to be looked at. It was reached from the run `parent` of row
// y - direction. Columns are half-open ranges.
struct Segment {
  uint32_t y, begin, end, parentBegin, parentEnd;
  int32_t direction;
};
// Callers measure their line buffer in these units: a 640 x 480 image needs 2 * 640 segments,
// which is 30720 bytes.
static_assert(sizeof(Segment) == 24);

// What a caller's line buffer holds.
Index queueCapacity(const Flood& flood) { return 2 * std::max(flood.src.width, flood.src.height); }

// First in, first out, which keeps the front of the fill short. A full queue moves to scratch memory twice its size.
class SegmentQueue {
 public:
  SegmentQueue(void* memory, Index capacity) : memory_(static_cast<std::byte*>(memory)), capacity_(capacity) {}

  bool empty() const { return count_ == 0; }

  [[nodiscard]] bool push(const Segment& segment) {
    if (count_ == capacity_ && !grow()) return false;
    storeUnaligned(place(count_++), segment);
    return true;
  }

  Segment pop() {
    const auto segment = loadUnaligned<Segment>(place(0));
    head_ = wrapped(head_ + 1);
    --count_;
    return segment;
  }

 private:
  // One subtraction is enough, since head_ stays below the capacity and i never exceeds it: with
  // capacity 4 and head_ 3, place(2) is slot 1.
  Index wrapped(Index index) const { return index < capacity_ ? index : index - capacity_; }
  std::byte* place(Index i) const { return memory_ + wrapped(head_ + i) * sizeof(Segment); }

  bool grow() {
    Scratch<Segment> larger(2 * capacity_);
    if (!larger) return false;
    for (Index i = 0; i < count_; ++i) larger[i] = loadUnaligned<Segment>(place(i));
    // The loop above may have read from the old spill, so it is replaced only now. The segments
    // lie in queue order from slot 0, hence the new head_.
    spill_ = std::move(larger);
    memory_ = reinterpret_cast<std::byte*>(spill_.data());
    capacity_ *= 2;
    head_ = 0;
    return true;
  }

  std::byte* memory_;
  Index capacity_, head_ = 0, count_ = 0;
  Scratch<Segment> spill_;
};

// The destination is the record of what has been visited: the area's pixels hold `blank` before and the mark after.
class Filler {
 public:
  Filler(const RowSearch& search, const Flood& flood, uint8_t blank, void* queueMemory)
      : search_(search),
        flood_(flood),
        queue_(queueMemory, queueCapacity(flood)),
        value_(flood.src(flood.seedX, flood.seedY)),
        blank_(blank),
        mark_(flood.fillValue == blank ? ~blank : flood.fillValue) {}

  // False when the queue could not grow.
  bool run() {
    Segment seed = fillRun(flood_.seedX, flood_.seedY);
    // The seed has no parent. An empty range at its end makes the two scans behind it join up: for
    // columns 3 .. 7 with corners they cover 2 .. 7 and 7 .. 8.
    seed.parentBegin = seed.parentEnd = seed.end;
    seed.direction = 1;
    bool complete = queue_.push(seed);
    while (complete && !queue_.empty()) complete = spreadFrom(queue_.pop());

    // This and the component follow even when the queue could not grow, and then describe the part
    // that was filled.
    if (mark_ != flood_.fillValue) replaceMark();
    if (flood_.component) {
      const auto narrow = [](Index value) { return static_cast<int32_t>(value); };
      *flood_.component = {
          pixels_, value_, narrow(left_), narrow(top_), narrow(right_ - left_), narrow(bottom_ - top_)};
    }
    return complete;
  }

 private:
  FloodRow row(Index y) const { return {flood_.src.row(y), flood_.dst.row(y), value_, blank_}; }

  // Runs are filled whole, so one waiting pixel means that all of its run waits.
  Segment fillRun(Index x, Index y) {
    // The ends are sought in the source alone, so a run can begin left of the range being scanned
    // or end right of it.
    const Index begin = search_.runBegin(row(y), x), end = search_.runEnd(row(y), x + 1, flood_.src.width);
    std::fill(&flood_.dst(begin, y), flood_.dst.row(y) + end, mark_);
    pixels_ += end - begin;
    left_ = std::min(left_, begin);
    right_ = std::max(right_, end);
    top_ = std::min(top_, y);
    bottom_ = std::max(bottom_, y + 1);
    return {static_cast<uint32_t>(y), static_cast<uint32_t>(begin), static_cast<uint32_t>(end), 0, 0, 0};
  }

  // The row ahead, and the row behind on both sides of the parent.
  bool spreadFrom(const Segment& from) {
    // Index is signed, so column 0 less 1 gives -1 and is raised to 0; in uint32_t it would wrap.
    const Index begin = std::max<Index>(Index{from.begin} - flood_.throughCorners, 0);
    const Index end = std::min(Index{from.end} + flood_.throughCorners, flood_.src.width);
    // The parent's columns are filled already. A run 2 .. 9 with parent 4 .. 6 looks behind itself
    // at 2 .. 4 and 6 .. 9. Under a parent that reaches further on both sides, both ranges are
    // empty.
    return scan(from, from.direction, begin, end) && scan(from, -from.direction, begin, from.parentBegin) &&
           scan(from, -from.direction, from.parentEnd, end);
  }

  bool scan(const Segment& from, int32_t direction, Index begin, Index end) {
    const Index y = Index{from.y} + direction;
    if (y < 0 || y >= flood_.src.height) return true;
    while (begin < end && (begin = search_.findWaiting(row(y), begin, end)) < end) {
      const Segment run = fillRun(begin, y);
      if (!queue_.push({run.y, run.begin, run.end, from.begin, from.end, direction})) return false;
      begin = run.end;
    }
    return true;
  }

  // A fill value that equals the blank cannot mark anything, so another stood in for it.
  void replaceMark() const {
    // Pixels in the box that have the value but were not reached are still blank, so writing
    // blank_ to them changes nothing, and no test of connection is needed.
    for (Index y = top_; y < bottom_; ++y) {
      for (Index x = left_; x < right_; ++x) {
        if (flood_.src(x, y) == value_) flood_.dst(x, y) = blank_;
      }
    }
  }

  const RowSearch& search_;
  const Flood& flood_;
  SegmentQueue queue_;
  const uint8_t value_, blank_, mark_;
  uint32_t pixels_ = 0;
  // The box is half-open and starts empty at the seed; the first fillRun gives it an extent.
  Index left_ = flood_.seedX, right_ = left_, top_ = flood_.seedY, bottom_ = top_;
};

constexpr RowSearch kReference{findWaiting, runBegin, runEnd};

}  // namespace

Index findWaiting(const FloodRow& row, Index begin, Index end) {
  while (begin < end && (row.src[begin] != row.value || row.dst[begin] != row.blank)) ++begin;
  return begin;
}

// Pixel x itself is not examined: fillRun passes one that is known to be in reach.
Index runBegin(const FloodRow& row, Index x) {
  while (x > 0 && row.src[x - 1] == row.value) --x;
  return x;
}

Index runEnd(const FloodRow& row, Index x, Index width) {
  while (x < width && row.src[x] == row.value) ++x;
  return x;
}

void floodMask(const RowSearch& search, const Flood& flood, void* lineBuffer) {
  // The common routines are exported, and reached without the entries' checks.
  ORX_CHECK_AS("seedX < srcWidth && seedY < srcHeight", flood.src.contains(flood.seedX, flood.seedY));
  const bool queueHeld = Filler(search, flood, 0, lineBuffer).run();
  // With no status to return, a queue that could not grow shows only in this check.
  ORX_CHECK(queueHeld);
}

orxStatus floodCopy(const RowSearch& search, const Flood& flood) {
  const Scratch<Segment> queue(queueCapacity(flood));
  if (!queue) return ORVIX_NO_MEMORY;
  // After the copy the whole area holds the seed's value, which is why that value can serve as the
  // blank. The queue memory comes first, so that failing to get it leaves the destination
  // untouched.
  copy(flood.src, flood.dst);
  if (!Filler(search, flood, flood.src(flood.seedX, flood.seedY), queue.data()).run()) return ORVIX_NO_MEMORY;
  // The fill does not depend on a component: without one the destination is complete, and the
  // status is still ORVIX_FAILURE.
  return flood.component ? ORVIX_SUCCESS : ORVIX_FAILURE;
}

}  // namespace shapes

void orxFloodfillCommonu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                          uint32_t dstStride, uint32_t seedX, uint32_t seedY, uint8_t fillValue,
                          orxConnectedComponent* component, uint8_t connectivity, void* lineBuffer) {
  // Any connectivity other than 8 spreads through pixel edges only.
  shapes::floodMask(shapes::kReference,
                    {{src, srcWidth, srcHeight, srcStride},
                     {dst, srcWidth, srcHeight, dstStride},
                     seedX,
                     seedY,
                     fillValue,
                     connectivity == 8,
                     component},
                    lineBuffer);
}

void orxFloodfillSimpleu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstStride, uint32_t seedX, uint32_t seedY, uint8_t fillValue,
                           orxConnectedComponent* component, uint8_t connectivity, void* lineBuffer) {
  // Clears whole strides, padding included, and does so before the seed is checked.
  std::memset(dst, 0, sizeProduct(dstStride, srcHeight));
  orxFloodfillCommonu8(src, srcWidth, srcHeight, srcStride, dst, dstStride, seedX, seedY, fillValue, component,
                       connectivity, lineBuffer);
}

orxStatus orxFloodfillMergedu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                uint8_t* dst, uint32_t dstStride, uint32_t seedX, uint32_t seedY, uint8_t fillValue,
                                orxConnectedComponent* component, uint8_t connectivity) {
  return shapes::floodCopy(shapes::kReference, {{src, srcWidth, srcHeight, srcStride},
                                                {dst, srcWidth, srcHeight, dstStride},
                                                seedX,
                                                seedY,
                                                fillValue,
                                                connectivity == 8,
                                                component});
}

}  // namespace orx
