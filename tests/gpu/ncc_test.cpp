// The NCC search on a square, whose wrapper is in no slot.
#include "gpgpu/functions/ncc.h"

#include "catalogue/tracking.h"
#include "tests/gpu/support/gpu_test.h"

namespace orx::test {
namespace {

using Search = decltype(orxNCCPatchOnSquare8x8u8C);

// A template cut next to the centre of the search, or noise; searches that fail on the way are among them.
GpuSample searchSample(Search* gpu) {
  // The lambda copies the function pointer, since it is called after searchSample has returned.
  // One body serves both sides: on the GPU it calls the function passed in, otherwise the CPU
  // reference, with the same inputs.
  return [=](Sample& s) {
    const auto [width, height] = s.size({.minWidth = 9, .minHeight = 9});
    const auto img = s.input<uint8_t>(width, height, {.packed = true}),
               patch = s.input<uint8_t>(8, 8, {.packed = true});
    // The candidates put the search near one border, near the other, or in the middle. A window
    // runs from 4 before its centre to 3 after it, so with x = reach + 4 the centre reach columns
    // to the left is 4 and its window starts at column 0. The subtraction is unsigned: a width of
    // 9 with a reach of 5 wraps to a huge x, one of the searches that may fail.
    const uint32_t reach = s.between(0, 10, 5), x = s.pick({width - reach - 5, reach + 4, width / 2}),
                   y = s.pick({height - reach - 5, reach + 4, height / 2});
    if (s.pick({true, true, false}) && width >= 16 && height >= 16) {
      // The block starts at (x - 5, y - 4), so its window centre is (x - 1, y), one column left of
      // the search centre. The clamps keep the 8 x 8 block inside the image when the search lies
      // near a border.
      copy(img.view().crop(std::clamp<Index>(x - 5, 0, width - 8), std::clamp<Index>(y - 4, 0, height - 8), 8, 8),
           patch.view());
    }
    const auto best = s.output<uint16_t>(2);
    const auto ncc = s.output<int32_t>(1);
    const auto offsets = s.output<float>(2);
    s.mayFail("a search can fail");
    const int32_t status =
        s.call(onGpu() ? gpu : orxNCCPatchOnSquare8x8u8C, patch, img, width, height, x, y, 2 * reach + s.pick({0, 1}),
               s.pick({0u, 2000u, 100000u}), best, best + 1, ncc, s.pick({1u, 0u}), offsets, offsets + 1);
    if (status != 0) ncc.compareFirst(0);  // The GPU's wrapper reports a failed search as 999.
  };
}

TEST(Ncc, WrapperGivesTheReferencesSearch) { sweepGpu(searchSample(orxNCCPatchOnSquare8x8u8G)); }

TEST(Ncc, WrapperLeavesAForeignImageOrTemplateAlone) {
  // The wrapper checks nothing of the caller's: its own records are GPU buffers, and the search refuses the rest.
  const Picture<uint8_t> scene = Picture<uint8_t>::random(40, 30);
  const Shared image(scene.pixels), patch(64);
  std::vector<uint8_t> plainImage(scene.pixels), plainPatch(64);
  // Two rounds with one plain pointer each: first the image, then the template. The other one is a
  // GPU buffer, so each lookup is tested by itself.
  for (const auto& [src, sought] :
       {std::pair<const uint8_t*, const uint8_t*>(plainImage.data(), patch), {image, plainPatch.data()}}) {
    uint16_t x = 7, y = 7;
    int32_t ncc = 7;
    float sub[2] = {7, 7};
    EXPECT_EQ(orxNCCPatchOnSquare8x8u8G(sought, src, 40, 30, 20, 15, 8, 0, &x, &y, &ncc, 1, sub, sub + 1), 396);
    // The outputs start as 7, so a refused search that wrote anything would show here.
    EXPECT_EQ(std::tuple(x, y, ncc, sub[0], sub[1]), std::tuple(7, 7, 7, 7.0f, 7.0f));
  }
  EXPECT_EQ(cl::takeLaunches(), std::vector<cl::Launch>{});
}

TEST(Ncc, FindsACutTemplateWhereItWasCut) {
  const Picture<uint8_t> scene = Picture<uint8_t>::random(40, 30);
  const Shared image(scene.pixels), patch(64);
  // The template is columns 19 to 26 of rows 12 to 19 of the 40 wide scene, packed to 8 bytes a
  // row.
  for (int y = 0; y < 8; ++y) std::copy_n(&scene.pixels[(12 + y) * 40 + 19], 8, &patch[8 * y]);
  uint16_t x = 0, y = 0;
  int32_t ncc = 0;
  float offsets[2] = {5, 5};
  // The search is centred on (22, 17), not on the match at (23, 16), which is one column right and
  // one row up. Swapped axes or a result that is merely the start point would fail.
  EXPECT_EQ(orxNCCPatchOnSquare8x8u8G(patch, image, 40, 30, 22, 17, 8, 0, &x, &y, &ncc, 1, offsets, offsets + 1), 0);
  EXPECT_EQ(std::tuple(x, y, ncc), std::tuple(23, 16, 128));  // The window at (23, 16) starts at (19, 12).
  // One template takes a single 8 x 8 work group.
  EXPECT_EQ(cl::takeLaunches(), (std::vector<cl::Launch>{{"tzxNCC", {8, 8}, {8, 8}}}));

  // A flat template: the CPU's status, and 999 for the score.
  std::fill_n(static_cast<uint8_t*>(patch), 64, 7);
  EXPECT_EQ(orxNCCPatchOnSquare8x8u8G(patch, image, 40, 30, 22, 17, 8, 10, &x, &y, &ncc, 1, offsets, offsets + 1), 4);
  EXPECT_EQ(ncc, 999);
}

// Calls the host function directly with nine templates and holds each result against a separate
// search on the CPU.
TEST(Ncc, SearchesABatch) {
  const Picture<uint8_t> scene = Picture<uint8_t>::random(64, 48);
  const Shared image(scene.pixels), patches(9 * 64);
  std::vector<int16_t> centres;
  for (int i = 0; i < 9; ++i) {
    const int cx = 10 + 5 * i, cy = 10 + 3 * i;
    for (int y = 0; y < 8; ++y)
      std::copy_n(&scene.pixels[(cy - 4 + y + i % 2) * 64 + cx - 4 - i % 3], 8, &patches[64 * i + 8 * y]);
    centres.insert(centres.end(), {int16_t(cx), int16_t(cy)});
  }
  const Shared<int16_t> xy(centres);
  const Shared<NCCResStruct> results(9);
  // Starts at -1 like subX and subY below, so an offset that neither side writes still compares
  // equal.
  const Shared<float> offsets(18, -1.0f);
  EXPECT_EQ(orxGpuNCCPatchOnSquare8x8u8(image, 64, 48, patches, xy, results, offsets, 0, 9, 1, 6), 0);
  // Nine templates need a second group of eight, hence 16 in the second dimension, where a single
  // template has 8.
  EXPECT_EQ(cl::takeLaunches(), (std::vector<cl::Launch>{{"tzxNCC", {8, 16}, {8, 8}}}));
  for (int i = 0; i < 9; ++i) {
    uint16_t x = 0, y = 0;
    int32_t ncc = 0;
    float subX = -1, subY = -1;
    const int32_t status = orxNCCPatchOnSquare8x8u8C(patches + 64 * i, image, 64, 48, centres[2 * i],
                                                     centres[2 * i + 1], 6, 0, &x, &y, &ncc, 1, &subX, &subY);
    // The batch returns 0 even when one of its searches fails. That search then carries its status
    // negated in the score, which is why the CPU's status is turned round here.
    EXPECT_EQ(std::tuple(results[i].x, results[i].y, results[i].score), std::tuple(x, y, status ? -status : ncc)) << i;
    EXPECT_EQ(std::pair(offsets[2 * i], offsets[2 * i + 1]), std::pair(subX, subY)) << i;
  }
}

TEST(Ncc, GivesTheFiveBuffersBack) {
  const Shared image(64), patch(64), xy(4), results(8), offsets(8);
  // The release function takes registry entries, not host pointers, so each buffer is looked up by
  // its host address first.
  GpuBufferEntry* entries[5] = {_gpuGetCLBuf(image), _gpuGetCLBuf(patch), _gpuGetCLBuf(xy), _gpuGetCLBuf(results),
                                _gpuGetCLBuf(offsets)};
  // Taken while the buffers are mapped for the host, this is the state that the release must bring
  // back.
  const cl::Census mapped = cl::census();
  for (GpuBufferEntry* entry : entries) {
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(clEnqueueUnmapMemObject(gpu::queue(), entry->object, entry->host, 0, nullptr, nullptr), CL_SUCCESS);
  }
  // The unmaps are only queued. Without waiting, the census below could be taken before they are
  // done.
  ASSERT_EQ(clFinish(gpu::queue()), CL_SUCCESS);
  // Proves that the unmaps changed the census. If they did not, the last comparison would hold
  // even for a release that does nothing.
  EXPECT_NE(cl::census(), mapped);
  _gpuNccOnExitMemRelease(_gpuGetClBundle(), entries[0], entries[1], entries[2], entries[3], entries[4]);
  EXPECT_EQ(cl::census(), mapped);
}

TEST(Ncc, RefusesAndReportsFailures) {
  const Shared image(64), patch(64), xy(4), results(8), offsets(8);
  const auto search = [&](const uint8_t* src, uint32_t width, int32_t count, int32_t searchWidth) {
    // The buffers hold bytes, so each is first converted to its own pointer type and then
    // reinterpreted. Four bytes of xy make one centre and eight of offsets one pair of floats,
    // enough for the single search asked for below.
    return orxGpuNCCPatchOnSquare8x8u8(src, width, 8, patch, reinterpret_cast<int16_t*>(static_cast<uint8_t*>(xy)),
                                       reinterpret_cast<NCCResStruct*>(static_cast<uint8_t*>(results)),
                                       reinterpret_cast<float*>(static_cast<uint8_t*>(offsets)), 0, count, 0,
                                       searchWidth);
  };
  // Each of these three calls has one bad value: a width or a search width that needs more than 16
  // bits, or a negative count.
  EXPECT_EQ(search(image, 65536, 1, 4), 397);
  EXPECT_EQ(search(image, 8, -1, 4), 397);
  EXPECT_EQ(search(image, 8, 1, 65536), 397);
  std::vector<uint8_t> plain(64);
  EXPECT_EQ(search(plain.data(), 8, 1, 4), 396);
  // An empty batch is a success, not a refusal.
  EXPECT_EQ(search(image, 8, 0, 4), 0);

  // Failures write nothing to the caller.
  const auto sample = [](Sample& s) {
    const auto img = s.input<uint8_t>(24, 24, {.packed = true}), sought = s.input<uint8_t>(8, 8, {.packed = true});
    const auto best = s.output<uint16_t>(2);
    const auto ncc = s.output<int32_t>(1);
    s.call(orxNCCPatchOnSquare8x8u8G, sought, img, 24, 24, 12, 12, 8, 0u, best, best + 1, ncc, 1u, nullptr, nullptr);
  };
  std::vector<Failure> failures = failEachCall(sample);
  ASSERT_FALSE(failures.empty());
  for (const Failure& failure : failures) {
    // A record that the GPU allocator cannot give is a lack of memory; failures in giving the records back do not
    // touch the search.
    const int32_t result = failure.result.value_or(0);
    // Three outcomes are allowed: the OpenCL error moved down by 400, 399 from the allocator, or
    // success without a message. A run without a result counts as 0 and so must be silent too.
    EXPECT_TRUE(result == cl::kInjectedError - 400 || result == 399 || (result == 0 && failure.messages.empty()))
        << failure.call << ' ' << result;
  }
  EXPECT_EQ(distinctMessages(failures), (Lines{"Failed to set kernel args!", "Failed to run kernel!"}));

  // A search that fails on the GPU leaves the outputs as they were.
  const auto run = std::ranges::find(failures, "clEnqueueNDRangeKernel", &Failure::call);
  ASSERT_NE(run, failures.end());
  const Shared img(Picture<uint8_t>::random(24, 24).pixels), sought(64, uint8_t{9});
  uint16_t x = 7, y = 7;
  int32_t ncc = 7;
  float sub[2] = {7, 7};
  LogCapture log;
  // Armed only after the buffers exist, so that making them does not use up the count.
  cl::failCall(static_cast<int>(run - failures.begin()));
  EXPECT_EQ(orxNCCPatchOnSquare8x8u8G(sought, img, 24, 24, 12, 12, 8, 0, &x, &y, &ncc, 1, sub, sub + 1),
            cl::kInjectedError - 400);
  // Switches the injection off before the checks and before the buffers are released.
  cl::failCall(-1);
  EXPECT_EQ(gpuMessages(log.take()), Lines{"Failed to run kernel!"});
  EXPECT_EQ(std::tuple(x, y, ncc, sub[0], sub[1]), std::tuple(7, 7, 7, 7.0f, 7.0f));
}

}  // namespace
}  // namespace orx::test
