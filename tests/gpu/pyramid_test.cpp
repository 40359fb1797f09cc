// Gaussian pyramids on the GPU.
#include "gpgpu/functions/pyramid.h"

#include "catalogue/scaling.h"
#include "tests/gpu/support/gpu_test.h"
#include "tests/runtime/tracing.h"

namespace orx::test {
namespace {

using enum gpu::StatusKind;

// Frees what it holds at the end.
struct Pyramid {
  // The last argument, 0, leaves level 0 without memory, because creating the pyramid points that
  // level at the source. The levels below get their own buffers. A failed allocation is reported,
  // but does not stop the test.
  explicit Pyramid(uint32_t width, uint32_t height, uint32_t levelCount) : levels(levelCount), count(levelCount) {
    EXPECT_EQ(orxGpuPyramidAllocate(levels.data(), width, height, 1, levelCount, 0), 0);
  }
  ~Pyramid() {
    const LogCapture ignored;
    // Starts at level 1: level 0 may point at the source by now, which belongs to the test and
    // would otherwise be freed twice. The capture above keeps the lines about freed levels out of
    // other checks.
    orxGpuPyramidDelete(levels.data(), count, 1);
  }

  // Copies the level's pixels, which lie without padding, so its width is also its stride.
  std::vector<uint8_t> level(uint32_t i) const {
    const auto* pixels = static_cast<const uint8_t*>(levels[i].ptr);
    return {pixels, pixels + size_t{levels[i].width} * levels[i].height};
  }

