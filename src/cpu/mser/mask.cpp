/*
 * Prepares a pass for its flood, one pixel at a time. The entry points choose neighbourhood and
 * polarity; preProcess then calls compareRow for each interior row and layOutBoundary at the end.
 * The flood changes both the mask and the stack tops, so this has to run before every flood.
 */
#include "cpu/mser/mask.h"

#include "catalogue/mser.h"

namespace orx {

using namespace mser;

namespace {

// Reads one pixel beyond the row on every side, so the row must lie inside the frame.
template <Neighbourhood kCount, Polarity kPolarity>
void compareRow(const uint8_t* grey, Index stride, Index count, typename Mask<kCount>::Word* words) {
  using M = Mask<kCount>;
  for (Index x = 0; x < count; ++x) {
    // Assigning the whole word also clears old "reached" bits. In a four-neighbour plus pass, grey
    // 10 with only its east neighbour darker gives 0x010A; equal levels set no bit.
    typename M::Word word = grey[x];
    for (int direction = 0; direction < kCount; ++direction) {
      if (floodsBefore<kPolarity>(grey[x + M::offset(direction, stride)], grey[x])) word |= M::deeper(direction);
    }
    words[x] = word;
  }
}

template <Neighbourhood kCount, Polarity kPolarity>
void preProcessPlainly(MSER_sHandle* handle) {
  preProcess<kCount>(handle->pass(kPolarity), handle->image, compareRow<kCount, kPolarity>);
}

}  // namespace

void mser::layOutBoundary(Pass& pass, Image<const uint8_t> interior) {
  uint32_t histogram[kLevels] = {};
  for (Index y = 0; y < interior.height; ++y) {
    for (Index x = 0; x < interior.width; ++x) ++histogram[interior(x, y)];
  }
  uint32_t* bottom = pass.boundary.data();
  // With three pixels of level 0 and two of level 1, the first stacks start at entries 0, 4 and 7.
  for (int level = 0; level < kLevels; ++level) {
    *bottom = 0;
    pass.boundaryTops[level] = bottom;
    bottom += 1 + histogram[level];
  }
}

void MSER_PreProcessPlusC(MSER_sHandle* handle) { preProcessPlainly<kFour, kPlus>(handle); }
void MSER_PreProcessMinusC(MSER_sHandle* handle) { preProcessPlainly<kFour, kMinus>(handle); }
// Not a Polarity value: 1 selects the minus pass here, while kPlus is 1.
void MSER_NN8_PreProcessC(MSER_sHandle* handle, uint32_t polarity) {
  if (polarity == 0) return preProcessPlainly<kEight, kPlus>(handle);
  preProcessPlainly<kEight, kMinus>(handle);
}

void MSER_NN8_PreProcessPlusC(MSER_sHandle* handle) { MSER_NN8_PreProcessC(handle, 0); }
void MSER_NN8_PreProcessMinusC(MSER_sHandle* handle) { MSER_NN8_PreProcessC(handle, 1); }

}  // namespace orx
