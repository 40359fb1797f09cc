/*
 * Checks how the stubs pass geometry operations to the DSP, with a fake DSP on the far side. One
 * group hands over fake pointers and compares the arguments that arrive, which shows how lengths
 * follow from counts, strides and index lists. The tests with real arrays run the C reference
 * first, then the stub on guarded memory, and expect equal results. The last group puts a counting
 * function in column 1 of a slot and then lets the remote call, the size of the set or the heap
 * stand in the way. The fake's call list is shared state, so tests that count calls clear it
 * first.
 */
#include "dsp/geometry.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "catalogue/geometry.h"
#include "tests/dsp/correspondences.h"
#include "tests/dsp/on_dsp.h"
#include "tests/geometry/scene.h"
#include "tests/support/guarded_memory.h"
#include "xdsp_rpc/stub_library.h"

// The copy of a correspondence set is the only thing here that the heap gives. The sanitizers bring a malloc of
// their own, which cannot be replaced. Only the test's own thread is refused: the library's workers may allocate
// meanwhile.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__) && defined(__GLIBC__)
#define ORX_CAN_FAIL_MALLOC 1
// One-shot flag of the current thread: the malloc that finds it set puts it back to false, so a
// single refusal does not spread to the allocation after it.
static thread_local bool gRefuseNextMalloc = false;
extern "C" void* __libc_malloc(size_t size);
extern "C" void* malloc(size_t size) noexcept {
  return std::exchange(gRefuseNextMalloc, false) ? nullptr : __libc_malloc(size);
}
#endif

