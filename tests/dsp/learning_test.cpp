// The remote calls of the learning operations, and the handles that the DSP makes.
#include <cmath>
#include <functional>
#include <numeric>

#include "catalogue/learning.h"
#include "dispatch/builders.h"
#include "dsp/learning.h"
#include "tests/dsp/fall_back.h"
#include "tests/dsp/on_dsp.h"
#include "tests/dsp/visit.h"
#include "xdsp_rpc/remote_objects.h"

namespace orx::test {
namespace {

// A DSP's handle is of use only on that DSP, so the samples make theirs there.
[[maybe_unused]] const bool handlesOnDsp =
    sweepTogether({"orxKDTreeCreate36s8f32", "orxKDTreeQuery36s8f32", "orxKDTreeDestroy36s8f32"}) &&
    sweepTogether({"orxHOGInit", "orxExtractHOGu16", "orxHOGDeInit"});

// With the stubs in the DSP's columns, where an entry sends a call on the DSP's handle.
class Wire_learning : public OnDsp {
 protected:
  Wire_learning() { orxTableHWInit(orxFuncTable, orxInternalFuncTable, true, false); }
};

TEST_F(Wire_learning, ClusteringSendsWholeRowsOfPoints) {
  // The offsets keep the made-up buffers apart, so that a swapped pair of arguments shows up in
  // the comparison.
  const auto points = fakePointer<float>(), centers = fakePointer<float>(1 << 20);
  const auto indices = fakePointer<int32_t>(2 << 20);
  const auto counts = fakePointer<uint32_t>(3 << 20), bindings = counts + 64;
  const auto newCenters = centers + 4096, sums = centers + 8192;
  // A stride of 144 bytes is 36 floats, so 1000 points make 36000. The 900 appears twice in a row,
  // as the length of the indices and as the count itself, and it also sizes the bindings. Centers
  // are 160 / 4 * 20 = 800 floats.
  EXPECT_EQ(sent([&] {
              orxClusterEuclideanf32Qc(points, 1000, 36, 144, indices, 900, 20, centers, 160, newCenters, counts,
                                       bindings, sums);
            }),
            (Arguments{points, 36000,      1000, 36,     144, indices,  900, 900,  20, centers, 800,
                       160,    newCenters, 800,  counts, 20,  bindings, 900, sums, 20, 0}));
  EXPECT_EQ(
      sent([&] {
        // This form has no index list. The points are measured by the 1000, as 40 * 1000 bytes,
        // and the 7 is passed on without entering a length.
        orxClusterEuclideanu8Qc(fakePointer(), 7, 36, 40, 1000, 20, centers, 160, newCenters, counts, bindings, sums);
      }),
      (Arguments{fakePointer(), 40000, 7, 36, 40, 1000, 20, centers, 800, 160, newCenters, 800, counts, 20, bindings,
                 1000, sums, 20, 0}));
  const auto lut = fakePointer<uint32_t>(), ids = fakePointer<uint32_t>(4096);
  const auto targets = fakePointer<uint16_t>(8192);
  // Nine vectors of 36 bytes make 324, and the table holds two entries for each of its 3 items,
  // hence 6.
  EXPECT_EQ(sent([&] { orxLinearSearchPrepare8x36s8Qc(lut, 3, fakePointer<int8_t>(), ids, targets, ids + 9, 9); }),
            (Arguments{lut, 6, 3, fakePointer<int8_t>(), 324, ids, 9, targets, 9, ids + 9, 9, 9, 0}));
}

TEST_F(Wire_learning, PatternsAndPredictionsDeclineSmallWork) {
  const auto src = fakePointer(), dst = fakePointer(1 << 20);
  // The radius takes a border off each side of the result: 638 * 478 = 304964 bytes, while the
  // source keeps its full size.
  EXPECT_EQ(sent([&] { orxGLBPu8Qc(src, 640, 480, 0, 1, 8, dst, 0); }),
            (Arguments{src, 307200, 640, 480, 0, 1, 8, dst, 304964, 0, 1}));
  // True means that the wrapper declined, whatever status an accepted call ends with.
  const auto glbp = [&](uint32_t width, uint32_t height, uint32_t radius) {
    return orxGLBPu8Qc(src, width, height, 0, radius, 8, dst, 0) == kDeclinedByDsp;
  };
  // Queued zeros let calls succeed without the fake touching the made-up pointers. Four of the
  // calls below get through, so eight are enough.
  fakeDsp()->answers.assign(8, 0);
  EXPECT_TRUE(glbp(176, 144, 1));
  EXPECT_FALSE(glbp(177, 144, 1));
  // At 15 * 2000 pixels the image is well above the size floor, so it is the width that declines
  // it at radius 4; one more column is accepted.
  EXPECT_TRUE(glbp(15, 2000, 4));
  EXPECT_FALSE(glbp(16, 2000, 4));

  const auto svm = [&](uint32_t vectors, uint32_t supports) {
    return orxSVMPredict2Classf32Qc(ORVIX_SVM_LINEAR, 1, 1, 0, fakePointer<float>(), 36, supports, 0,
                                    fakePointer<float>(), 0, fakePointer<float>(), vectors, 0, fakePointer<float>());
  };
  // 176 vectors of 36 floats are 25344 bytes, the same figure as the 176 x 144 image above, and
  // one more vector goes to the DSP.
  EXPECT_EQ(svm(176, 100), kDeclinedByDsp);
  EXPECT_EQ(svm(177, 100), ORVIX_FAILURE);  // The preset, as the DSP wrote nothing.
  const WithoutLimits unlimited;
  EXPECT_EQ(svm(176, 100), ORVIX_FAILURE);
}

// Whether the release of a handle takes it for one of the CPU: it then reaches the CPU's column, and not the DSP.
template <class Slot, class Handle>
bool isForgotten(Handle* handle) {
  // Static so that the lambda below can set it without a capture, which it needs to become a
  // function pointer. Each instantiation has its own.
  static bool reached;
  reached = false;
  // The generic lambda takes on the slot's exact signature, and the value-initialised result also
  // works where that is void. Standing in for the CPU's release, it keeps a handle that may not be
  // the CPU's from being dereferenced.
  typename Slot::Function* const cpu = [](auto...) {
    reached = true;
    return typename std::function<typename Slot::Function>::result_type();
  };
  const Override release(Slot::kId.entry(ORX_IMPL_NEON), reinterpret_cast<AnyFunction>(cpu));
  fakeDsp()->calls.clear();
  // Called through the DSP's column, where a handle still known as the DSP's would produce a
  // remote call and leave `reached` false.
  Slot::body(ORX_IMPL_CDSP)(handle);
  return reached && fakeDsp()->calls.empty();
}

// Four descriptors, a query and the results of a search, as the CPU's tree gives them.
struct Search {
  std::vector<int8_t> vectors = std::vector<int8_t>(4 * 36);
  std::vector<float> invLengths = std::vector<float>(4);
  std::vector<int8_t> query = std::vector<int8_t>(36, 9);
  // 99 and the -5s below are values that a search is not expected to give, so a test can tell
  // written results from untouched ones.
  uint32_t found = 99;
  std::vector<int32_t> indices = std::vector<int32_t>(3, -5);
  std::vector<float> distances = std::vector<float>(3, -5);

