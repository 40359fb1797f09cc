/*
 * Tests the background model that keeps a list of code words for each pixel: what counts as
 * background, how a word grows, when it is dropped, and how smaller frames and masks are treated.
 * Most behaviour is shown on a model of one pixel, taught with learn() and queried with
 * isBackground(). The argument checks at the end use a hand-made record full of fake pointers, so
 * those calls must be decided before any pixel or code word is read.
 */
#include "catalogue/codebook.h"

#include "cpu/codebook/model.h"
#include "tests/codebook/model.h"
#include "tests/support/entry_rules.h"

namespace orx::test {
namespace {

using codebook::Colour;

// Fits only a model of one pixel: the colour's three bytes are passed as the whole frame.
void learn(const Model& model, Colour colour) { model.update(colour.data()); }
bool isBackground(const Model& model, Colour colour) { return model.foreground(colour.data()) == 0; }

TEST(CodeBook, BackgroundIsWhatWasSeenWidenedByTheMargins) {
  const Model model(1, 1);
  EXPECT_FALSE(isBackground(model, {100, 100, 100}));
  learn(model, {100, 100, 100});
  learn(model, {104, 95, 100});
  // The two lessons span 100 to 104, 95 to 100, and 100. The default margins widen that by 3, 1, 1
  // below and 10, 1, 1 above, giving 97 to 114, 94 to 101 and 99 to 101. The colours that follow
  // each miss one bound by a single level.
  for (Colour colour : {Colour{97, 94, 99}, {114, 101, 101}}) EXPECT_TRUE(isBackground(model, colour));
  for (Colour colour :
       {Colour{96, 99, 100}, {115, 99, 100}, {99, 93, 100}, {99, 102, 100}, {99, 99, 98}, {99, 99, 102}}) {
    EXPECT_FALSE(isBackground(model, colour));
  }

  const Colour wide = {255, 0, 0};
  // Only the lower margins are replaced; a null leaves the others alone, so 101 still passes in
  // the last channel. A margin of 255 below 100 has to stop at 0 and not wrap.
  orxConfigBGCodeBookModel(model.handle, nullptr, wide.data(), nullptr);
  EXPECT_TRUE(isBackground(model, {0, 95, 101}));
  EXPECT_FALSE(isBackground(model, {0, 94, 100}));
}

TEST(CodeBook, TheMatchingBoxIsClampedAndGrowsOneStepAtATime) {
  const Model model(1, 1);
  learn(model, {5, 250, 100});
  const orxBGCodeWord& word = *model.map[0];
  // The box reaches 10 to each side of the colour and is clamped to 0 and 255.
  EXPECT_EQ(word.matchLow, (Colour{0, 240, 90}));
  EXPECT_EQ(word.matchHigh, (Colour{15, 255, 110}));
  // The colour lies on the edge of the box and still matches. Its own reach of 10 would ask for
  // 230 and 25, but each bound moves by one only, to 239 and 16.
  learn(model, {15, 240, 100});
  EXPECT_EQ(word.matchLow, (Colour{0, 239, 90}));
  EXPECT_EQ(word.matchHigh, (Colour{16, 255, 110}));

  learn(model, {17, 240, 100});  // Just outside: a new code word, which from now on is tried first.
  ASSERT_EQ(model.map[0]->next, &word);
  // Both boxes contain 10 in the first channel, so the order of the list decides. The newer word
  // takes the colour, and the older one keeps 2, the time of its last match.
  learn(model, {10, 240, 100});
  EXPECT_EQ(model.map[0]->seenMin, (Colour{10, 240, 100}));
  EXPECT_EQ(word.lastMatch, 2u);
}

TEST(CodeBook, StaleWordsAreDroppedUnderTheMaskAndReused) {
  const Model model(1, 1);
  const Colour old = {10, 10, 10}, recent = {200, 200, 200};
  // Returns whether the old colour has become foreground, that is, whether its word was dropped.
  const auto clearStale = [&](int32_t threshold, uint8_t mask) {
    orxBGCodeBookClearStaleu8(model.handle, threshold, &mask, 1, 1, 0, model.map);
    return !isBackground(model, old);
  };
  learn(model, old);
  const orxBGCodeWord* const first = model.map[0];
  // The old word now has three updates behind it without a match. A threshold of 3 keeps it, as
  // the age must exceed the threshold; after three more updates a threshold of 2 drops it.
  for (int i = 0; i < 3; ++i) learn(model, recent);
  EXPECT_FALSE(clearStale(2, 0));
  EXPECT_FALSE(clearStale(3, 1));
  EXPECT_FALSE(clearStale(0, 1)) << "a word that was kept starts afresh";
  for (int i = 0; i < 3; ++i) learn(model, recent);
  EXPECT_TRUE(clearStale(2, 1));
  EXPECT_TRUE(isBackground(model, recent));
  learn(model, {90, 90, 90});
  // The same address shows that the dropped word was taken up again for the new colour.
  EXPECT_EQ(model.map[0], first);
}

TEST(CodeBook, ASmallerFrameLearnsTheMaskedPixelsOfTheCorner) {
  const Model model(60, 50);
  const auto frame = Picture<uint8_t>::random(3 * 55, 45);
  const auto mask = Picture<uint8_t>::from(55, 45, [](Index x, Index y) { return (x + y) % 5; });
  uint32_t time = 0, count = 0;
  orxBGCodeBookUpdateu8(model.handle, frame, 55, 45, 0, mask, 0, model.map, &time);  // Two batches of code words.
  Picture<uint8_t> foreground(55, 45);
  orxBGCodeBookDiffu8(model.handle, frame, 55, 45, 0, foreground, 0, model.map, &count);
  EXPECT_EQ(foreground, Picture<uint8_t>::from(55, 45, [&](Index x, Index y) { return mask(x, y) ? 0 : 255; }));
  // Each row of 55 has 11 pixels where the mask is 0. They were never learned, so they are
  // foreground.
  EXPECT_EQ(count, 55u * 45 / 5);
  EXPECT_EQ(time, 1u);
  // Rows of the map are 60 entries apart, the width of the model and not of the frame. Entry 113
  // is column 53 of row 1, which was learned, and entry 55 lies just right of the frame. At a
  // spacing of 55 both checks would fail.
  EXPECT_TRUE(model.map[60 + 54 - 1] && !model.map[55]);
}

TEST(CodeBook, LackOfMemoryIsLogged) {
  LogCapture log;
  orxBGCodeBookModel* handle = nullptr;
  EXPECT_EQ(orxCreateBGCodeBookModel(1u << 31, 1u << 31, &handle), nullptr);
  EXPECT_EQ(handle, nullptr);
  EXPECT_TRUE(log.take().at(0).ends_with("cbmodel->cbMap Assertion failed"));

  const Model model(1, 1);
  // Makes the storage blocks too small for a batch of code words, so the update logs the failure
  // and the pixel stays without a word.
  model.handle->storage->block_size = 32;
  learn(model, {1, 2, 3});
  EXPECT_TRUE(log.take().at(1).ends_with("cwfreelist Assertion failed"));
  EXPECT_EQ(model.map[0], nullptr);
}

uint8_t* const kImage = fakePointer();
orxBGCodeWord** const kMap = fakePointer<orxBGCodeWord*>();
// The map matches kMap, so calls that pass kMap get beyond the check of the map and can fail on
// the argument under test.
orxBGCodeBookModel record{.width = 16, .height = 4, .cbMap = kMap};

TEST(CodeBook, Refusals) {
  expectRefusals({
      {ORX_CALL(CreateBGCodeBookModel, 8, 8, nullptr)},
  });
  // Sizes and strides miss their limit by one: 47 bytes for 16 pixels of three, 17 columns or 5
  // rows for a model of 16 by 4, a mask stride of 15.
  expectRefusals({
      {ORX_CALL(ConfigBGCodeBookModel, nullptr, kImage, kImage, kImage), ": cbmodel"},
      {ORX_CALL(ReleaseBGCodeBookModel, nullptr), ": cbmodel"},
      {ORX_CALL(BGCodeBookUpdateu8, &record, kImage, 16, 4, 47, kImage, 0, kMap, nullptr), "srcStride >= srcWidth*3"},
      {ORX_CALL(BGCodeBookUpdateu8, &record, kImage, 17, 4, 0, kImage, 0, kMap, nullptr), ">= srcWidth)"},
      {ORX_CALL(BGCodeBookUpdateu8, &record, kImage, 16, 4, 0, kImage, 15, kMap, nullptr), ">= srcWidth)"},
      {ORX_CALL(BGCodeBookDiffu8, &record, kImage, 16, 4, 0, nullptr, 0, kMap, nullptr), "srcStride >= srcWidth*3"},
      {ORX_CALL(BGCodeBookDiffu8, &record, kImage, 16, 5, 0, kImage, 0, kMap, nullptr), ">= srcWidth"},
      {ORX_CALL(BGCodeBookDiffu8, &record, kImage, 16, 4, 0, kImage, 15, kMap, nullptr), ">= srcWidth"},
      {ORX_CALL(BGCodeBookClearStaleu8, &record, 0, nullptr, 16, 4, 0, kMap), ": cbmodel && fgMask && cbMap"},
      {ORX_CALL(BGCodeBookClearStaleu8, &record, 0, kImage, 16, 5, 0, kMap), ">= srcWidth"},
      {ORX_CALL(BGCodeBookClearStaleu8, &record, 0, kImage, 16, 4, 15, kMap), ">= srcWidth"},
  });
  // Another model's map, or one entry into this one's.
  for (orxBGCodeWord** const map : {fakePointer<orxBGCodeWord*>(4096), kMap + 1}) {
    const char* const text = ": cbMap == cbmodel->cbMap";
    expectRefusals({
        {ORX_CALL(BGCodeBookUpdateu8, &record, kImage, 16, 4, 0, kImage, 0, map, nullptr), text},
        {ORX_CALL(BGCodeBookDiffu8, &record, kImage, 16, 4, 0, kImage, 0, map, nullptr), text},
        {ORX_CALL(BGCodeBookClearStaleu8, &record, 0, kImage, 16, 4, 0, map), text},
    });
  }
}

TEST(CodeBook, ColumnRules) {
  // Each pair changes one property and turns the expected rule from always to never: a width of 12
  // for 8, a source stride of 28, or a mask that starts 8 bytes later.
  expectColumnRules({
      {ORX_CALL(CreateBGCodeBookModel, 8, 3, fakePointer<orxBGCodeBookModel*>()), kAlways, true},
      {ORX_CALL(CreateBGCodeBookModel, 12, 3, fakePointer<orxBGCodeBookModel*>()), kNever, false},
      {ORX_CALL(BGCodeBookUpdateu8, &record, kImage, 8, 4, 0, nullptr, 0, kMap, nullptr), kAlways, true},
      {ORX_CALL(BGCodeBookUpdateu8, &record, kImage, 8, 4, 28, nullptr, 0, kMap, nullptr), kNever, false},
      {ORX_CALL(BGCodeBookDiffu8, &record, kImage, 8, 4, 0, kImage, 0, kMap, nullptr), kAlways, true},
      {ORX_CALL(BGCodeBookDiffu8, &record, kImage, 8, 4, 0, kImage + 8, 0, kMap, nullptr), kNever, false},
      {ORX_CALL(BGCodeBookClearStaleu8, &record, 0, kImage, 8, 4, 16, kMap), kAlways, true},
      {ORX_CALL(BGCodeBookClearStaleu8, &record, 0, kImage, 12, 4, 16, kMap), kNever, false},
  });
}

}  // namespace
}  // namespace orx::test
