// Where the calls on a handle go, and what the DSP is sent.
#include <algorithm>
#include <vector>

#include "catalogue/mser.h"
#include "dispatch/builders.h"
#include "dsp/mser.h"
#include "tests/dsp/fall_back.h"
#include "tests/dsp/mser_unpackers.h"
#include "tests/dsp/on_dsp.h"
#include "tests/dsp/visit.h"
#include "xdsp_rpc/stub_library.h"

namespace orx::test {
namespace {

constexpr uint32_t kWidth = 64, kHeight = 8;

// Whether the entry points send the handle's calls to the CDSP, from any column.
bool madeByDsp(void* handle) {
  // The callers go on using the handle after this, so the release is only watched to see which
  // column it would take; the handle is not given up.
  return dispatchOf<slot::MserRelease>([&] { orxMserRelease(handle); }, ORX_IMPL_NEON).column == ORX_IMPL_CDSP;
}

// Sets up each test with the CDSP's session open, its stubs in the tables and an image whose
// regions are the same on every run. Tests extract once with a handle of the CPU and once with one
// of the DSP, both made with the same criteria, and compare the results whole.
class Wire_mser : public OnDsp {
 protected:
  Wire_mser() {
    orxTableHWInit(orxFuncTable, orxInternalFuncTable, true, false);  // The stubs of the CDSP in its column.
    // The seed is fixed and the unsigned product wraps at 2^32, so the pixels repeat exactly. The
    // top byte is taken because the low bits of such a generator have short periods. The first
    // step gives 3554416254, so the first pixel is 211.
    uint32_t state = 12345;  // Noise, which is full of regions for lenient criteria.
    for (uint8_t& level : image) level = (state = state * 1103515245 + 12345) >> 24;
  }

  // The handle is a number and not an address, and whoever asks for it must release it. Making it
  // leaves a remote call in the fake DSP's record, which tests that count calls either discard or
  // include.
  static void* makeOnDsp() {
    void* handle = nullptr;
    EXPECT_EQ(orxMserInitQc(kWidth, kHeight, 2, 3, 400, 5.f, 0.1f, &handle), 1);
    EXPECT_TRUE(madeByDsp(handle));
    return handle;
  }

  // Calls the C version directly, past the tables, so no remote call is recorded. The criteria
  // must stay equal to those of makeOnDsp, or the comparisons between the two handles mean
  // nothing.
  static void* makeOnCpu() {
    void* handle = nullptr;
    EXPECT_EQ(orxMserInitFxpC(kWidth, kHeight, 2, 3, 400, 5.f, 0.1f, &handle), 1);
    return handle;
  }

  // A plain extraction through the entry point, which also runs on the CPU with a handle of the CPU.
  struct Regions {
    // The members start with values that an extraction would not leave by chance. Since the
    // comparison covers whole buffers, a cell that one side writes and the other leaves alone also
    // makes two results differ.
    int32_t result = -1;
    uint32_t count = 77;
    // A box takes four values and a point two, so there is room for the 64 regions and 4096 points
    // that `extract` allows.
    std::vector<uint16_t> boxes = std::vector<uint16_t>(4 * 64, 7), points = std::vector<uint16_t>(2 * 4096, 7);
    std::vector<uint32_t> counts = std::vector<uint32_t>(64, 7);
    bool operator==(const Regions&) const = default;
  };
  Regions extract(void* handle, decltype(&orxMseru8_v2) entry = orxMseru8_v2) {
    Regions r;
    r.result = entry(handle, image.data(), kWidth, kHeight, kWidth, 64, &r.count, r.boxes.data(), r.counts.data(), 4096,
                     r.points.data());
    return r;
  }

  // Counts the calls since the record was last emptied, then empties it. A call whose result is
  // ignored just discards what came before.
  size_t remoteCalls() { return std::exchange(fakeDsp()->calls, {}).size(); }