  Search() {
    for (int i = 0; i < 4; ++i) {
      // Row i counts up from -20 * i: 0 to 35, then -20 to 15, -40 to -5 and -60 to -25. All stay
      // within int8_t, and the rows differ enough to be ranked.
      std::iota(vectors.begin() + 36 * i, vectors.begin() + 36 * (i + 1), static_cast<int8_t>(-20 * i));
      invLengths[i] =
          1 / std::sqrt(std::inner_product(&vectors[36 * i], &vectors[36 * (i + 1)], &vectors[36 * i], 0.f));
    }
  }

  // Takes the entry as a parameter so that the CPU, DSP and dispatching forms get identical
  // arguments. The query is 36 nines, of length sqrt(36 * 81) = 54, hence 1 / 54. Up to 3
  // neighbours are asked for, which is the size of both result vectors.
  int32_t run(auto query36, orxKDTreeHandle* tree, const uint8_t* reserved = nullptr) {
    return query36(tree, query.data(), 1.0f / 54, 3, 3.0f, 8, reserved, &found, indices.data(), distances.data());
  }
  // Compares the results alone, not the inputs.
  bool operator==(const Search& other) const {
    return std::tie(found, indices, distances) == std::tie(other.found, other.indices, other.distances);
  }
};

TEST_F(Wire_learning, TreesMadeOnTheDspAreSearchedThereInEveryMode) {
  // The reference code's answer comes first, as the yardstick for the same search on the DSP.
  Search onCpu, onDsp;
  orxKDTreeHandle* cpuTree = nullptr;
  ASSERT_EQ(orxKDTreeCreate36s8f32C(onCpu.vectors.data(), onCpu.invLengths.data(), 4, &cpuTree), 0);
  ASSERT_EQ(onCpu.run(orxKDTreeQuery36s8f32C, cpuTree), 0);
  // With a single hit, a wrong order of the results would go unnoticed.
  ASSERT_GT(onCpu.found, 1u);
  orxKDTreeDestroy36s8f32C(cpuTree);

  orxKDTreeHandle* tree = nullptr;
  fakeDsp()->calls.clear();
  ASSERT_EQ(orxKDTreeCreate36s8f32Qc(onDsp.vectors.data(), onDsp.invLengths.data(), 4, &tree), 0);
  // The handle is not an address but the DSP's 32-bit number in the shape of a pointer, so it must
  // not be dereferenced on this side.
  const uint32_t word = dsp::objectWord(tree);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(tree), word);  // Zero-extended.
  // Four vectors of 36 bytes make 144. The closing zeros are the tree and the status as preset
  // before the call.
  EXPECT_EQ(fakeDsp()->calls.at(0).arguments,
            (Arguments{onDsp.vectors.data(), 144, onDsp.invLengths.data(), 4, 4, 0, 0}));

