// The masks and boundary stacks that prepare a pass, checked word by word against their layout.
#include <gtest/gtest.h>

#include <vector>

#include "tests/mser/handle.h"
#include "tests/support/random.h"

namespace orx::test {
namespace {

using mser::kEight;
using mser::kFour;
using mser::kMinus;
using mser::kPlus;

// E, SE, S, SW, W, NW, N, NE. The four-neighbour mask takes E, S, W and N.
constexpr int kDx[] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int kDy[] = {0, 1, 1, 1, 0, -1, -1, -1};

struct Preparation {
  const char* name;
  mser::Neighbourhood neighbourhood;
  mser::Polarity polarity;
  void (*prepare)(MSER_sHandle*);
  bool exact;  // The vector form of the four-neighbour masks may leave comparisons with the frame in place.
};

const Preparation kPreparations[] = {
    {"4+", kFour, kPlus, MSER_PreProcessPlusC, true},
    {"4-", kFour, kMinus, MSER_PreProcessMinusC, true},
    {"8+", kEight, kPlus, MSER_NN8_PreProcessPlusC, true},
    {"8-", kEight, kMinus, MSER_NN8_PreProcessMinusC, true},
    {"4+ vector", kFour, kPlus, MSER_PreProcessPlusV, false},
    {"4- vector", kFour, kMinus, MSER_PreProcessMinusV, false},
    {"8+ vector", kEight, kPlus, MSER_NN8_PreProcessPlusV, true},
    {"8- vector", kEight, kMinus, MSER_NN8_PreProcessMinusV, true},
};

// Grey levels at the ends of the range, and runs of equal ones.
struct Scene {
  uint32_t width, height, stride;
  std::vector<uint8_t> grey;

  Scene(uint32_t columns, uint32_t rows, uint64_t seed)
      : width(columns), height(rows), stride(roundUp(columns, 32u)), grey(size_t{stride} * rows) {
    constexpr uint8_t kLevels[] = {0, 0, 1, 7, 7, 128, 254, 255, 255};
    Random random(seed);
    for (uint8_t& value : grey) value = kLevels[random.next() % std::size(kLevels)];
  }
  int operator()(Index x, Index y) const { return grey[y * stride + x]; }
  bool inFrame(Index x, Index y) const { return x == 0 || y == 0 || x == width - 1 || y == height - 1; }
};

// The word of interior pixel (x, y): grey level, then a comparison bit and a reached marker per direction.
uint32_t expectedWord(const Scene& scene, const Preparation& p, Index x, Index y) {
  const int count = p.neighbourhood, step = 8 / count;
  uint32_t deeper = 0, reached = 0;
  for (int j = 0; j < count; ++j) {
    const Index nx = x + kDx[j * step], ny = y + kDy[j * step];
    if (scene.inFrame(nx, ny)) {
      reached |= 1u << j;
    } else if (p.polarity == kPlus ? scene(x, y) > scene(nx, ny) : scene(x, y) < scene(nx, ny)) {
      deeper |= 1u << j;
    }
  }
  const int flags = count == kFour ? 8 : 16;
  return scene(x, y) | deeper << flags | reached << (flags + count);
}

void prepare(MSER_sHandle& handle, const Scene& scene, const Preparation& p) {
  handle.image = Image<const uint8_t>(scene.grey.data(), scene.width, scene.height, scene.stride);
  p.prepare(&handle);
}

void expectPrepared(MSER_sHandle& handle, const Scene& scene, const Preparation& p) {
  const mser::Pass& pass = handle.pass(p.polarity);
  const auto word = [&](Index x, Index y) -> uint32_t {
    const Index at = y * scene.stride + x;
    if (p.neighbourhood == kFour) return reinterpret_cast<const uint16_t*>(pass.mask.data())[at];
    return reinterpret_cast<const uint32_t*>(pass.mask.data())[at] & 0xffff00ff;  // Byte 1 has no meaning.
  };
  const int flags = p.neighbourhood == kFour ? 8 : 16;
  const uint32_t allFlags = p.neighbourhood == kFour ? 0xff : 0xffff;
  uint32_t histogram[256] = {};
  for (Index y = 0; y < scene.height; ++y) {
    for (Index x = 0; x < scene.width; ++x) {
      SCOPED_TRACE(testing::Message() << p.name << " at (" << x << ", " << y << ") of " << scene.width << " x "
                                      << scene.height);
      if (scene.inFrame(x, y)) {
        ASSERT_EQ(word(x, y) >> flags, allFlags);
        continue;
      }
      ++histogram[scene(x, y)];
      const uint32_t expected = expectedWord(scene, p, x, y);
      // A comparison bit is consulted only while its direction's marker is clear.
      const uint32_t unread = p.exact ? 0 : (expected >> (flags + p.neighbourhood)) << flags;
      ASSERT_EQ(word(x, y) & ~unread, expected & ~unread);
    }
  }
  // The stacks follow one another from grey level 0 up, each on a bottom of 0 with room for its level's pixels.
  const uint32_t* bottom = pass.boundary.data();
  for (int level = 0; level < 256; ++level) {
    ASSERT_EQ(pass.boundaryTops[level], bottom) << p.name << ", level " << level;
    ASSERT_EQ(*bottom, 0u);
    bottom += 1 + histogram[level];
  }
  EXPECT_EQ(bottom - pass.boundary.data(), Index{scene.width - 2} * (scene.height - 2) + 256);
}

// Widths on both sides of the vector form's least, and with a tail; the smallest interior is 2 x 2.
TEST(MserMask, EveryWordAndStackFollowsTheLayout) {
  const MserHandle made = makeMser(96, 12, {2, 10, 1000, 0.5f, 0.2f}, kFour);
  const MserHandle madeNN8 = makeMser(96, 12, {2, 10, 1000, 0.5f, 0.2f}, kEight);
  ASSERT_TRUE(made && madeNN8);
  uint64_t seed = 0;
  for (const Preparation& p : kPreparations) {
    auto& handle = *static_cast<MSER_sHandle*>((p.neighbourhood == kFour ? made : madeNN8).get());
    for (auto [width, height] : {std::pair{4u, 4u}, {63u, 9u}, {64u, 5u}, {70u, 12u}, {96u, 7u}}) {
      // An earlier image of another size leaves nothing behind.
      prepare(handle, Scene(96, 12, ++seed), p);
      const Scene scene(width, height, ++seed);
      prepare(handle, scene, p);
      expectPrepared(handle, scene, p);
      if (testing::Test::HasFatalFailure()) return;
    }
  }
}

// The two passes keep apart: preparing one leaves the other's mask and stacks as they were.
TEST(MserMask, APassTouchesOnlyItsOwnHalf) {
  const MserHandle made = makeMser(70, 8, {2, 10, 1000, 0.5f, 0.2f}, kEight);
  ASSERT_TRUE(made);
  auto& handle = *static_cast<MSER_sHandle*>(made.get());
  const Scene scene(70, 8, 5);
  prepare(handle, scene, kPreparations[6]);
  prepare(handle, Scene(70, 8, 6), kPreparations[7]);
  expectPrepared(handle, scene, kPreparations[6]);
}

}  // namespace
}  // namespace orx::test
