/*
 * Keeps a linked list of code words for each pixel, each word a box of colours seen there, and
 * marks a pixel as foreground when no word in its list explains its colour. A model is created
 * first and may then be configured; updates grow the lists, clearing shortens them, and
 * differencing only reads them. Words move between the pixels' lists and the model's one free
 * list, and their memory goes back only with the whole storage. A word's age is measured against
 * the model's time, which goes up by one per update.
 */
#include "cpu/codebook/model.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include "catalogue/codebook.h"
#include "orvix/runtime.h"
#include "support/arithmetic.h"
#include "support/image.h"
#include "support/log.h"

namespace orx {
namespace {

using codebook::Colour;
using codebook::kChannels;

constexpr uint32_t kLargestBatch = 1024;

// Learning bounds are bytes, so the indices run from 255 + 0 - 255 = 0 to 255 + 255 + 255 = 765,
// inside the 768 entries.
constexpr int kClampOffset = 255;
constexpr auto kClampTable = [] {
  std::array<uint8_t, 768> table{};
  for (int i = 0; i < std::ssize(table); ++i) table[i] = saturate<uint8_t>(i - kClampOffset);
  return table;
}();

// The lists need no walk, because their words lie in the storage. This also runs when creation
// fails halfway, so storage and cbMap may still be null.
struct ModelDeleter {
  void operator()(orxBGCodeBookModel* model) const {
    freeMemStorage(&model->storage);
    orxMemAlignFree(model->cbMap);
    orxMemAlignFree(model);
  }
};

// Rows are as wide as the model, not the frame, so a smaller frame uses the top left part of the
// map.
Image<orxBGCodeWord*> listsOf(const orxBGCodeBookModel& model, orxBGCodeWord** map) {
  return {map, model.width, model.height};
}

Colour colourAt(Image<const uint8_t> frame, Index x, Index y) {
  return loadUnaligned<Colour>(&frame(x * kChannels, y));
}

// A pixel's colour, and the box within the model's learning bounds of it.
struct Observation {
  Colour colour, low, high;