  // The mode keeps calls on the CPU, but this tree is the DSP's.
  EXPECT_EQ(onDsp.run(orxKDTreeQuery36s8f32, tree), 0);
  EXPECT_EQ(onDsp, onCpu);
  const uint8_t mask = 1;
  // The tree travels as its number, and a mask for four vectors has a length of 1. Both result
  // buffers are sized by the 3 neighbours asked for.
  EXPECT_EQ(sent([&] { onDsp.run(orxKDTreeQuery36s8f32, tree, &mask); }),
            (Arguments{word, onDsp.query.data(), 36, 1.0f / 54, 3, 3.0f, 8, &mask, 1, &onDsp.found,
                       onDsp.indices.data(), 3, onDsp.distances.data(), 3, 0}));
  EXPECT_EQ(sent([&] { onDsp.run(orxKDTreeQuery36s8f32, tree); }).at(8), Argument(0));  // No mask, no length.

  fakeDsp()->calls.clear();
  EXPECT_EQ(orxKDTreeDestroy36s8f32(tree), 0);
  EXPECT_EQ(fakeDsp()->calls.at(0).arguments, (Arguments{word, 0}));
  EXPECT_EQ(fakeDsp()->calls.at(0).handle, 101u);
}

TEST_F(Wire_learning, TreesOfTheCpuNeverReachTheDsp) {
  Search expected, actual;
  orxKDTreeHandle *cpuTree = nullptr, *tree = nullptr;
  orxKDTreeCreate36s8f32C(expected.vectors.data(), expected.invLengths.data(), 4, &cpuTree);
  expected.run(orxKDTreeQuery36s8f32C, cpuTree);
  orxKDTreeDestroy36s8f32C(cpuTree);

  fakeDsp()->answers = {7};  // The DSP fails, and the CPU makes the tree.
  // The caller sees success although the DSP failed, and the handle it gets is one of the CPU.
  EXPECT_EQ(orxKDTreeCreate36s8f32Qc(actual.vectors.data(), actual.invLengths.data(), 4, &tree), 0);
  // Drops the failed creation, so that the empty list at the end covers the search and the
  // release.
  fakeDsp()->calls.clear();
  EXPECT_EQ(actual.run(orxKDTreeQuery36s8f32Qc, tree), 0);
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(orxKDTreeDestroy36s8f32Qc(tree), 0);
  EXPECT_TRUE(fakeDsp()->calls.empty());
}

TEST_F(Wire_learning, WithoutTheDspItsTreesFailAndAreForgotten) {
  Search search;
  orxKDTreeHandle* tree = nullptr;
  ASSERT_EQ(orxKDTreeCreate36s8f32Qc(search.vectors.data(), search.invLengths.data(), 4, &tree), 0);
  fakeDsp()->answers = {7};
  // The CPU cannot search a tree that lives on the DSP, so there is no fallback: the search fails
  // and reports 0 found, with the index buffer left as it was.
  EXPECT_EQ(search.run(orxKDTreeQuery36s8f32Qc, tree), -1);
  EXPECT_EQ(search.found, 0u);
  EXPECT_EQ(search.indices, std::vector<int32_t>(3, -5));

  fakeDsp()->answers = {7};
  // Release reports success even when the DSP could not be reached, and the handle is forgotten,
  // so a second release no longer goes to the DSP.
  EXPECT_EQ(orxKDTreeDestroy36s8f32Qc(tree), 0);
  EXPECT_TRUE(isForgotten<slot::KDTreeDestroy36s8f32>(tree));

  int32_t status = 1;  // What the DSP would do once it is back.
  // The failed release left the tree alive in the fake, so it is freed here by a direct call with
  // its number.
  EXPECT_EQ(orvixdsp_orxKDTreeDestroy36s8f32Q(cdsp_domain_handle, dsp::objectWord(tree), &status), 0);
  EXPECT_EQ(status, 0);
}

TEST_F(Wire_learning, ATreeThatCannotBeToldApartIsReleasedAndMadeOnTheCpu) {
  uint64_t stray = 0;  // A channel of no domain.
  // The channel is opened but not stored as a domain's handle, so a tree made over it cannot be
  // assigned to a domain later.
  ASSERT_EQ(orvixdsp_open("file:///liborvixdsp_skel.so?orvixdsp_skel_handle_invoke&_modver=1.0&_dom=cdsp", &stray), 0);
  Search expected, actual;
  orxKDTreeHandle *cpuTree = nullptr, *tree = nullptr;
  orxKDTreeCreate36s8f32C(expected.vectors.data(), expected.invLengths.data(), 4, &cpuTree);
  expected.run(orxKDTreeQuery36s8f32C, cpuTree);
  orxKDTreeDestroy36s8f32C(cpuTree);

  fakeDsp()->calls.clear();
  EXPECT_EQ(orxKDTreeCreate36s8f32Q_abstractionLayer(stray, actual.vectors.data(), actual.invLengths.data(), 4, &tree),
            0);
  Lines functions;
  // The pointer from `fakeDsp` holds the fake's lock, and naming it in the loop's head keeps the
  // lock for the whole walk over the calls.
  for (const auto fake = fakeDsp(); const RemoteCallRecord& call : fake->calls) functions.push_back(call.function);
  EXPECT_EQ(functions, (Lines{"orvixdsp_orxKDTreeCreate36s8f32Q", "orvixdsp_orxKDTreeDestroy36s8f32Q"}));
  EXPECT_EQ(actual.run(orxKDTreeQuery36s8f32Qc, tree), 0);
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(orxKDTreeDestroy36s8f32Qc(tree), 0);
  // Still the creation and the release from before: the search and the destruction of the
  // replacement stayed on the CPU.
  EXPECT_EQ(fakeDsp()->calls.size(), 2u);
  orvixdsp_close(stray);
}

TEST_F(Wire_learning, ATreeThatAnotherDomainNumberedAlikeIsMadeOnTheCpu) {
  Search expected, onCdsp, onAdsp;
  orxKDTreeHandle *cpuTree = nullptr, *cdspTree = nullptr, *adspTree = nullptr;
  orxKDTreeCreate36s8f32C(expected.vectors.data(), expected.invLengths.data(), 4, &cpuTree);
  expected.run(orxKDTreeQuery36s8f32C, cpuTree);
  orxKDTreeDestroy36s8f32C(cpuTree);

  // The fake numbers trees per channel starting at 1, so this tree and the first one on the ADSP
  // get the same number, and a handle holding just that number could mean either.
  ASSERT_EQ(orxKDTreeCreate36s8f32Qc(onCdsp.vectors.data(), onCdsp.invLengths.data(), 4, &cdspTree), 0);
  uint64_t adsp = 0;
  ASSERT_EQ(orvixdsp_open("file:///liborvixdsp_skel.so?orvixdsp_skel_handle_invoke&_modver=1.0&_dom=adsp", &adsp), 0);
  adsp_domain_handle = adsp;
  fakeDsp()->calls.clear();
  EXPECT_EQ(orxKDTreeCreate36s8f32Qa(onAdsp.vectors.data(), onAdsp.invLengths.data(), 4, &adspTree), 0);
  {
    // The block ends the hold on the fake's lock before the calls that follow need it.
    const auto fake = fakeDsp();
    ASSERT_EQ(fake->calls.size(), 2u);  // The ADSP gave the CDSP tree's number, and its tree is released.
    EXPECT_EQ(fake->calls[1].function, "orvixdsp_orxKDTreeDestroy36s8f32Q");
    EXPECT_EQ(fake->calls[1].arguments.at(0), Argument(dsp::objectWord(cdspTree)));
    EXPECT_EQ(fake->calls[1].handle, adsp);
  }
  fakeDsp()->calls.clear();
  EXPECT_EQ(onAdsp.run(orxKDTreeQuery36s8f32Qa, adspTree), 0);
  EXPECT_EQ(onAdsp, expected);
  EXPECT_TRUE(fakeDsp()->calls.empty());
  // The tree decides where the search goes, not the entry: called through the ADSP's form, it
  // still travels on the CDSP's channel.
  EXPECT_EQ(onCdsp.run(orxKDTreeQuery36s8f32Qa, cdspTree), 0);
  EXPECT_EQ(onCdsp, expected);
  EXPECT_EQ(fakeDsp()->calls.at(0).handle, cdsp_domain_handle);

  EXPECT_EQ(orxKDTreeDestroy36s8f32Qa(adspTree), 0);
  EXPECT_EQ(orxKDTreeDestroy36s8f32Qa(cdspTree), 0);
  // One search and one release, both for the CDSP's tree; the tree made on the CPU adds nothing.
  EXPECT_EQ(fakeDsp()->calls.size(), 2u);
  orvixdsp_close(adsp);
}

// A HOG set-up of 64 x 32 pixels, in cells of 8 and blocks of 16.
struct Hog {
  std::vector<uint16_t> magnitudes = std::vector<uint16_t>(64 * 32, 300);
  std::vector<uint16_t> angles = std::vector<uint16_t>(64 * 32);
  uint32_t length = 0;
  void* handle = nullptr;