  std::vector<uint8_t> image = std::vector<uint8_t>(kWidth * kHeight, 200);
};

TEST_F(Wire_mser, ArgumentLists) {
  void* made = nullptr;
  // The last two values are the cells for the handle's number and the success flag. They are
  // recorded as they arrive, before the DSP writes them, hence the zeros.
  EXPECT_EQ(sent([&] { orxMserInitQc(640, 480, 2, 10, 1000, 0.5f, 0.25f, &made); }),
            (Arguments{640, 480, 2, 10, 1000, 0.5f, 0.25f, 0, 0}));

  void* const handle = makeOnDsp();
  const Argument number(reinterpret_cast<uintptr_t>(handle));
  const auto src = fakePointer();
  const auto count = fakePointer<uint32_t>(), counts = fakePointer<uint32_t>(64);
  const auto boxes = fakePointer<uint16_t>(128), points = fakePointer<uint16_t>(256);
  // Lengths are counted in elements: the source is 640 * 10 = 6400, the boxes 4 * 9 = 36, the
  // counts 9 and the points 2 * 99 = 198.
  EXPECT_EQ(sent([&] { orxMseru8_v2Qc(handle, src, 600, 10, 640, 9, count, boxes, counts, 99, points); }),
            (Arguments{number, src, 6400, 600, 10, 640, 9, count, boxes, 36, counts, 9, 99, points, 198, 0}));
  // A stride of 500 is less than the width, so the length comes from the width: 600 * 10 = 6000.
  EXPECT_EQ(sent([&] { orxMserNN8u8Qc(handle, src, 600, 10, 500, 9, count, boxes, counts, 99, points); })[2],
            Argument(6000));
  // The stride of 0 is passed on as it is, while the length is still 600 * 10.
  EXPECT_EQ(sent([&] { orxMseru8Qc(handle, src, 600, 10, 0, 9, count, counts, 99, fakePointer<uint32_t>(512)); }),
            (Arguments{number, src, 6000, 600, 10, 0, 9, count, counts, 9, 99, fakePointer<uint32_t>(512), 198}));

  const auto words = fakePointer<uint32_t>(1024);
  const Arguments path = sent([&] {
    orxMserExtu8_v3Qc(handle, src, 600, 10, 600, 9, count, boxes, words, counts, 24000, points, words,
                      fakePointer<int8_t>(2048), words, words);
  });
  // A hard check, because the slice below would run past the end of a shorter list.
  ASSERT_EQ(path.size(), 26u);
  // The slice begins at the boxes. The 24000 for the points is already a length in elements here,
  // so it is sent unchanged as the array's length and not doubled as above.
  EXPECT_EQ((Arguments(path.begin() + 8, path.begin() + 18)),
            (Arguments{boxes, 36, words, 9, counts, 9, 24000, points, 24000, words}));

  const Arguments split = sent([&] {
    orxMserSplitExtu8Qc(handle, src, 600, 10, 600, 99, points, points, 9, count, counts, boxes, words, words, words,
                        count, counts, boxes, words, words, words);
  });
  ASSERT_EQ(split.size(), 35u);
  // Both point arrays, for the minus and the plus regions, get the length 2 * 99 = 198 from the
  // one limit of 99.
  EXPECT_EQ((Arguments(split.begin() + 6, split.begin() + 16)),
            (Arguments{99, points, 198, points, 198, 9, count, counts, 9, boxes}));
  EXPECT_EQ(split[16], Argument(36));
  EXPECT_EQ(split.back(), Argument(0));

  // Outside `sent` no answers are scripted, so the DSP does the work and the object is freed.
  orxMserReleaseQc(handle);
}

TEST_F(Wire_mser, TheDspsHandleIsItsNumberAndStaysWithIt) {
  void* const onCpu = makeOnCpu();
  const Regions expected = extract(onCpu);
  // If the noise gave no regions, the comparisons below would pass on empty results.
  ASSERT_EQ(expected.result, 1);
  ASSERT_GT(expected.count, 0u);

  void* const handle = makeOnDsp();
  // The number travels as a 32-bit argument, so it must fit although the handle's type is a
  // pointer.
  EXPECT_LE(reinterpret_cast<uintptr_t>(handle), UINT32_MAX);
  EXPECT_EQ(objectOfNumber(reinterpret_cast<uintptr_t>(handle)) != nullptr, true);
  remoteCalls();

  // On the CPU's columns, in another mode, and with buffers that the DSP's entry rules would keep off it.
  useCpuColumn(ORX_IMPL_REFERENCE);
  // The table's column for the CPU does not matter: the handle decides, and the single remote call
  // shows that the DSP did the extraction.
  EXPECT_EQ(extract(handle), expected);
  EXPECT_EQ(remoteCalls(), 1u);
  ASSERT_EQ(orxSetOperationMode(ORVIX_OP_CPU_PERFORMANCE), 0);
  orxTableHWInit(orxFuncTable, orxInternalFuncTable, true, false);
  EXPECT_EQ(extract(handle), expected);
  EXPECT_EQ(remoteCalls(), 1u);
  {
    const Override checks(HW_constraint_checks_enable, 1);
    Regions r;
    // The counts start one element late, which shifts their alignment, and the limit drops to 63
    // so that they still end with the vector's 64th element.
    orxMseru8_v2(handle, image.data(), kWidth, kHeight, kWidth, 63, &r.count, r.boxes.data(), r.counts.data() + 1, 4096,
                 r.points.data());
    EXPECT_EQ(remoteCalls(), 1u);
  }

  orxMserRelease(handle);
  EXPECT_EQ(remoteCalls(), 1u);
  // After the release the number belongs to no domain, so the entry point treats it like any
  // handle of the CPU.
  EXPECT_FALSE(madeByDsp(handle));

  // A handle of the CPU never reaches the DSP, not even through a stub.
  EXPECT_EQ(extract(onCpu, orxMseru8_v2Qc), expected);
  orxMserReleaseQc(onCpu);
  // The record was last emptied after the DSP's release, so this covers both the extraction and
  // the release through the stubs.
  EXPECT_EQ(remoteCalls(), 0u);
}

TEST_F(Wire_mser, AFailedInitialisationMakesTheHandleOnTheCpu) {
  for (const auto init : {orxMserInitQc, orxMserNN8InitQc}) {
    void* handle = nullptr;
    // One failing answer for the remote call. The caller still gets 1, because the handle is then
    // made on the CPU.
    fakeDsp()->answers = {1};
    EXPECT_EQ(init(kWidth, kHeight, 2, 3, 400, 5.f, 0.1f, &handle), 1);
    ASSERT_NE(handle, nullptr);
    EXPECT_FALSE(madeByDsp(handle));
    orxMserRelease(handle);
  }
  // One failed initialisation for each of the two stubs; the releases of the CPU's handles add
  // none.
  EXPECT_EQ(remoteCalls(), 2u);
}

TEST_F(Wire_mser, ANumberThatAnotherDomainHoldsIsGivenBack) {
  constexpr uint64_t kAdsp = 202;
  const Override adsp(adsp_domain_handle, kAdsp);
  // The fixture opens only the CDSP. The ADSP's channel is set by hand, both in the library's
  // variable and among the handles that the fake DSP takes as open.
  fakeDsp()->openHandles.insert(kAdsp);
  const auto columnOf = [](void* handle) {
    return dispatchOf<slot::MserRelease>([&] { orxMserRelease(handle); }, ORX_IMPL_NEON).column;
  };
  // Makes the fake DSP report the number 7 without an object behind it. The number is withdrawn at
  // once, so that later initialisations make real objects again.
  const auto makeNumbered = [](decltype(&orxMserInitQa) init, void*& handle) {
    mserDsp.numberToTell = 7;
    const int32_t made = init(kWidth, kHeight, 2, 3, 400, 5.f, 0.1f, &handle);
    mserDsp.numberToTell.reset();
    return made;
  };

  void* onAdsp = nullptr;
  ASSERT_EQ(makeNumbered(orxMserInitQa, onAdsp), 1);
  ASSERT_EQ(onAdsp, reinterpret_cast<void*>(7));
  ASSERT_EQ(columnOf(onAdsp), ORX_IMPL_ADSP);

  // The CDSP's object 7 is not the ADSP's: it goes back, and the CPU makes the handle.
  void* handle = nullptr;
  fakeDsp()->calls.clear();
  // One answer for the initialisation and one for the release that gives the number back. The
  // release has to be scripted, since there is no object 7 to free.
  fakeDsp()->answers = {0, 0};
  EXPECT_EQ(makeNumbered(orxMserInitQc, handle), 1);
  const std::vector<RemoteCallRecord> calls = std::exchange(fakeDsp()->calls, {});
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].function, "orvixdsp_orxMserReleaseQ");
  // The number must go back on the channel that gave it out. On the ADSP's channel the same 7
  // would release the object that is still in use there.
  EXPECT_EQ(calls[1].handle, cdsp_domain_handle.load());
  EXPECT_EQ(calls[1].arguments, (Arguments{7}));
  ASSERT_NE(handle, nullptr);
  EXPECT_NE(handle, onAdsp);
  EXPECT_EQ(columnOf(handle), ORX_IMPL_NEON);
  EXPECT_EQ(columnOf(onAdsp), ORX_IMPL_ADSP);

