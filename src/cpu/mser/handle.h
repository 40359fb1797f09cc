// The handle: parameters and working memory, with one half for each of the two passes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "orvix/runtime.h"
#include "support/arithmetic.h"
#include "support/image.h"

namespace orx {

// A pixel in a component's list. `index` is y * stride + x.
struct MSER_sPixel {
  uint32_t index;
  MSER_sPixel* next;
};

// The first `size` pixels of the list at `head`, which goes on into the enclosing regions.
struct MSER_sRegion {
  uint32_t size;
  const MSER_sPixel* head;
};

// What a component was at an earlier grey level.
struct MSER_sHistory {
  int32_t level;
  uint32_t size;
  const MSER_sHistory* previous;
};

namespace mser {

inline constexpr int kLevels = 256;
inline constexpr uint32_t kRowAlignment = 32;

// The plus pass floods the image upwards and finds dark regions; the minus pass finds bright ones.
enum Polarity { kMinus = -1, kPlus = 1 };
enum Neighbourhood { kFour = 4, kEight = 8 };

// Uninitialised heap memory that is kept from run to run, and only grows.
template <class T>
class Store {
 public:
  // The contents are lost when it grows. After a failure it is empty.
  [[nodiscard]] bool reserve(uint64_t count) {
    if (count <= capacity_) return true;
    release();
    data_.reset(static_cast<T*>(orxMemAlign(sizeProduct(count, sizeof(T)), kRowAlignment)));
    if (data_) capacity_ = count;
    return data_ != nullptr;
  }
  void release() {
    data_.reset();
    capacity_ = 0;
  }
  T* data() const { return data_.get(); }

 private:
  struct Free {
    void operator()(T* block) const { orxMemAlignFree(block); }
  };
  std::unique_ptr<T, Free> data_;
  uint64_t capacity_ = 0;
};

// Where the extended outputs go, one element per region. All null in a plain run; at most one kind of polarities.
struct Details {
  uint32_t* variations = nullptr;
  uint32_t* nodeIds = nullptr;
  uint32_t* nodeCounters = nullptr;
  int8_t* polarities = nullptr;
  int32_t* widePolarities = nullptr;

  explicit operator bool() const { return variations != nullptr; }
};

// All that one pass writes. The two share nothing, so they run side by side without a lock.
struct Pass {
  Store<std::byte> mask;  // See mask.h.
  Store<MSER_sPixel> pixels;
  Store<MSER_sHistory> history;

  // One stack of pixel indices per grey level. Each rests on a 0, which is a pixel of the frame.
  Store<uint32_t> boundary;
  std::array<uint32_t*, kLevels> boundaryTops;

  Store<MSER_sRegion> regions;
  uint32_t regionCount = 0;
  uint32_t nodeCount = 0;  // Components created.
  Details details;
};

struct Criteria {
  int32_t delta;
  uint32_t minSize;
  uint32_t maxSize;
  float maxVariation;
  float minDiversity;
};

}  // namespace mser

struct MSER_sHandle {
  // Fixed when the handle is made.
  uint32_t maxWidth;
  uint32_t maxHeight;
  mser::Neighbourhood neighbourhood;
  mser::Criteria fullSizeCriteria;

  // Set by each run, and only read by its passes.
  Image<const uint8_t> image;  // Its stride, the width rounded up to kRowAlignment, is also that of the masks.
  mser::Criteria criteria;
  uint32_t maxRegions;

  mser::Store<uint8_t> imageCopy;
  mser::Store<uint32_t> plusDetails;  // Their place in the caller's arrays is known only after both passes.
  mser::Pass minus;
  mser::Pass plus;

  mser::Pass& pass(mser::Polarity polarity) { return polarity == mser::kPlus ? plus : minus; }
};

}  // namespace orx