  Hog() {
    // Angles run through 0 to 179 and start over, so the orientations vary while the magnitudes
    // stay at 300.
    for (size_t i = 0; i < angles.size(); ++i) angles[i] = i % 180;
  }

  orxStatus init(auto entry) { return entry(64, 32, 8, 16, 8, 9, ORVIX_HOG_L2, &length, &handle); }
  // Strides of 0 are for entry points and wrappers, which fill them in.
  std::vector<uint16_t> extract(auto entry, orxStatus expected, uint32_t stride = 0) {
    // Prefilled with 7 so that a failed extraction can be shown to leave the features alone.
    std::vector<uint16_t> features(length, 7);
    EXPECT_EQ(entry(magnitudes.data(), 64, 32, stride, angles.data(), stride, 8, 16, 8, 9, ORVIX_HOG_L2,
                    features.data(), length, handle),
              expected);
    return features;
  }
};

TEST_F(Wire_learning, HogHandlesStayWithTheSideThatMadeThem) {
  Hog cpu, dsp;
  ASSERT_EQ(cpu.init(orxHOGInitC), ORVIX_SUCCESS);
  // The reference code is called directly and needs its stride spelled out: 64 uint16 values are
  // 128 bytes.
  const std::vector<uint16_t> expected = cpu.extract(orxExtractHOGu16C, ORVIX_SUCCESS, 128);
  orxHOGDeInitC(cpu.handle);

  EXPECT_EQ(sent([&] { dsp.init(orxHOGInitQc); }), (Arguments{64, 32, 8, 16, 8, 9, 0, &dsp.length, 0, 0}));
  ASSERT_EQ(dsp.init(orxHOGInitQc), ORVIX_SUCCESS);
  EXPECT_EQ(dsp.length, cpu.length);
  EXPECT_EQ(dsp.extract(orxExtractHOGu16, ORVIX_SUCCESS), expected);  // The mode keeps calls on the CPU.
  Arguments arguments = sent([&] { dsp.extract(orxExtractHOGu16Qc, ORVIX_SUCCESS); });
  // The features live in a vector local to `extract`, gone by now, so the address can be checked
  // for null but not compared. It is blanked before the lists are matched.
  EXPECT_NE(arguments.at(13), Argument(nullptr));
  arguments[13] = nullptr;  // The features, which the strides of 0 do not concern.
  EXPECT_EQ(arguments, (Arguments{dsp.magnitudes.data(), 2048, 64, 32, 128, dsp.angles.data(), 2048, 128, 8, 16, 8, 9,
                                  0, nullptr, dsp.length, dsp.length, dsp::objectWord(dsp.handle), 0}));

  fakeDsp()->answers = {7};
  // These 7s are the prefill, unrelated to the error of 7 queued above. With no CPU fallback for
  // the DSP's handle, nothing has been written.
  EXPECT_EQ(dsp.extract(orxExtractHOGu16Qc, ORVIX_FAILURE), std::vector<uint16_t>(dsp.length, 7));
  fakeDsp()->calls.clear();  // Rows too long to describe fail too, as the CPU cannot take the handle.
  // 0x80000000 columns of two bytes make a row of 2^32 bytes, one more than a 32-bit stride can
  // hold.
  EXPECT_EQ(orxExtractHOGu16Qc(fakePointer<uint16_t>(), 0x80000000u, 2, 0, fakePointer<uint16_t>(), 0, 8, 16, 8, 9,
                               ORVIX_HOG_L2, fakePointer<uint16_t>(), 0, dsp.handle),
            ORVIX_FAILURE);
  EXPECT_TRUE(fakeDsp()->calls.empty());
  fakeDsp()->calls.clear();
  orxHOGDeInit(dsp.handle);
  // The call carries the object's number and no status.
  EXPECT_EQ(fakeDsp()->calls.at(0).arguments, (Arguments{dsp::objectWord(dsp.handle)}));
  EXPECT_TRUE(isForgotten<slot::HOGDeInit>(dsp.handle));

  // When the DSP fails, the CPU makes the handle, and keeps it.
  fakeDsp()->answers = {7};
  ASSERT_EQ(cpu.init(orxHOGInitQc), ORVIX_SUCCESS);
  fakeDsp()->calls.clear();
  // Compared with the CPU column's own function, since that is where a call on a CPU handle should
  // end up.
  EXPECT_EQ(cpu.extract(orxExtractHOGu16Qc, ORVIX_SUCCESS, 128),
            cpu.extract(slot::ExtractHOGu16::body(ORX_IMPL_NEON), ORVIX_SUCCESS, 128));
  orxHOGDeInitQc(cpu.handle);
  EXPECT_TRUE(fakeDsp()->calls.empty());
}

// A DSP that declines work on an object of its own leaves nothing that the CPU could do instead.
TEST_F(Wire_learning, ADeclinedExtractionOnAHogHandleOfTheDspFails) {
  Hog dsp;
  ASSERT_EQ(dsp.init(orxHOGInitQc), ORVIX_SUCCESS);
  {
    // Takes the place of the wrapper in the DSP's column and declines whatever it is given, to
    // reach the dispatcher's own handling of a refusal.
    slot::ExtractHOGu16::Function* const declines = [](auto...) { return kDeclinedByDsp; };
    const Override column(slot::ExtractHOGu16::kId.entry(ORX_IMPL_CDSP), reinterpret_cast<AnyFunction>(declines));
    const CountedFallBack<slot::ExtractHOGu16> cpu;
    // The handle draws the call to the DSP's column. After the refusal the result is a failure
    // with the features untouched, and the CPU's count stays 0, because its code would take the
    // number for an address.
    EXPECT_EQ(dsp.extract(orxExtractHOGu16, ORVIX_FAILURE), std::vector<uint16_t>(dsp.length, 7));
    EXPECT_EQ(cpu.calls, 0);
  }
  orxHOGDeInit(dsp.handle);
}

}  // namespace
}  // namespace orx::test