  orxMserRelease(handle);
  // Scripted for the same reason as above: the ADSP's 7 has no object either.
  fakeDsp()->answers = {0};
  orxMserReleaseQa(onAdsp);
  EXPECT_EQ(columnOf(onAdsp), ORX_IMPL_NEON);
}

TEST_F(Wire_mser, CallsOnAHandleGoToTheDomainThatMadeIt) {
  void* const onCpu = makeOnCpu();
  const Regions expected = extract(onCpu);
  orxMserRelease(onCpu);
  ASSERT_GT(expected.count, 0u);
  constexpr uint64_t kAdsp = 202;
  const Override adsp(adsp_domain_handle, kAdsp);
  fakeDsp()->openHandles.insert(kAdsp);
  void* handle = nullptr;
  ASSERT_EQ(orxMserInitQa(kWidth, kHeight, 2, 3, 400, 5.f, 0.1f, &handle), 1);
  remoteCalls();

  // Through the CDSP's stubs, the ADSP's object is still the ADSP's to use and to release.
  EXPECT_EQ(extract(handle, orxMseru8_v2Qc), expected);
  orxMserReleaseQc(handle);
  const std::vector<RemoteCallRecord> calls = std::exchange(fakeDsp()->calls, {});
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].function, "orvixdsp_orxMseru8_v2Q");
  EXPECT_EQ(calls[1].function, "orvixdsp_orxMserReleaseQ");
  // The domain is looked up from the handle, so the channel of the stub that was called plays no
  // part.
  for (const RemoteCallRecord& call : calls) EXPECT_EQ(call.handle, kAdsp);
}