  Observation(const orxBGCodeBookModel& model, Colour pixel) : colour(pixel) {
    for (int i = 0; i < kChannels; ++i) {
      low[i] = model.clampTable[kClampOffset + colour[i] - model.learnBounds[i]];
      high[i] = model.clampTable[kClampOffset + colour[i] + model.learnBounds[i]];
    }
  }
};

bool matches(const orxBGCodeWord& word, Colour colour) {
  for (int i = 0; i < kChannels; ++i) {
    if (colour[i] < word.matchLow[i] || colour[i] > word.matchHigh[i]) return false;
  }
  return true;
}

// Bytes are promoted to int here, so a limit may pass 0 or 255 without wrapping: seenMin 2 with a
// margin of 3 gives -1.
bool explains(const orxBGCodeBookModel& model, const orxBGCodeWord& word, Colour colour) {
  for (int i = 0; i < kChannels; ++i) {
    if (colour[i] < word.seenMin[i] - model.minMargins[i]) return false;
    if (colour[i] > word.seenMax[i] + model.maxMargins[i]) return false;
  }
  return true;
}

// The matching box moves outwards by one step per match, so that it follows only slow changes.
void absorb(orxBGCodeWord& word, const Observation& seen, uint32_t time) {
  word.lastMatch = time;
  for (int i = 0; i < kChannels; ++i) {
    word.seenMin[i] = std::min(word.seenMin[i], seen.colour[i]);
    word.seenMax[i] = std::max(word.seenMax[i], seen.colour[i]);
    // A word made at 100 with a bound of 10 has the box 90 to 110. A match at 105 asks for 95 to
    // 115, so matchHigh becomes 111 and matchLow stays.
    if (word.matchLow[i] > seen.low[i]) --word.matchLow[i];
    if (word.matchHigh[i] < seen.high[i]) ++word.matchHigh[i];
  }
}

// False when the pixel needs a new code word and there is no memory for one.
bool learn(orxBGCodeBookModel& model, orxBGCodeWord*& list, Colour colour) {
  const Observation seen(model, colour);
  bool matched = false;
  // Only the first match absorbs the colour, but the loop goes on so that the words after it age
  // too.
  for (orxBGCodeWord* word = list; word; word = word->next) {
    if (!matched && matches(*word, colour)) {
      absorb(*word, seen, model.time);
      matched = true;
    }
    // absorb has just set lastMatch for a matched word, so its gap is 0 and its earlier maximum
    // stands. A word last matched at time 4 and passed over at 7 gets at least 3, even if the mask
    // hid the pixel at 5 and 6.
    word->stale = std::max(word->stale, static_cast<int32_t>(model.time - word->lastMatch));
  }
  if (matched) return true;

  if (!model.freeList) model.freeList = iorxBGCodeWordListAllocate(model.storage);
  ORX_CHECK_AS("cwfreelist", model.freeList, false);
  // The free list must move on first, since the assignment below overwrites the word's next.
  orxBGCodeWord* const word = std::exchange(model.freeList, model.freeList->next);
  *word = {list, model.time, 0, colour, colour, seen.low, seen.high};
  list = word;
  return true;
}

// Following the address of each link lets the head be removed like any other word. A word whose
// stale equals the threshold stays, and survivors start a new count from the present time.
void clearStale(orxBGCodeBookModel& model, orxBGCodeWord*& list, int32_t threshold) {
  orxBGCodeWord** link = &list;
  while (orxBGCodeWord* const word = *link) {
    if (word->stale > threshold) {
      *link = word->next;
      word->next = std::exchange(model.freeList, word);
    } else {
      word->lastMatch = model.time;
      word->stale = 0;
      link = &word->next;
    }
  }
}

}  // namespace

// Only next is set here; learn fills in the other fields when it takes a word.
orxBGCodeWord* iorxBGCodeWordListAllocate(orxMemStorage* storage) {
  ORX_CHECK(storage, nullptr);
  const uint32_t count = std::min<uint32_t>(storage->capacity() / sizeof(orxBGCodeWord), kLargestBatch);
  ORX_CHECK_AS("numBlocks > 0", count > 0, nullptr);
  auto* const words = static_cast<orxBGCodeWord*>(allocateMemBlock(storage, count * sizeof(orxBGCodeWord)));
  if (!words) return nullptr;
  for (uint32_t i = 0; i < count; ++i) words[i].next = i + 1 < count ? &words[i + 1] : nullptr;
  return words;
}

orxBGCodeWord** orxCreateBGCodeBookModelC(uint32_t width, uint32_t height, orxBGCodeBookModel** cbmodel) {
  void* const memory = orxMemAlign(sizeof(orxBGCodeBookModel), alignof(orxBGCodeBookModel));
  if (!memory) {
    logNoStorage();
    return nullptr;
  }
  // From here on an early return frees whatever has been built, and *cbmodel is written only on
  // success.
  std::unique_ptr<orxBGCodeBookModel, ModelDeleter> model(new (memory) orxBGCodeBookModel{width, height});
  model->clampTable = kClampTable.data();
  model->storage = allocateMemStorage();
  if (!model->storage) return nullptr;

  const uint64_t mapBytes = sizeProduct(width, height, sizeof(orxBGCodeWord*));
  model->cbMap = static_cast<orxBGCodeWord**>(orxMemAlign(mapBytes, alignof(orxBGCodeWord*)));
  ORX_CHECK_AS("cbmodel->cbMap", model->cbMap, nullptr);
  fill(listsOf(*model, model->cbMap), nullptr);

  *cbmodel = model.release();
  return (*cbmodel)->cbMap;
}

// A null argument keeps the present setting. New learning bounds do not rebuild the boxes of
// existing words.
void orxConfigBGCodeBookModelC(orxBGCodeBookModel* cbmodel, const uint8_t* learnBounds, const uint8_t* minMargins,
                               const uint8_t* maxMargins) {
  if (!cbmodel) return;
  if (learnBounds) cbmodel->learnBounds = loadUnaligned<Colour>(learnBounds);
  if (minMargins) cbmodel->minMargins = loadUnaligned<Colour>(minMargins);
  if (maxMargins) cbmodel->maxMargins = loadUnaligned<Colour>(maxMargins);
}

void orxBGCodeBookUpdateu8C(orxBGCodeBookModel* cbmodel, const uint8_t* src, uint32_t width, uint32_t height,
                            uint32_t srcStride, const uint8_t* updateMask, uint32_t maskStride, orxBGCodeWord** cbMap,
                            uint32_t* updateTime) {
  const Image frame(src, Index{width} * kChannels, height, srcStride);
  const Image mask(updateMask, width, height, maskStride);
  const Image lists = listsOf(*cbmodel, cbMap);
  ++cbmodel->time;
  for (Index y = 0; y < height; ++y) {
    for (Index x = 0; x < width; ++x) {
      if (updateMask && !mask(x, y)) continue;
      // When memory runs out the update stops here: earlier pixels keep what they learned, time
      // stays advanced and updateTime is not written.
      if (!learn(*cbmodel, lists(x, y), colourAt(frame, x, y))) return;
    }
  }
  if (updateTime) *updateTime = cbmodel->time;
}

// A pixel with an empty list counts as foreground.
void orxBGCodeBookDiffu8C(const orxBGCodeBookModel* cbmodel, const uint8_t* src, uint32_t width, uint32_t height,
                          uint32_t srcStride, uint8_t* fgMask, uint32_t maskStride, orxBGCodeWord** cbMap,
                          uint32_t* numFg) {
  const Image frame(src, Index{width} * kChannels, height, srcStride);
  const Image mask(fgMask, width, height, maskStride);
  const Image lists = listsOf(*cbmodel, cbMap);
  uint32_t foreground = 0;
  for (Index y = 0; y < height; ++y) {
    for (Index x = 0; x < width; ++x) {
      const Colour colour = colourAt(frame, x, y);
      const orxBGCodeWord* word = lists(x, y);
      while (word && !explains(*cbmodel, *word, colour)) word = word->next;
      mask(x, y) = word ? 0 : 255;
      foreground += !word;
    }
  }
  if (numFg) *numFg = foreground;
}

// The mask is read for every pixel, so it must be given, whereas an update takes a null mask to
// mean all pixels.
void orxBGCodeBookClearStaleu8C(orxBGCodeBookModel* cbmodel, int32_t staleThresh, const uint8_t* fgMask, uint32_t width,
                                uint32_t height, uint32_t maskStride, orxBGCodeWord** cbMap) {
  const Image mask(fgMask, width, height, maskStride);
  const Image lists = listsOf(*cbmodel, cbMap);
  for (Index y = 0; y < height; ++y) {
    for (Index x = 0; x < width; ++x) {
      if (mask(x, y)) clearStale(*cbmodel, lists(x, y), staleThresh);
    }
  }
}

void orxReleaseBGCodeBookModelC(orxBGCodeBookModel** cbmodel) {
  if (cbmodel && *cbmodel) ModelDeleter()(std::exchange(*cbmodel, nullptr));
}

}  // namespace orx
