// A region pass. Water is poured in at one pixel: it runs into the deepest basin it can reach, fills it level by
// level and spills into the next. Each pixel is reached once and completed once, so the time is linear.
#include "cpu/mser/flood.h"

#include <bit>

#include "catalogue/mser.h"
#include "cpu/mser/mask.h"
#include "support/log.h"

namespace orx::mser {
namespace {

// A basin that is being filled. For each of its history records, its list begins with the pixels it had then.
struct MSER_sComponent {
  int32_t level = 0;
  uint32_t nodeId = 0;
  uint32_t size = 0;
  uint32_t stableSize = 0;  // Of the largest region reported within it.
  MSER_sPixel* head = nullptr;
  MSER_sPixel* tail = nullptr;
  const MSER_sHistory* history = nullptr;
  float variation = 0;  // At the last stability test.
  bool rising = true;

  void append(MSER_sPixel* first, MSER_sPixel* last, uint32_t count) {
    if (count == 0) return;
    (size == 0 ? head : tail->next) = first;
    tail = last;
    size += count;
  }
};

// The record against which growth is measured: the newest one that lies `delta` levels back, but never the very
// newest while there is another.
template <Polarity kPolarity>
const MSER_sHistory& referenceOf(const MSER_sComponent& component, int32_t delta) {
  const int32_t target = component.level - kPolarity * delta;
  const MSER_sHistory* record = component.history;
  while (record->previous) {
    record = record->previous;
    if (!floodsBefore<kPolarity>(target, record->level)) break;
  }
  return *record;
}

// Updates the variation of a component that is about to leave its level. True when the variation has just turned
// from falling to rising, which makes the component of the newest history record a region, of `stableSize` pixels.
template <Polarity kPolarity>
bool checkStable(MSER_sComponent& component, const Criteria& criteria) {
  const MSER_sHistory* const newest = component.history;
  if (!newest || newest->size <= criteria.minSize || newest->size >= criteria.maxSize) return false;

  const uint32_t referenceSize = referenceOf<kPolarity>(component, criteria.delta).size;
  const float variation = static_cast<float>(component.size - referenceSize) / static_cast<float>(referenceSize);
  const bool skippedLevel = floodsBefore<kPolarity>(newest->level + kPolarity, component.level);
  const bool rising = skippedLevel || component.variation < variation;
  const float diversity = static_cast<float>(newest->size - component.stableSize) / static_cast<float>(newest->size);
  const bool stable =
      rising && !component.rising && component.variation < criteria.maxVariation && diversity > criteria.minDiversity;

  component.variation = variation;
  component.rising = rising;
  if (stable) component.stableSize = newest->size;
  return stable;
}

template <Neighbourhood kCount, Polarity kPolarity>
class Flood {
  using M = Mask<kCount>;
  static constexpr int kBeyondLastLevel = kPolarity == kPlus ? kLevels : -1;

 public:
  explicit Flood(MSER_sHandle& handle)
      : handle_(handle),
        pass_(handle.pass(kPolarity)),
        mask_(M::of(pass_, handle.image).data),
        freePixel_(pass_.pixels.data()),
        freeRecord_(pass_.history.data()) {
    for (int direction = 0; direction < kCount; ++direction)
      offsets_[direction] = M::offset(direction, handle.image.stride);
    pass_.regionCount = pass_.nodeCount = 0;
    top_->level = kBeyondLastLevel;
  }

  bool run() {
    Index pixel = handle_.image.stride + 1;
    markReached(pixel);
    beginComponent(pixel);
    for (;;) {
      complete(descendFrom(pixel));
      int level = top_->level;
      while (level != kBeyondLastLevel && *pass_.boundaryTops[level] == 0) level += kPolarity;
      if (level == kBeyondLastLevel) return true;
      pixel = *pass_.boundaryTops[level]--;
      if (level != top_->level && !riseTo(level)) return false;
    }
  }

 private:
  void markReached(Index pixel) {
    for (int direction = 0; direction < kCount; ++direction) {
      mask_[pixel + offsets_[direction]] |= M::reached(M::opposite(direction));
    }
  }

  void putOnBoundary(Index pixel) { *++pass_.boundaryTops[M::level(mask_[pixel])] = static_cast<uint32_t>(pixel); }

