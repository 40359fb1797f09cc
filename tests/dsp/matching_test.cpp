// The matching operations' remote calls, against the numbers of their own descriptions.
#include <numeric>

#include "catalogue/matching.h"
#include "dispatch/remote_pointers.h"
#include "dsp/matching.h"
#include "support/scratch.h"
#include "tests/dsp/on_dsp.h"
#include "tests/dsp/visit.h"
#include "tests/support/sample.h"

namespace orx {
// Checks what the matching operations send to the DSP, and what they do when a call cannot be sent
// or fails there. Most tests wrap a call in sent() and compare the recorded arguments, using fake
// pointers where no element is read. The tests that compare results use real vectors, because
// there the fake's C bodies or the CPU do the arithmetic. The fake's recorded calls and prepared
// answers are shared state, so tests clear the calls before they count or index them.
extern "C" Relaxed<AnyFunction> orxDotProduct36x1s8R_;
}

namespace orx::test {
namespace {

// What a client does with the exported tables: it calls the column that the mode chose for the slot.
template <class Slot, class Function = typename Slot::Function>
struct Client;

template <class Slot, class Result, class... Parameters>
struct Client<Slot, Result(Parameters...)> {
  // The column is looked up at each call, so the sample follows the mode in force at that moment.
  // Splitting the function type into result and parameters gives call() the slot's own signature.
  static Result call(Parameters... arguments) { return Slot::body(Slot::kId.chosenColumn())(arguments...); }
};

// These two entries run the NEON column in every mode. Their DSP column serves clients alone.
[[maybe_unused]] const bool entriesStay = sweepEntryStaysOnCpu("DotProduct36x1s8", "the entry keeps to NEON") &&
                                          sweepEntryStaysOnCpu("SumOfSquaredDiffs36x4s8", "the entry keeps to NEON");

// The longest vector has 36 elements of -128: sqrt(36 * 16384) = 768, which is below 800.
constexpr float kInverseLength = 1.0f / 800;  // No 36 bytes are longer, so no distance comes out negative.

ORX_SAMPLE_VARIANT(DotProduct36x1s8, ByClient) {
  s.call(Client<slot::DotProduct36x1s8>::call, s.input<int8_t>(36), s.input<int8_t>(36));
}

ORX_SAMPLE_VARIANT(SumOfSquaredDiffs36x4s8, ByClient) {
  // The candidates' scales stay under the same bound as the query's, so each scaled vector is at
  // most 768 / 800 = 0.96 long.
  const auto scales = s.input<float>(4).within(0, kInverseLength);
  s.call(Client<slot::SumOfSquaredDiffs36x4s8>::call, s.input<int8_t>(36), s.input<int8_t>(36), s.input<int8_t>(36),
         s.input<int8_t>(36), s.input<int8_t>(36), kInverseLength, scales, s.output<float>(4));
}

using Wire_matching = OnDsp;

// Vectors of `length` elements, and the pointers to them.
template <class T>
struct Candidates {
  // Owns the elements that `list` points into. A copied Candidates would have a list that still
  // points into the original.
  std::vector<std::vector<T>> vectors;
  std::vector<const T*> list;
  std::vector<float> scales;