namespace orx::test {
namespace {

using Wire_geometry = OnDsp;

// What follows the copy, whose address differs from call to call.
Arguments afterCopy(Arguments sent) {
  // A call that was not sent, or whose first argument has no address, gives an empty list. The
  // lists expected below are not empty, so the comparison then fails.
  if (sent.empty() || !sent[0].address) return {};
  sent.erase(sent.begin());
  return sent;
}

// The point arrays are declared whole, since the list may name the last of the 100
// correspondences, while an inlier array needs room for the 40 listed entries only. Where an
// operation has a result, the last value expected is what the stub put in the result variable
// before the call.
TEST_F(Wire_geometry, TheCopyDeclaresWholeArraysAndThePerEntryArraysFollowTheIndexList) {
  // A client may call the stubs directly, so they ask the entry points, which read the list. The points may be fake.
  const std::vector<uint16_t> list(40, 99);
  const orxCorrespondences corrs = {fakePointer<float>(), fakePointer<float>(4096), 2, 3, 100, list.data(), 40};
  const auto model = fakePointer<float>(12288), out = fakePointer<float>(16384), errors = fakePointer<float>(20480);
  const auto inliers = fakePointer<uint16_t>(24576);
  const auto count = fakePointer<uint32_t>(28672);
  const auto depths = fakePointer<float>(32768), squares = fakePointer<float>(36864);

  EXPECT_EQ(afterCopy(sent([&] { orxGeomAffineEvaluatef32Qc(&corrs, model, inliers, count, 0.5f); })),
            (Arguments{1, model, 9, inliers, 40, count, 0.5f, 0}));
  const orxRemoteCorrespondences copy = lastCorrespondences();
  EXPECT_EQ(copy.from, corrs.from);
  EXPECT_EQ(copy.to, corrs.to);
  EXPECT_EQ(copy.indices, corrs.indices);
  // Lengths count elements, not bytes: 100 correspondences at stride 2 give 200, at stride 3 they
  // give 300, and the list gives 40. The expected vector must keep the order written here.
  const uint32_t fields[] = {copy.fromLength,    copy.unused,    copy.toLength,
                             copy.fromStride,    copy.toStride,  copy.numCorrespondences,
                             copy.indicesLength, copy.numIndices};
  EXPECT_EQ(std::vector(std::begin(fields), std::end(fields)), (std::vector<uint32_t>{200, 0, 300, 2, 3, 100, 40, 40}));

  EXPECT_EQ(afterCopy(sent([&] { orxGeomHomographyEvaluatef32_v2Qc(&corrs, model, inliers, errors, count, 2); })),
            (Arguments{1, model, 9, inliers, 40, errors, 40, count, 2, 0}));
  EXPECT_EQ(afterCopy(sent([&] { orxGeomPoseEvaluatef32Qc(&corrs, model, inliers, count, 2); })),
            (Arguments{1, model, 12, inliers, 40, count, 2, 0}));
  // The first two outputs hold two floats for each of the 40 listed entries, hence 80; the other
  // two hold one.
  EXPECT_EQ(afterCopy(sent([&] { orxGeomPoseEvaluateErrorf32Qc(&corrs, model, out, errors, depths, squares); })),
            (Arguments{1, model, 12, out, 80, errors, 80, depths, 40, squares, 40, 0}));
  EXPECT_EQ(afterCopy(sent([&] { orxGeomPoseRefineGNf32Qc(&corrs, 2, 9, model, out, 0.25f); })),
            (Arguments{1, 2, 9, model, 12, out, 12, 0.25f, 0}));
  EXPECT_EQ(afterCopy(sent([&] { orxGeom3PointPoseEstimatef32Qc(&corrs, out, count); })),
            (Arguments{1, out, 48, count}));
  EXPECT_EQ(afterCopy(sent([&] { orxGeomHomographyRobustFitf32_v2Qc(&corrs, out, 1, 0.75f); })),
            (Arguments{1, out, 9, 1, 0.75f, 1}));

  // A list too short to be read may come without arrays.
  const orxCorrespondences empty = {nullptr, nullptr, 2, 2, 5, nullptr, 2};
  // Null arrays are declared with length 0, although 5 correspondences at stride 2 would make 10
  // floats. The count still travels as 5.
  EXPECT_EQ(afterCopy(sent([&] { orxGeomAffineFitf32Qc(&empty, out); })), (Arguments{1, out, 9}));
  const orxRemoteCorrespondences none = lastCorrespondences();
  EXPECT_EQ(std::vector<uint32_t>({none.fromLength, none.toLength, none.indicesLength, none.numCorrespondences}),
            (std::vector<uint32_t>{0, 0, 0, 5}));
}

TEST_F(Wire_geometry, PointArraysCountFloatsOfWholeStrides) {
  const auto pose = fakePointer<float>(), lens = fakePointer<float>(64), xyz = fakePointer<float>(128);
  const auto camera = fakePointer<float>(65536), device = fakePointer<float>(131072);
  const auto inFront = fakePointer<uint32_t>(196608);
  EXPECT_EQ(sent([&] { orxGeomProjectPoint3xNf32Qc(pose, lens, xyz, 12, 1000, camera, device, 8, inFront); }),
            (Arguments{pose, 12, lens, 8, xyz, 3000, 12, 1000, camera, 2000, device, 2000, 8, inFront, 1000}));
  EXPECT_EQ(sent([&] { orxGeomProjectPoint3xNf32Qc(pose, lens, xyz, 0, 1000, camera, device, 8, inFront); })[5],
            Argument(0));
  // A stride of 10 bytes holds two whole floats and the other two bytes are dropped, so 7 points
  // give 2 x 7 = 14, not the 17 that fit in 70 bytes. The output stride of 12 bytes gives 3 x 7 =
  // 21.
  EXPECT_EQ(sent([&] { orxGeomDistortPoint2xNf32Qc(lens, camera, 10, 7, device, 12); }),
            (Arguments{lens, 8, camera, 14, 10, 7, device, 21, 12}));
  EXPECT_EQ(sent([&] { orxGeomProjectPoint3x1f32Qc(pose, lens, xyz, camera, device); }),
            (Arguments{pose, 12, lens, 8, xyz, 3, camera, 2, device, 2, -1}));
  EXPECT_EQ(sent([&] { orxGeomPoseUpdatef32Qc(pose, lens, xyz, camera, 50, device); }),
            (Arguments{pose, 100, lens, 100, xyz, 50, camera, 50, 50, device, 12, 0}));
}

TEST_F(Wire_geometry, TransformsAndSinglePointsSendWholeMatrices) {
  const auto a = fakePointer<float>(), b = fakePointer<float>(4096), c = fakePointer<float>(8192);
  EXPECT_EQ(sent([&] { orxInvertAffineTransformf32Qc(a, b); }), (Arguments{a, 9, b, 9, 1}));
  EXPECT_EQ(sent([&] { orxGetPerspectiveTransformf32Qc(a, b, c); }), (Arguments{a, 8, b, 8, c, 9}));
  EXPECT_EQ(sent([&] { orxGeomUndistortPoint2x1f32Qc(a, b, c); }), (Arguments{a, 8, b, 2, c, 2}));
  EXPECT_EQ(sent([&] { orxGeomPoseOptimizeGNf32Qc(a, b, c, a, 7, c); }),
            (Arguments{a, 14, b, 14, c, 7, a, 7, 7, c, 12, 0}));
}

// A stride of 0 stands for packed rows, so 640 x 480 gives 307200 elements. Other strides are in
// bytes and include the padding: 2816 bytes are 704 floats, and 480 such rows give 337920.
TEST_F(Wire_geometry, DepthImagesTravelWholeRowsAndSmallIcpCallsAreDeclined) {
  const auto depth = fakePointer<float>(), dst = fakePointer<float>(1 << 22), map = fakePointer<float>(1 << 23);
  const auto mask = fakePointer<uint8_t>(1 << 24);
  const auto coefficients = fakePointer<float>(64);
  EXPECT_EQ(sent([&] {
              orxUndistortDisparityConvertDepthf32Qc(depth, 640, 480, 0, mask, 704, map, 0, 1, coefficients,
                                                     coefficients, dst, 0);
            }),
            (Arguments{depth, 307200,       640, 480,          0, mask, 337920, 704, map, 307200, 0,
                       1,     coefficients, 2,   coefficients, 2, dst,  307200, 0,   1}));
  EXPECT_EQ(
      sent([&] { orxRegisterDepthImagef32Qc(depth, 640, 480, 0, coefficients, coefficients, map, map, dst, 2816); }),
      (Arguments{depth, 307200, 640, 480, 0, coefficients, 9, coefficients, 9, map, 9, map, 3, dst, 337920, 2816, 1}));
  EXPECT_EQ(sent([&] { orxConvertDepthImageToPointCloudf32Qc(depth, 640, 480, 2560, coefficients, dst, 7680); }),
            (Arguments{depth, 307200, 640, 480, 2560, coefficients, 9, dst, 921600, 7680, 1}));

  const auto samples = fakePointer<uint16_t>();
  const auto points = fakePointer<float>(1 << 22);
  const auto icp = [&](uint32_t width, uint32_t height, uint32_t stride, uint32_t n) {
    return sent([&] {
      orxICPJacobianErrorSE3f32Qc(samples, width, height, stride, points, n, coefficients, coefficients, dst, dst, map,
                                  1);
    });
  };
  // For a 160 x 120 image the limit lies between 4224 and 4225 points: the first call sends
  // nothing, the second goes out. On an empty list at throws, so a call that is declined by
  // mistake fails the test.
  EXPECT_EQ(icp(160, 120, 0, 4224), Arguments{});
  EXPECT_EQ(icp(160, 120, 0, 4225).at(1), Argument(19200));
  EXPECT_EQ(icp(176, 144, 0, 5000).at(1), Argument(25344));
  EXPECT_EQ(icp(160, 120, 400, 5000).at(1), Argument(24000));
  const Arguments wide = icp(160, 120, 0, 5000);
  EXPECT_EQ(Arguments(wide.begin() + 5, wide.end()), (Arguments{points, 30000, 5000, coefficients, 12, coefficients, 6,
                                                                dst, 5000, dst, 5000, map, 30000, 1, 1}));
}

// Records of the sample's kind, for blocks 3 and 1 of a volume with a block stride of 3000 bytes.
constexpr orxDepthFusionRecord kRecords[] = {
    {1, 0.2f, {-0.3f, -0.2f, 1}, {0.05f, 0, 0.003f}, {0, 0.05f, 0.002f}, {0.001f, 0, 0.05f}, 3},
    {0, 0.3f, {0, 0.1f, 1.1f}, {0.03f, 0, 0}, {0, 0.03f, 0}, {0, 0, 0.03f}, 1}};
// The last block counts for its own 2916 bytes and not for a whole stride: 3 x 3000 + 2916 = 11916
// bytes, or 5958 values of 16 bits. Block 3 stands first in the records, so a length taken from
// the last record would be too short.
constexpr uint32_t kBlockStride = 3000, kVolumeBytes = 3 * kBlockStride + 2916;

TEST_F(Wire_geometry, DepthFusionSendsTheVolumeUpToTheEndOfTheHighestBlockNamed) {
  const auto volume = fakePointer<int16_t>(1 << 20);
  const auto depth = fakePointer<float>(1 << 22), intrinsics = fakePointer<float>();
  const auto fuse = [&](const orxDepthFusionRecord* records, uint32_t n, uint32_t stride) {
    return sent([&] { orxDepthFusion8x8x8xNs16Qc(records, volume, n, stride, depth, 40, 30, 0, intrinsics, 100); });
  };
  EXPECT_EQ(fuse(kRecords, 2, kBlockStride), (Arguments{kRecords, 2, volume, kVolumeBytes / 2, 2, kBlockStride, depth,
                                                        1200, 40, 30, 0, intrinsics, 4, 100, 1}));

  std::vector<orxDepthFusionRecord> ten(10, kRecords[0]);
  // The indices run from 9 down to 0, so the highest is again in the first record. Ten packed
  // blocks of 2916 bytes make 29160 bytes, which is 14580 values.
  for (uint32_t i = 0; i < 10; ++i) ten[i].blockIndex = 9 - i;
  EXPECT_EQ(fuse(ten.data(), 10, 2916).at(3), Argument(14580));
  EXPECT_EQ(fuse(kRecords, 0, 2916).at(3), Argument(0));
}

TEST_F(Wire_geometry, DepthFusionRunsOnTheDspWithTheVolumeAndRecordsItNeeds) {
  // Both buffers have exactly the size needed and a guard behind them, so touching anything beyond
  // the last record or beyond block 3 does not pass unseen.
  GuardedMemory records(sizeof kRecords, alignof(orxDepthFusionRecord), GuardSide::kAfter);
  GuardedMemory volume(kVolumeBytes, alignof(int16_t), GuardSide::kAfter);
  std::memcpy(records.data(), kRecords, sizeof kRecords);
  const auto voxels = reinterpret_cast<int16_t*>(volume.data());
  // The contents change from value to value: place 8 gets 8 % 7 * 999 = 999 and place 9 gets 9. A
  // block fused at the wrong offset, or a write to the 84 bytes between two blocks, then differs
  // from expected, which starts from the same contents.
  for (uint32_t i = 0; i < kVolumeBytes / 2; ++i) voxels[i] = static_cast<int16_t>(i % 2 ? i % 100 : i % 7 * 999);
  std::vector<int16_t> expected(voxels, voxels + kVolumeBytes / 2);
  std::vector<float> depth(40 * 30, 1.2f);
  const float intrinsics[] = {50, 50, 10.3f, 9.7f};

  const auto blocks = reinterpret_cast<const orxDepthFusionRecord*>(records.data());
  ASSERT_EQ(
      orxDepthFusion8x8x8xNs16C(kRecords, expected.data(), 2, kBlockStride, depth.data(), 40, 30, 160, intrinsics, 100),
      ORVIX_SUCCESS);
  fakeDsp()->calls.clear();
  EXPECT_EQ(orxDepthFusion8x8x8xNs16Qc(blocks, voxels, 2, kBlockStride, depth.data(), 40, 30, 160, intrinsics, 100),
            ORVIX_SUCCESS);
  // One recorded call shows that the stub sent the work. Had it run on the CPU without a call, the
  // voxels would match just as well.
  EXPECT_EQ(fakeDsp()->calls.size(), 1u);
  EXPECT_NE(std::vector(voxels, voxels + kVolumeBytes / 2), std::vector<int16_t>(expected.size()));
  EXPECT_EQ(std::vector(voxels, voxels + kVolumeBytes / 2), expected);
}

// 30 correspondences of a known homography, of which the list names every third; one in four is far off.
struct Matches {
  std::vector<float> from = std::vector<float>(30 * 3), to = std::vector<float>(30 * 2);
  std::vector<uint16_t> indices;
  orxCorrespondences corrs;