  void beginComponent(Index pixel) { *++top_ = {.level = M::level(mask_[pixel]), .nodeId = pass_.nodeCount++}; }

  // Explores the neighbours, stepping into any deeper one. Returns the first pixel that has none left to reach.
  Index descendFrom(Index pixel) {
    for (;;) {
      const uint32_t word = mask_[pixel];
      const int direction = std::countr_one(word >> M::kReachedShift);
      if (direction == kCount) return pixel;
      const Index neighbour = pixel + offsets_[direction];
      markReached(neighbour);
      if (word & M::deeper(direction)) {
        putOnBoundary(pixel);
        beginComponent(neighbour);
        pixel = neighbour;
      } else {
        putOnBoundary(neighbour);
      }
    }
  }

  void complete(Index pixel) {
    MSER_sPixel* const node = freePixel_++;
    *node = {static_cast<uint32_t>(pixel), nullptr};
    top_->append(node, node, 1);
  }

  void remember(MSER_sComponent& component) {
    *freeRecord_ = {component.level, component.size, component.history};
    component.history = freeRecord_++;
  }

  // The component below the top left a pixel of its own level on the boundary, so `level` never passes it.
  bool riseTo(int level) {
    if (level == top_[-1].level) {
      mergeTop();
      return true;
    }
    if (checkStable<kPolarity>(*top_, handle_.criteria) && !report(*top_)) return false;
    remember(*top_);
    top_->level = level;
    return true;
  }

  // The larger of the two carries on its list, history and variation, under the level and id of the one below.
  void mergeTop() {
    MSER_sComponent& upper = *top_--;
    MSER_sComponent& lower = *top_;
    const bool lowerWins = lower.size > upper.size;
    MSER_sComponent& winner = lowerWins ? lower : upper;
    const MSER_sComponent& loser = lowerWins ? upper : lower;
    remember(winner);
    winner.append(loser.head, loser.tail, loser.size);
    winner.stableSize = std::max(winner.stableSize, loser.stableSize);
    if (lowerWins) return;
    upper.level = lower.level;
    upper.nodeId = lower.nodeId;
    lower = upper;
  }

  bool report(const MSER_sComponent& component) {
    if (pass_.regionCount == handle_.maxRegions) {
      ORX_LOG_ERROR(
          "ERROR: maxContours = %i,  detected more MSER regions beyond this capacity. Please consider increasing maxContours.\n",
          static_cast<int>(handle_.maxRegions));
      ORX_LOG_ERROR("ERROR: failed to extract MSER%c.\n", kPolarity == kPlus ? '+' : '-');
      return false;
    }
    const uint32_t i = pass_.regionCount++;
    pass_.regions.data()[i] = {component.stableSize, component.head};
    if (const Details& details = pass_.details) {
      details.variations[i] = saturate<uint32_t>(double{component.variation} * 10000.0);
      details.nodeIds[i] = component.nodeId;
      details.nodeCounters[i] = pass_.nodeCount;
    }
    return true;
  }

  const MSER_sHandle& handle_;
  Pass& pass_;
  typename M::Word* const mask_;
  MSER_sPixel* freePixel_;
  MSER_sHistory* freeRecord_;
  Index offsets_[kCount];
  MSER_sComponent stack_[1 + kLevels];  // A sentinel, then ever deeper components.
  MSER_sComponent* top_ = stack_;
};

template <Neighbourhood kCount, Polarity kPolarity>
bool flood(MSER_sHandle& handle, void (*preProcess)(MSER_sHandle*)) {
  preProcess(&handle);
  return Flood<kCount, kPolarity>(handle).run();
}

}  // namespace

bool runPass(MSER_sHandle& handle, Polarity polarity) {
  if (handle.neighbourhood == kEight) {
    return polarity == kPlus ? flood<kEight, kPlus>(handle, MSER_NN8_PreProcessPlus_)
                             : flood<kEight, kMinus>(handle, MSER_NN8_PreProcessMinus_);
  }
  return polarity == kPlus ? flood<kFour, kPlus>(handle, MSER_PreProcessPlus_)
                           : flood<kFour, kMinus>(handle, MSER_PreProcessMinus_);
}

}  // namespace orx::mser
