// Block-matching flow, whose wrapper is in no slot.
#include "gpgpu/functions/flow.h"

#include <deque>

#include "catalogue/matching.h"
#include "catalogue/tracking.h"
#include "tests/gpu/support/gpu_test.h"

namespace orx::test {
namespace {

using Flow = decltype(orxTrackBMOpticalFlow16x16u8C);

struct Search {
  uint32_t blockStep, searchWidth, searchHeight, searchStep;
};

// The second image is the first moved by (2, 1), with some noise, so that most blocks move.
GpuSample flowSample(Flow* gpu, Search search) {
  return [=](Sample& s) {
    const auto [width, height] = s.size({.minWidth = 16, .minHeight = 16});
    const auto src1 = s.input<uint8_t>(width, height), src2 = s.input<uint8_t>(width, height, {.stride = src1.stride});
    for (Index y = 0; y < height; ++y) {
      for (Index x = 0; x < width; ++x) {
        const uint8_t moved = src1.view().clamped(x - 2, y - 1);
        src2.view()(x, y) = s.random().next() % 8 ? moved : moved ^ 0x40;
      }
    }
    const uint32_t step = search.blockStep, blocks = ((width - 16) / step + 2) * ((height - 16) / step + 2);
    const auto list = [&] { return s.output<uint32_t>(blocks).data; };
    uint32_t *count = s.output<uint32_t>(1), *lists[] = {list(), list(), list(), list()};
    const uint32_t left = width >= 19 ? s.pick({0u, 3u}) : 0, top = height >= 21 ? s.pick({0u, 5u}) : 0;
    s.call(onGpu() ? gpu : orxTrackBMOpticalFlow16x16u8C, src1, src2, width, height, src1.stride, left, top, width,
           height, step, search.searchWidth, search.searchHeight, search.searchStep, 0, count, lists[0], lists[1],
           lists[2], lists[3]);
  };
}

// Where the block step and the search step agree about refining, the columns agree. 17 x 17 positions take two
// chunks of a group of 256.
constexpr Search kSearches[] = {{16, 4, 4, 2}, {16, 16, 16, 2}, {1, 3, 2, 1}, {5, 8, 6, 3}};

TEST(Flow, WrapperGivesTheReferencesVectors) {
  for (const Search& search : kSearches) {
    SCOPED_TRACE(testing::Message() << search.blockStep << ' ' << search.searchWidth << ' ' << search.searchStep);
    sweepGpu(flowSample(orxTrackBMOpticalFlow16x16u8G, search));
  }
  expectCpuForForeignBuffers(flowSample(orxTrackBMOpticalFlow16x16u8G, kSearches[1]));
}

// Away from the left and top edges, the coarse search cannot find a move by an odd amount; the CPU refines by the
// search step, the GPU by the block step.
TEST(Flow, RefinesByTheBlockStep) {
  const auto run = [](Flow* flow, uint32_t blockStep) {
    std::deque<Shared<uint8_t>> images;
    const Picture<uint8_t> scene = Picture<uint8_t>::random(64, 48);
    images.emplace_back(scene.pixels);
    images.emplace_back(scene.pixels);
    for (uint32_t y = 0; y < 48; ++y) {
      for (uint32_t x = 0; x < 64; ++x)
        images[1][y * 64 + x] = scene.pixels[std::max<int>(y - 1, 0) * 64 + std::max<int>(x - 1, 0)];
    }
    std::deque<Shared<uint32_t>> lists;
    for (int i = 0; i < 4; ++i) lists.emplace_back(64);
    uint32_t count = 0;
    EXPECT_EQ(flow(images[0], images[1], 64, 48, 64, 8, 8, 64, 48, blockStep, 4, 4, 2, 0, &count, lists[0], lists[1],
                   lists[2], lists[3]),
              0);
    std::vector<int> moves;
    for (uint32_t i = 0; i < count; ++i)
      moves.push_back(lists[2][i] - lists[0][i]), moves.push_back(lists[3][i] - lists[1][i]);
    return moves;
  };
  const std::vector<int> refined = run(orxTrackBMOpticalFlow16x16u8C, 1);
  ASSERT_FALSE(refined.empty());
  EXPECT_EQ(std::ranges::count(refined, 1), refined.size());
  EXPECT_EQ(run(orxTrackBMOpticalFlow16x16u8G, 2), run(orxTrackBMOpticalFlow16x16u8C, 2));
  const std::vector<int> coarse = run(orxTrackBMOpticalFlow16x16u8G, 1);
  EXPECT_TRUE(std::ranges::all_of(coarse, [](int move) { return move % 2 == 0; }));
}

TEST(Flow, ChecksArgumentsAndWhatFitsTheKernels) {
  const Shared<uint8_t> image(64 * 48);
  std::deque<Shared<uint32_t>> lists;
  for (int i = 0; i < 4; ++i) lists.emplace_back(64);
  const auto flow = [&](uint32_t width, uint32_t height, uint32_t stride, uint32_t left, uint32_t top, uint32_t right,
                        uint32_t bottom, uint32_t blockStep, uint32_t searchWidth, uint32_t searchStep) {
    uint32_t count = 77;
    const int32_t status = orxGpuTrackBMOpticalFlow16x16u8(image, image, width, height, stride, left, top, right,
                                                           bottom, blockStep, searchWidth, searchWidth, searchStep, 0,
                                                           &count, lists[0], lists[1], lists[2], lists[3]);
    return std::pair(status, count);
  };
  using Result = std::pair<int32_t, uint32_t>;
  EXPECT_EQ(flow(64, 48, 64, 10, 0, 25, 48, 8, 4, 1), Result(2, 77));
  EXPECT_EQ(flow(64, 48, 64, 10, 0, 26, 48, 8, 4, 1), Result(0, 0));
  EXPECT_EQ(flow(64, 48, 64, 30, 0, 10, 48, 8, 4, 1), Result(2, 77));  // Right of the left edge, reversed.
  EXPECT_EQ(flow(64, 48, 64, 0, 40, 64, 8, 8, 4, 1), Result(2, 77));
  EXPECT_EQ(flow(64, 48, 64, 0, 0, 64, 48, 8, 4, 0), Result(2, 77));
  EXPECT_EQ(flow(64, 48, 64, 0, 0, 64, 48, 0, 4, 1), Result(2, 77));
  EXPECT_EQ(flow(64, 48, 63, 0, 0, 64, 48, 8, 4, 1), Result(2, 77));
  EXPECT_EQ(flow(64, 48, 65536, 0, 0, 64, 48, 8, 4, 1), Result(397, 77));
  EXPECT_EQ(flow(64, 48, 64, 0, 0, 64, 48, 65536, 4, 1), Result(397, 77));
  EXPECT_EQ(flow(64, 48, 64, 0, 0, 64, 48, 8, 40000, 1), Result(397, 77));
  cl::takeLaunches();

  // 45 x 45 positions take eight chunks of six columns: 270 positions, for groups of at most 256.
  EXPECT_EQ(flow(64, 48, 64, 0, 0, 64, 48, 8, 22, 1).first, 0);
  EXPECT_EQ(cl::takeLaunches(), (std::vector<cl::Launch>{{"bmopt_local_pre", {7, 5}},
                                                         {"bmopt_local", {7, 5, 8 * 256}, {1, 1, 256}},
                                                         {"bmopt_local_reduce", {7, 5, 8}, {1, 1, 8}},
                                                         {"bmopt_local_refine", {7, 5, 128}, {1, 1, 128}},
                                                         {"bmopt_local_output", {7, 5}}}));
}

// The CPU's region checks take unsigned differences, so edges the wrong way round pass them unless they lie more than
// 2^32 - 16 apart, and its grid runs from the rounded left edge to the rounded right one. The wrapper gives what the
// CPU gives.
TEST(Flow, TheWrapperRefusesReversedRegionsAsTheCpu) {
  const Picture<uint8_t> scene = Picture<uint8_t>::random(64, 48);
  std::vector<uint8_t> moved(64 * 48);
  for (uint32_t y = 0; y < 48; ++y) {
    for (uint32_t x = 0; x < 64; ++x)
      moved[y * 64 + x] = scene.pixels[std::max<int>(y - 1, 0) * 64 + std::max<int>(x - 2, 0)];
  }
  const Shared<uint8_t> first(scene.pixels), second(moved);
  struct Region {
    uint32_t left, top, right, bottom;
  };
  for (const Region region : {Region{31, 0, 30, 48}, Region{0, 23, 64, 20}, Region{0xFFFFFFF8u, 0, 4, 48}}) {
    SCOPED_TRACE(testing::Message() << region.left << ' ' << region.top << ' ' << region.right << ' ' << region.bottom);
    const auto run = [&](Flow* flow, uint32_t* count, std::deque<Shared<uint32_t>>& lists) {
      return flow(first, second, 64, 48, 64, region.left, region.top, region.right, region.bottom, 8, 4, 4, 1, 0, count,
                  lists[0], lists[1], lists[2], lists[3]);
    };
    std::deque<Shared<uint32_t>> expected, found;
    for (int i = 0; i < 4; ++i) expected.emplace_back(64, 77), found.emplace_back(64, 77);
    uint32_t expectedCount = 99, foundCount = 99;
    const int32_t status = run(orxTrackBMOpticalFlow16x16u8C, &expectedCount, expected);
    EXPECT_EQ(run(orxGpuTrackBMOpticalFlow16x16u8, &foundCount, found), 2);
    EXPECT_EQ(run(orxTrackBMOpticalFlow16x16u8G, &foundCount, found), status);
    EXPECT_EQ(foundCount, expectedCount);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(found[i].values(), expected[i].values());
    EXPECT_EQ(status, 2);
    EXPECT_EQ(foundCount, 99u);
  }
}

TEST(Flow, ReportsFailures) {
  // With one chunk and a refinement, and with two chunks and their reduction.
  for (const Search& search : {kSearches[0], kSearches[1]}) {
    testing::internal::CaptureStdout();
    std::vector<Failure> failures = failEachCall(flowSample(orxGpuTrackBMOpticalFlow16x16u8, search));
    const std::string printed = testing::internal::GetCapturedStdout();
    for (const Failure& failure : failures) {
      if (failure.call == "clCreateBuffer") {
        EXPECT_EQ(failure.result, 399);
      }
    }
    std::erase_if(failures, [](const Failure& failure) { return failure.call == "clCreateBuffer"; });
    EXPECT_EQ(expectStatusKind(failures, gpu::StatusKind::kFirstError), Lines{});
    // Only the search's launch says that it failed, on the standard output.
    EXPECT_TRUE(printed.starts_with("error**********************\n")) << printed;
    EXPECT_EQ(printed.find_first_not_of("error*\n"), std::string::npos) << printed;
  }
}

}  // namespace
}  // namespace orx::test