  Candidates(uint32_t count, uint32_t length) : scales(count, kInverseLength) {
    for (uint32_t i = 0; i < count; ++i) {
      vectors.emplace_back(length);
      // Vector i counts up from i % 7, so neighbouring vectors differ: with 36 elements, vector 5
      // holds 5 to 40, which still fits int8_t.
      std::iota(vectors.back().begin(), vectors.back().end(), static_cast<T>(i % 7));
      // The address stays good while `vectors` grows, because moving an inner vector hands over
      // its heap block instead of copying the elements.
      list.push_back(vectors.back().data());
    }
  }
};

TEST_F(Wire_matching, ClientsReachTheDspColumnsThatTheEntriesPass) {
  uQ();
  // The router is copied into a local, so the calls below do not go through orxDotProduct36x1s8R_
  // again and work after uRNull().
  const auto router = reinterpret_cast<int32_t (*)(const int8_t*, const int8_t*)>(AnyFunction(orxDotProduct36x1s8R_));
  EXPECT_EQ(router, &orxDotProduct36x1s8Q);
  uRNull();

  // The largest possible sum: 36 * 128 * 128 = 589824, far outside 16 bits, so a narrowed result
  // would show.
  std::vector<int8_t> a(36, -128), b(36, -128);
  fakeDsp()->calls.clear();
  EXPECT_EQ(router(a.data(), b.data()), 589824);
  EXPECT_EQ(fakeDsp()->calls.size(), 1u);
  EXPECT_EQ(sent([&] { router(a.data(), b.data()); }), (Arguments{a.data(), 36, b.data(), 36, 0}));

  const auto v = fakePointer<int8_t>();
  const auto scales = fakePointer<float>(64), distances = fakePointer<float>(128);
  // The five vectors lie 36 elements apart, and each is sent with its own length. The scales and
  // distances have length 4, one for each candidate.
  EXPECT_EQ(sent([&] { orxSumOfSquaredDiffs36x4s8Qc(v, v + 36, v + 72, v + 108, v + 144, 0.5f, scales, distances); }),
            (Arguments{v, 36, v + 36, 36, v + 72, 36, v + 108, 36, v + 144, 36, 0.5f, scales, 4, distances, 4}));
}

TEST_F(Wire_matching, TheFloatDotProductSendsItsLengthThrice) {
  const auto a = fakePointer<float>(), b = fakePointer<float>(64);
  // Both buffers carry their length, and the element count follows once more as an argument of its
  // own.
  EXPECT_EQ(sent([&] { orxDotProductf32Qc(a, b, 5); }), (Arguments{a, 5, b, 5, 5, 0}));
}

TEST_F(Wire_matching, ListsOfVectorsTravelAsEntriesWithTheirLengths) {
  const Candidates<int8_t> three(3, 36);
  std::vector<int8_t> query(36, 3);
  std::vector<float> distances(3), expected(3);
  fakeDsp()->calls.clear();
  orxSumOfSquaredDiffs36xNs8Qc(query.data(), three.list.data(), 0.25f, three.scales.data(), 3, distances.data());
  orxSumOfSquaredDiffs36xNs8C(query.data(), three.list.data(), 0.25f, three.scales.data(), 3, expected.data());
  // Exact equality is right here: the fake runs the same C function on the vectors that it
  // unpacked from the entries.
  EXPECT_EQ(distances, expected);

  Arguments arguments = fakeDsp()->calls.at(0).arguments;
  EXPECT_NE(arguments.at(2), Argument(nullptr));  // The fake checks each entry's length, and that its padding is 0.
  // The wrapper picks the block's address, which the test cannot predict. Once it is known not to
  // be null, it is blanked so that the rest can be compared as a whole.
  arguments[2] = nullptr;
  EXPECT_EQ(arguments,
            (Arguments{query.data(), 36, nullptr, 3, 0.25f, three.scales.data(), 3, 3, distances.data(), 3}));

  const Candidates<float> two(2, 5);
  EXPECT_EQ(sent([&] { orxSumOfSquaredDiffsf32Qc(nullptr, 5, two.list.data(), 1, nullptr, 2, nullptr); }).at(1),
            Argument(0));  // A null buffer has no length.
  const Arguments none = sent([&] { orxSumOfSquaredDiffsu8Qc(fakePointer(), 7, nullptr, 1, nullptr, 0, nullptr); });
  EXPECT_EQ(none, (Arguments{fakePointer(), 7, 7, nullptr, 0, 1, nullptr, 0, 0, nullptr, 0}));  // And needs no block.
  EXPECT_EQ(sent([&] { orxSumOfSquaredDiffss8Qc(nullptr, 7, nullptr, 1, nullptr, 2, nullptr); }),
            (Arguments{nullptr, 0, 7, nullptr, 0, 1, nullptr, 0, 2, nullptr, 0}));
}

// Each list form, and what it says when there is no memory for the list.
struct ListForm {
  // Compared in full, so the space at the end of three of these messages matters.
  const char* message;
  std::function<void(const float* scales, uint32_t count, float* distances)> run;
};

// Six vectors for lists of five: the last one is the query and the first five are the candidates,
// so the query is not compared with itself.
const Candidates<uint8_t> kBytes(6, 20);
const Candidates<int8_t> kSigned(6, 36);
const Candidates<float> kFloats(6, 9);

const ListForm kListForms[] = {
    {"Malloc failure in orxSumOfSquaredDiffs36xNs8Q ",
     [](const float* scales, uint32_t count, float* distances) {
       orxSumOfSquaredDiffs36xNs8Qc(kSigned.list[5], kSigned.list.data(), kInverseLength, scales, count, distances);
     }},
    {"Malloc failure in orxSumOfSquaredDiffsu8Q",
     [](const float* scales, uint32_t count, float* distances) {
       orxSumOfSquaredDiffsu8Qc(kBytes.list[5], 20, kBytes.list.data(), kInverseLength, scales, count, distances);
     }},
    {"Malloc failure in orxSumOfSquaredDiffss8Q ",
     [](const float* scales, uint32_t count, float* distances) {
       orxSumOfSquaredDiffss8Qc(kSigned.list[5], 36, kSigned.list.data(), kInverseLength, scales, count, distances);
     }},
    {"Malloc failure in orxSumOfSquaredDiffsf32Q ",
     [](const float* scales, uint32_t count, float* distances) {
       orxSumOfSquaredDiffsf32Qc(kFloats.list[5], 9, kFloats.list.data(), kInverseLength, scales, count, distances);
     }},
};

TEST_F(Wire_matching, ListsRunOnTheCpuWhenTheyCannotBeSent) {
  const std::vector<float> scales(5, kInverseLength);
  for (const ListForm& form : kListForms) {
    SCOPED_TRACE(form.message);
    // No distance comes out negative with these scales, so -1 marks an element that was not
    // written.
    std::vector<float> onDsp(5, -1), withoutMemory(5, -1), failed(5, -1);
    form.run(scales.data(), 5, onDsp.data());
    EXPECT_EQ(log.take(), Lines{});

    fakeDsp()->calls.clear();
    {
      // The override lasts for this block only; the run with the failing answer below needs its
      // memory back to reach the DSP.
      const Override lender(orxGetScratchBufferAligned_, [](uint64_t, uint64_t) -> void* { return nullptr; });
      form.run(scales.data(), 5, withoutMemory.data());
    }
    EXPECT_EQ(log.take(), Lines{errorLine(form.message)});
    // The CPU must give exactly the floats that came from the DSP, without a tolerance.
    EXPECT_EQ(withoutMemory, onDsp);
    EXPECT_TRUE(fakeDsp()->calls.empty());

    // A call that the DSP fails also ends on the CPU, but silently: the log stays empty, unlike
    // after the refused memory.
    fakeDsp()->answers = {7};
    form.run(scales.data(), 5, failed.data());
    EXPECT_EQ(failed, onDsp);
    EXPECT_EQ(log.take(), Lines{});

    // A list of none needs no memory.
    const Override lender(orxGetScratchBufferAligned_, [](uint64_t, uint64_t) -> void* { return nullptr; });
    // With a count of 0 the call goes out although each loan is refused, and no malloc failure is
    // logged.
    EXPECT_FALSE(sent([&] { form.run(scales.data(), 0, failed.data()); }).empty());
    EXPECT_EQ(log.take(), Lines{});
  }
}

TEST_F(Wire_matching, LongerListsThanTheDspCountsStayOnTheCpu) {
  int fallBacks = 0;
  static int* counter;
  // Assigned apart from the declaration, since a static initialiser would run once and leave a
  // stale address if the test is repeated. The pointer is static because only a lambda without
  // captures converts to a function pointer.
  counter = &fallBacks;
  slot::SumOfSquaredDiffsu8::Function* const cpu = [](auto...) { ++*counter; };
  const Override fallBack(slot::SumOfSquaredDiffsu8::kId.entry(ORX_IMPL_NEON), reinterpret_cast<AnyFunction>(cpu));
  fakeDsp()->calls.clear();
  orxSumOfSquaredDiffsu8Qc(fakePointer(), 4, nullptr, 1, fakePointer<float>(), 0x80000000u, fakePointer<float>());
  EXPECT_TRUE(fakeDsp()->calls.empty());
  // No block is so large. Nor is there a list, so the entry point refuses the call, and nothing runs.
  EXPECT_EQ(fallBacks, 0);
  // The order shows the path: the wrapper first fails to get its block, then falls back through
  // the checked entry point, which stops at the null list before it reaches the counting function.
  EXPECT_EQ(log.take(), (Lines{errorLine("Malloc failure in orxSumOfSquaredDiffsu8Q"),
                               assertionLine("orxSumOfSquaredDiffsu8", "a && bList && invLenB && distances")}));
}

TEST_F(Wire_matching, NormalisedVectorsAreSentUpToTheLastOne) {
  const auto src = fakePointer<int8_t>(), stop = fakePointer<int8_t>(4096);
  const auto scales = fakePointer<float>(64), dst = fakePointer<float>(128);
  const auto stopFlag = reinterpret_cast<const int32_t*>(stop);
  // The last vector needs only its 36 elements, not a whole stride: 2 * 41 + 36 = 118. The output
  // is packed, 3 * 36 = 108. The stop flag has length 1, or 0 when it is null.
  EXPECT_EQ(sent([&] { orxVecNormalize36s8f32Qc(src, 41, scales, 3, dst, stopFlag, 1.5f); }),
            (Arguments{src, 2 * 41 + 36, 41, scales, 3, 3, dst, 108, stopFlag, 1, 1.5f, 0}));
  // The strides give lengths of 36, 51 and 144. With strides 0 and 5 the vectors overlap, and the
  // formula still holds.
  for (const uint32_t stride : {0u, 5u, 36u}) {
    EXPECT_EQ(sent([&] { orxVecNormalize36s8f32Qc(src, stride, scales, 4, dst, nullptr, 1); }),
              (Arguments{src, 3 * stride + 36, stride, scales, 4, 4, dst, 144, nullptr, 0, 1, 0}));
  }
  // No vectors means length 0. The formula would have to count -1 strides, so this case needs its
  // own handling.
  EXPECT_EQ(sent([&] { orxVecNormalize36s8f32Qc(src, 41, scales, 0, dst, stopFlag, 1); }).at(1), Argument(0));
}

TEST_F(Wire_matching, TheSortSaysWhenItFallsBack) {
  float in[8] = {8, 7, 6, 5, 4, 3, 2, 1}, out[8] = {};
  EXPECT_EQ(sent([&] { orxSort8Scoresf32Qc(in, out); }), (Arguments{in, 8, out, 8}));
  fakeDsp()->answers = {9};
  // `out` must come back in ascending order although the DSP failed, and this operation logs its
  // fallback.
  orxSort8Scoresf32Qc(in, out);
  EXPECT_EQ(log.take(), Lines{errorLine("D4 run failed. Falling back to Sirvek.")});
  EXPECT_EQ(std::vector(out, out + 8), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(Wire_matching, SampledStatisticsSendTheIndicesAndVectorsThatAreRead) {
  std::vector<int32_t> indices(600, 2);
  indices[110] = 7;
  indices[111] = 50;  // Past the last position that is read.
  const auto src = fakePointer<float>(), means = fakePointer<float>(256), vars = fakePointer<float>(512);
  const auto reserved = fakePointer<float>(1024);
  // Returns the lengths of src and of the index list. Every other argument is checked here, with
  // these two copied into the expectation so that they cannot fail it.
  const auto lengths = [&](int32_t first, int32_t last) {
    const Arguments arguments = sent([&] {
      EXPECT_EQ(orxDescriptorSampledMeanAndVar36f32Qc(src, first, last, indices.data(), means, vars, reserved), 0);
    });
    // If nothing was sent there are no elements to index; the pair of -1 makes the caller's
    // comparison fail instead.
    if (arguments.empty()) return std::pair(Argument(-1), Argument(-1));
    EXPECT_EQ(arguments, (Arguments{src, arguments[1], first, last, indices.data(), arguments[5], means, 36, vars, 36,
                                    reserved, 0, 0}));
    return std::pair(arguments[1], arguments[5]);
  };
  // Reading stops at position 110 although `last` is 500, so 111 indices travel. The largest among
  // them is 7, which makes (7 + 1) * 36 = 288 floats; the 50 at position 111 does not count.
  EXPECT_EQ(lengths(10, 500), std::pair(Argument(288), Argument(111)));
  indices[50] = 9;
  EXPECT_EQ(lengths(10, 50), std::pair(Argument(360), Argument(51)));
  // An empty range looks at no index, so src keeps the length of one vector, 36, and the index
  // list has length last + 1 = 6.
  EXPECT_EQ(lengths(10, 5), std::pair(Argument(36), Argument(6)));
  std::fill(indices.begin(), indices.end(), -3);
  // Negative indices do not pull the largest one below 0, so src again has the length of one
  // vector.
  EXPECT_EQ(lengths(10, 500), std::pair(Argument(36), Argument(111)));

  // A position before the list has no length.
  std::fill(indices.begin(), indices.end(), 0);
  std::vector<float> vector(36, 1), sums(72);
  // This runs on the CPU, so the buffers are real. The list is passed from its second element on,
  // which makes position -1 a valid read of indices[0].
  EXPECT_TRUE(sent([&] {
                orxDescriptorSampledMeanAndVar36f32Qc(vector.data(), -1, 5, indices.data() + 1, sums.data(),
                                                      sums.data() + 36, nullptr);
              }).empty());
  // The missing index list is refused with -1 before any of the fake pointers is read.
  EXPECT_EQ(orxDescriptorSampledMeanAndVar36f32Qc(src, 0, 5, nullptr, means, vars, reserved), -1);
  EXPECT_EQ(log.take(), Lines{errorLine("Variable Index input buffer unallocated")});
}

}  // namespace
}  // namespace orx::test