  // corrs is filled last, because it holds bare pointers into the vectors and push_back may move
  // the index list. A copy of this struct would still point into the original's vectors.
  Matches() {
    for (uint16_t i = 0; i < 30; ++i) {
      from[3 * i] = 0.8f * std::cos(1.7f * i), from[3 * i + 1] = 0.8f * std::sin(1.7f * i);
      project(kHomography, &from[3 * i], &to[2 * i]);
      // The shift of 1 is far above the squared error of 0.01 allowed below. The list names ten
      // entries, 1, 4, 7 and so on up to 28; of these 1, 13 and 25 are shifted and seven stay on
      // the homography.
      to[2 * i] += i % 4 == 1 ? 1.0f : 0.0f;
      if (i % 3 == 1) indices.push_back(i);
    }
    corrs = {from.data(), to.data(), 3, 2, 30, indices.data(), static_cast<uint32_t>(indices.size())};
  }
};

template <class T>
struct Guarded {
  explicit Guarded(size_t count) : memory(count * sizeof(T), alignof(T), GuardSide::kAfter) {}
  T* get() const { return reinterpret_cast<T*>(memory.data()); }
  std::vector<T> first(size_t count) const { return std::vector<T>(get(), get() + count); }
  GuardedMemory memory;
};

// The reference gets room for all 30 correspondences, the stub only for the ten listed. If the
// stub declared 30, the far side would be given a length that runs past the guard.
TEST_F(Wire_geometry, InlierListsHaveRoomForTheListedEntriesOnly) {
  const Matches matches;
  const size_t listed = matches.indices.size();
  std::vector<uint16_t> inliers(30);
  std::vector<float> errors(30);
  uint32_t count = 99;
  const int32_t expected = orxGeomHomographyEvaluatef32_v2C(&matches.corrs, kHomography.data(), inliers.data(),
                                                            errors.data(), &count, 0.01f);
  ASSERT_EQ(expected, -1);
  // Without inliers the comparisons below would hold for empty lists and prove nothing.
  ASSERT_GT(count, 0u);

  const Guarded<uint16_t> list(listed);
  const Guarded<float> squares(listed);
  const Guarded<uint32_t> found(1);
  fakeDsp()->calls.clear();
  EXPECT_EQ(orxGeomHomographyEvaluatef32_v2Qc(&matches.corrs, kHomography.data(), list.get(), squares.get(),
                                              found.get(), 0.01f),
            expected);
  EXPECT_EQ(*found.get(), count);
  EXPECT_EQ(list.first(count), std::vector(inliers.begin(), inliers.begin() + count));
  EXPECT_EQ(squares.first(count), std::vector(errors.begin(), errors.begin() + count));

  EXPECT_EQ(orxGeomAffineEvaluatef32Qc(&matches.corrs, kHomography.data(), list.get(), found.get(), 0.01f), -1);
  EXPECT_EQ(fakeDsp()->calls.size(), 2u);
}

// ---- When the DSP does not do the work ----

int fallBacks;

// Column 1 of a slot, which only counts its calls and answers 7.
template <class>
struct Counted;
// Splits a function type into result and parameters, so that call has exactly the signature the
// slot expects and can be called through it. The cast also works for a void result, where the 7 is
// dropped.
template <class Result, class... Parameters>
struct Counted<Result(Parameters...)> {
  static Result call(Parameters...) {
    ++fallBacks;
    return static_cast<Result>(7);
  }
};

// One wrapper with what it takes to divert its slot and judge its answer. Results become double so
// that one loop can check them. A wrapper without a result yields 7 by itself, and there only
// fallBacks tells whether column 1 ran.
struct Case {
  const char* wrapper;
  SlotId slot;
  AnyFunction counter;
  std::function<double()> call;
  std::optional<double> withoutMemory;  // Nothing: column 1 does the work.
};

template <class Slot>
Case caseOf(const char* wrapper, std::function<double()> call, std::optional<double> withoutMemory) {
  return {wrapper, Slot::kId, reinterpret_cast<AnyFunction>(&Counted<typename Slot::Function>::call), std::move(call),
          withoutMemory};
}

constexpr uint16_t kList[8] = {0, 1, 2, 3, 4, 5, 6, 7};  // Read by the entry points, which the stubs ask.
const orxCorrespondences kSet = {fakePointer<float>(), fakePointer<float>(), 2, 2, 8, kList, 8};

std::vector<Case> correspondenceCases() {
  float* const m = fakePointer<float>(4096);
  uint16_t* const list = fakePointer<uint16_t>(8192);
  uint32_t* const n = fakePointer<uint32_t>(12288);
  // The last argument is the answer due when the copy cannot be allocated. Wrappers without a
  // result leave it empty: they have no value to report the failure with, so column 1 must do the
  // work. The second fit answers 32768, the robust fits 1, the evaluations, the refinement and the
  // pose error -1.
  return {
      caseOf<slot::GeomAffineFitf32>("affine fit", [=] { return orxGeomAffineFitf32Qc(&kSet, m), 7.0; }, {}),
      caseOf<slot::GeomHomographyFitf32>("homography fit", [=] { return orxGeomHomographyFitf32Qc(&kSet, m), 7.0; },
                                         {}),
      caseOf<slot::GeomHomographyFitf32_v2>(
          "second fit", [=] { return double(orxGeomHomographyFitf32_v2Qc(&kSet, m, 1)); }, 32768),
      caseOf<slot::GeomHomographyRobustFitf32>(
          "robust fit", [=] { return double(orxGeomHomographyRobustFitf32Qc(&kSet, m, 1)); }, 1),
      caseOf<slot::GeomHomographyRobustFitf32_v2>(
          "second robust fit", [=] { return double(orxGeomHomographyRobustFitf32_v2Qc(&kSet, m, 0, 1)); }, 1),
      caseOf<slot::GeomAffineEvaluatef32>(
          "affine evaluation", [=] { return orxGeomAffineEvaluatef32Qc(&kSet, m, list, n, 1); }, -1),
      caseOf<slot::GeomHomographyEvaluatef32>(
          "homography evaluation", [=] { return orxGeomHomographyEvaluatef32Qc(&kSet, m, list, n, 1); }, -1),
      caseOf<slot::GeomHomographyEvaluatef32_v2>(
          "second homography evaluation", [=] { return orxGeomHomographyEvaluatef32_v2Qc(&kSet, m, list, m, n, 1); },
          -1),
      caseOf<slot::GeomPoseEvaluatef32>(
          "pose evaluation", [=] { return orxGeomPoseEvaluatef32Qc(&kSet, m, list, n, 1); }, -1),
      caseOf<slot::GeomPoseRefineGNf32>(
          "pose refinement", [=] { return orxGeomPoseRefineGNf32Qc(&kSet, 1, 3, m, m, 0); }, -1),
      caseOf<slot::GeomPoseEvaluateErrorf32>(
          "pose error", [=] { return orxGeomPoseEvaluateErrorf32Qc(&kSet, m, m, m, m, m); }, -1),
      caseOf<slot::Geom3PointPoseEstimatef32>("three-point pose",
                                              [=] { return orxGeom3PointPoseEstimatef32Qc(&kSet, m, n), 7.0; }, {}),
  };
}

// The scripted failure meets the single remote call, after which the stub must run column 1 once
// and not send again. No case may leave a line in the log.
TEST_F(Wire_geometry, AFailedRemoteCallRunsColumn1AndAnswersWithIt) {
  for (const Case& c : correspondenceCases()) {
    SCOPED_TRACE(c.wrapper);
    const Override fallBack(c.slot.entry(ORX_IMPL_NEON), c.counter);
    fallBacks = 0;
    fakeDsp()->calls.clear();
    fakeDsp()->answers = {dsp::kFailed};
    EXPECT_EQ(c.call(), 7);
    EXPECT_EQ(fallBacks, 1);
    EXPECT_EQ(fakeDsp()->calls.size(), 1u);
  }
  EXPECT_EQ(log.take(), Lines{});
}

// 2^31 correspondences at stride 2 need 2^32 floats, one more than a 32-bit length can express;
// cut to 32 bits, the length would be 0. So nothing is sent and column 1 runs.
TEST_F(Wire_geometry, ASetWithArraysBeyond32BitsRunsColumn1) {
  const orxCorrespondences huge = {fakePointer<float>(), fakePointer<float>(), 2, 2, 1u << 31, kList, 8};
  const auto m = fakePointer<float>(4096);
  const Override fallBack(slot::GeomAffineFitf32::kId.entry(ORX_IMPL_NEON),
                          reinterpret_cast<AnyFunction>(&Counted<slot::GeomAffineFitf32::Function>::call));
  fallBacks = 0;
  EXPECT_EQ(sent([&] { orxGeomAffineFitf32Qc(&huge, m); }), Arguments{});
  EXPECT_EQ(fallBacks, 1);

  // Two values for each of 2^31 listed entries would not fit either, but such a list is one that the entry point
  // reads, and only 4 GiB of entries could show it. An entry past the last correspondence the entry refuses, and
  // so does the stub, before it reads anything or sends.
  const uint16_t pastTheEnd[] = {0, 8};
  const orxCorrespondences badList = {fakePointer<float>(), fakePointer<float>(), 2, 2, 8, pastTheEnd, 2};
  const Override errorFallBack(slot::GeomPoseEvaluateErrorf32::kId.entry(ORX_IMPL_NEON),
                               reinterpret_cast<AnyFunction>(&Counted<slot::GeomPoseEvaluateErrorf32::Function>::call));
  float answer = 0;
  EXPECT_EQ(sent([&] { answer = orxGeomPoseEvaluateErrorf32Qc(&badList, m, m, m, m, m); }), Arguments{});
  // The stub must answer as the public entry does for the same set. fallBacks is not reset in
  // between, so the 1 below is still the earlier fallback and shows that this refusal did not run
  // column 1.
  EXPECT_EQ(answer, orxGeomPoseEvaluateErrorf32(&badList, m, m, m, m, m));
  EXPECT_EQ(fallBacks, 1);
}

TEST_F(Wire_geometry, WithoutMemoryForTheCopyTheStatedAnswerOrColumn1) {
#ifndef ORX_CAN_FAIL_MALLOC
  GTEST_SKIP() << "the heap cannot be made to fail here";
#else
  for (const Case& c : correspondenceCases()) {
    SCOPED_TRACE(c.wrapper);
    const Override fallBack(c.slot.entry(ORX_IMPL_NEON), c.counter);
    fallBacks = 0;
    fakeDsp()->calls.clear();
    // Set last, so that the next malloc on this thread is the one made inside the stub. It is
    // cleared right after the call, because a stub that did not allocate would pass the refusal on
    // to one of the checks below.
    gRefuseNextMalloc = true;
    const double answer = c.call();
    gRefuseNextMalloc = false;
    EXPECT_EQ(answer, c.withoutMemory.value_or(7));
    // A stated answer excludes column 1, and a missing one demands it exactly once. Either way
    // nothing is sent, as there is no copy to send.
    EXPECT_EQ(fallBacks, c.withoutMemory ? 0 : 1);
    EXPECT_EQ(fakeDsp()->calls.size(), 0u);
  }
  EXPECT_EQ(log.take(), Lines{});
#endif
}

}  // namespace
}  // namespace orx::test