  std::vector<orxPyramidLevel> levels;
  uint32_t count;
};

// Each level is the CPU's halving of the even part of the one before.
void expectLevels(const Pyramid& pyramid, const std::vector<uint8_t>& base, uint32_t width, uint32_t height) {
  std::vector<uint8_t> previous = base;
  // The sides are halved after each round, so within a round they are those of the level before.
  // From 75 x 41 the first round makes 37 x 20 out of the even part, 74 x 40, still read with a
  // stride of 75.
  for (uint32_t i = 1; i < pyramid.count; ++i, width /= 2, height /= 2) {
    std::vector<uint8_t> expected(size_t{width / 2} * (height / 2));
    orxScaleDownBy2Gaussian5x5u8_v2C(previous.data(), width / 2 * 2, height / 2 * 2, width, expected.data(), width / 2);
    EXPECT_EQ(pyramid.level(i), expected) << "level " << i;
    // Goes on from the CPU's level, not the GPU's, so an error in one GPU level cannot hide in the
    // expectation for the next.
    previous = expected;
  }
}

TEST(Pyramids, LevelsAreHalvedOnePerRun) {
  const Picture<uint8_t> picture = Picture<uint8_t>::random(16, 16);
  const Shared src(picture.pixels);
  Pyramid pyramid(16, 16, 4);
  EXPECT_EQ(orxPyramidCreateu8G(src, 16, 16, 4, pyramid.levels.data()), 0);
  // The first level is the source itself and not a copy, so the source must outlive the use of the
  // pyramid.
  EXPECT_EQ(pyramid.levels[0].ptr, static_cast<uint8_t*>(src));
  for (uint32_t i = 1; i < 4; ++i) {
    EXPECT_EQ(pyramid.levels[i].width, 16u >> i);
    EXPECT_EQ(pyramid.levels[i].height, 16u >> i);
  }
  // Each run covers one output level, and a level is the input of the next, so the order of the
  // launches matters as well as their sizes.
  EXPECT_EQ(cl::takeLaunches(), (std::vector<cl::Launch>{{"ScaleDownBy2Gaussianu8", {8, 8}},
                                                         {"ScaleDownBy2Gaussianu8", {4, 4}},
                                                         {"ScaleDownBy2Gaussianu8", {2, 2}}}));
  expectLevels(pyramid, picture.pixels, 16, 16);
}

TEST(Pyramids, OddSidesDownToOnePixel) {
  const Picture<uint8_t> picture = Picture<uint8_t>::random(75, 41);
  const Shared src(picture.pixels);
  // The levels are 75 x 41, 37 x 20, 18 x 10, 9 x 5, 4 x 2 and 2 x 1, so odd sides are cut several
  // times on the way.
  Pyramid pyramid(75, 41, 6);
  EXPECT_EQ(orxGpuPyramidCreateu8(src, 75, 41, 6, pyramid.levels.data()), 0);
  expectLevels(pyramid, picture.pixels, 75, 41);
}

TEST(Pyramids, Refusals) {
  const Shared src(64 * 64);
  Pyramid pyramid(64, 64, 3);
  // One level leaves nothing to halve. The next two calls have a side below 8, and the fourth a
  // width that needs more than 16 bits.
  EXPECT_EQ(orxGpuPyramidCreateu8(src, 64, 64, 1, pyramid.levels.data()), 397);
  EXPECT_EQ(orxGpuPyramidCreateu8(src, 64, 7, 2, pyramid.levels.data()), 397);
  EXPECT_EQ(orxGpuPyramidCreateu8(src, 7, 64, 2, pyramid.levels.data()), 397);
  EXPECT_EQ(orxGpuPyramidCreateu8(src, 65536, 8, 2, pyramid.levels.data()), 397);
  // Levels of 32 x 32 and 16 x 16 do not hold those of a larger source.
  EXPECT_EQ(orxGpuPyramidCreateu8(src, 64, 66, 3, pyramid.levels.data()), 397);
  EXPECT_EQ(orxGpuPyramidCreateu8(src, 64, 64, 3, pyramid.levels.data()), 0);

  // A level without pixels: the fifth of a source 8 wide.
  Pyramid deep(8, 64, 4);
  // A copy, so that the extra entry stays out of the list that the destructor of deep frees.
  std::vector<orxPyramidLevel> levels = deep.levels;
  // 8 >> 4 is 0 columns and 64 >> 4 is 4 rows. With four levels the same list is accepted, as 8 >>
  // 3 still leaves one column.
  levels.push_back({nullptr, 0, 4});
  EXPECT_EQ(orxGpuPyramidCreateu8(src, 8, 64, 5, levels.data()), 397);
  EXPECT_EQ(orxGpuPyramidCreateu8(src, 8, 64, 4, levels.data()), 0);

  std::vector<uint8_t> foreign(32 * 32);
  // Level 0 may come without a pointer, since the call sets it. The plain memory of level 1 is
  // what is refused.
  std::vector<orxPyramidLevel> withForeign = {{nullptr, 64, 64}, {foreign.data(), 32, 32}};
  EXPECT_EQ(orxGpuPyramidCreateu8(src, 64, 64, 2, withForeign.data()), 396);
}

TEST(Pyramids, AllocationAndRelease) {
  // The 5s mark what the allocator leaves alone: with a count of 1, level 1 keeps its width.
  std::vector<orxPyramidLevel> levels(3, orxPyramidLevel{nullptr, 5, 5});
  EXPECT_EQ(orxGpuPyramidAllocate(levels.data(), 40, 30, 2, 1, 0), 0);
  EXPECT_EQ(levels[0].ptr, nullptr);
  EXPECT_EQ(levels[1].width, 5u);

  // 65536 x 65536 bytes do not fit the allocator's count, which must not wrap to 0.
  EXPECT_EQ(orxGpuPyramidAllocate(levels.data(), 65536, 65536, 1, 1, 1), -1);
  EXPECT_EQ(levels[0].ptr, nullptr);

  EXPECT_EQ(orxGpuPyramidAllocate(levels.data(), 40, 30, 2, 3, 1), 0);
  // Sides are rounded down: 40 >> 2 is 10 and 30 >> 2 is 7.
  EXPECT_EQ(levels[2].width, 10u);
  EXPECT_EQ(levels[2].height, 7u);
  const Tracing tracing;
  LogCapture log;
  // The last argument is the first level to free, so starting at 3 of 3 frees nothing.
  orxGpuPyramidDelete(levels.data(), 3, 3);
  EXPECT_EQ(log.take(), Lines{});
  orxGpuPyramidDelete(levels.data(), 3, 0);
  EXPECT_EQ(gpuMessages(log.take()), (Lines{"free 0 ", "free 1 ", "free 2 "}));
  // A second release finds nothing to free, so repeating it does no harm. The sizes stay in the
  // levels, as the width below shows.
  orxGpuPyramidDelete(levels.data(), 3, 0);
  EXPECT_EQ(log.take(), Lines{});
  EXPECT_EQ(levels[1].width, 20u);
}

TEST(Pyramids, ReportFailures) {
  const auto sample = [](Sample& s) {
    const auto src = s.input<uint8_t>(24, 20, {.packed = true});
    const auto one = s.output<uint8_t>(12, 10, {.packed = true}), two = s.output<uint8_t>(6, 5, {.packed = true});
    std::vector<orxPyramidLevel> levels = {{nullptr, 24, 20}, {one.data, 12, 10}, {two.data, 6, 5}};
    s.call(orxGpuPyramidCreateu8, src, 24, 20, 3, levels.data());
  };
  const Tracing tracing;
  const Lines messages = expectStatusKind(failEachCall(sample), kLateRaw);
  EXPECT_EQ(messages.front(), "Failed to create kernels .");
  // The list holds more lines than these, so single ones are looked up in it instead of comparing
  // the whole.
  EXPECT_NE(std::ranges::find(messages, "Failed to setup pyramid kernel argments 5."), messages.end());
  // Failed runs and mappings back are messages, each line as written, with the OpenCL error.
  for (const char* line : {"Failed to run pyramid kernel 0, -5! ", "pyramid failed to map buffer -5 "})
    EXPECT_NE(std::ranges::find(messages, line), messages.end()) << line;
}

}  // namespace
}  // namespace orx::test