// The stub read the channel before another thread's recovery replaced it: the DSP answers that it restarted, and
// the object is made on the new channel, which its calls then take.
TEST_F(Wire_mser, AHandleMadeThroughARecoveryStaysWithTheReloadedDomain) {
  void* const onCpu = makeOnCpu();
  const Regions expected = extract(onCpu);
  orxMserRelease(onCpu);
  // Kept so that the initialisation can be given the channel from before the restart, as a thread
  // would that had read it too early.
  const uint64_t stale = cdsp_domain_handle;
  fakeDsp()->restart();
  uint64_t reloaded = 0;
  ASSERT_EQ(orvixdsp_open("file:///liborvixdsp_skel.so?orvixdsp_skel_handle_invoke&_modver=1.0&_dom=cdsp", &reloaded),
            0);
  const Override cdsp(cdsp_domain_handle, reloaded);

  void* handle = nullptr;
  ASSERT_EQ(orxMserInitQ_abstractionLayer(stale, kWidth, kHeight, 2, 3, 400, 5.f, 0.1f, &handle), 1);
  EXPECT_TRUE(madeByDsp(handle));
  // The last recorded call is the one that made the object, and it went to the new channel
  // although the stub was given the stale one.
  EXPECT_EQ(fakeDsp()->calls.back().handle, reloaded);
  remoteCalls();
  EXPECT_EQ(extract(handle, orxMseru8_v2Qc), expected);
  orxMserReleaseQc(handle);
  const std::vector<RemoteCallRecord> calls = std::exchange(fakeDsp()->calls, {});
  ASSERT_EQ(calls.size(), 2u);
  for (const RemoteCallRecord& call : calls) EXPECT_EQ(call.handle, reloaded);
  // This test opened the channel itself, so it also closes it.
  orvixdsp_close(reloaded);
}

// The call that meets the restart finds nothing, and the CPU never sees the handle; the later ones go to the domain's
// new channel.
TEST_F(Wire_mser, AHandleOfTheDspOutlivesARestart) {
  void* const handle = makeOnDsp();
  fakeDsp()->restart();
  {
    const CountedFallBack<slot::Mseru8_v2> cpu;
    const Regions r = extract(handle);
    // A result of 0 and a count of 0 in place of the preset 77 show that the outputs were set even
    // though no extraction took place.
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.count, 0u);
    EXPECT_EQ(cpu.calls, 0);
  }
  // The session's first handle was 101; 102 shows that the failed call has reopened the domain.
  ASSERT_EQ(cdsp_domain_handle, 102u);
  remoteCalls();
  extract(handle);
  orxMserRelease(handle);
  const std::vector<RemoteCallRecord> calls = std::exchange(fakeDsp()->calls, {});
  ASSERT_EQ(calls.size(), 2u);
  for (const RemoteCallRecord& call : calls) EXPECT_EQ(call.handle, 102u);
  EXPECT_FALSE(madeByDsp(handle));
}

TEST_F(Wire_mser, WhenTheDspFailsOnItsHandleNothingIsFound) {
  void* const handle = makeOnDsp();
  // Each call below gets its own failing answer, which serves one remote call.
  fakeDsp()->answers = {1};
  Regions r = extract(handle, orxMseru8_v2Qc);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.count, 0u);

  uint32_t count = 77, counts[20];
  uint32_t points[2 * 512];
  fakeDsp()->answers = {1};
  orxMseru8Qc(handle, image.data(), kWidth, kHeight, kWidth, 20, &count, counts, 512, points);
  EXPECT_EQ(count, 0u);

  uint32_t minus = 77, plus = 77, perRegion[20];
  uint16_t boxes[80], minusPoints[1024], plusPoints[1024];
  fakeDsp()->answers = {1};
  // The same arrays can stand for several outputs, because with a scripted answer the DSP does
  // none of the work. Only the two counts are checked.
  EXPECT_EQ(orxMserSplitExtu8Qc(handle, image.data(), kWidth, kHeight, kWidth, 512, minusPoints, plusPoints, 20, &minus,
                                perRegion, boxes, perRegion, perRegion, perRegion, &plus, perRegion, boxes, perRegion,
                                perRegion, perRegion),
            0);
  EXPECT_EQ(minus, 0u);
  EXPECT_EQ(plus, 0u);

  // A release that fails leaves nothing that either side could use.
  fakeDsp()->answers = {1};
  orxMserReleaseQc(handle);
  EXPECT_FALSE(madeByDsp(handle));
  // The initialisation, three extractions and the release, as the record has not been emptied
  // since the handle was made.
  EXPECT_EQ(remoteCalls(), 5u);
  // The scripted answer kept the DSP from freeing the object, so it is found by its number and
  // released here, or it would leak.
  orxMserReleaseFxpC(objectOfNumber(reinterpret_cast<uintptr_t>(handle)));  // What the DSP's side keeps.
}

}  // namespace
}  // namespace orx::test
