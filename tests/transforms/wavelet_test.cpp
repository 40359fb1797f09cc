/*
 * Tests the Haar and 5/3 wavelets and the edge weighting on three levels: small worked examples,
 * round trips over many sizes in both layouts, and the line kernels by themselves. A forward
 * transform puts the low-pass quarter at the top left with the details around it, and the inverse
 * undoes this to within rounding. Kernel tests pick the function for the current column by macro,
 * feed it rows and compare the columns it writes. Edge weighting then shrinks details in such a
 * map in place.
 */
#include "catalogue/transforms.h"
#include "cpu/transforms/wavelet_kernels.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

using namespace transforms;
using Bytes = Picture<uint8_t>;
using Map = Picture<int16_t>;
using Line = std::vector<int16_t>;

template <class In, class Out>
using Entry = void (*)(const In*, uint32_t, uint32_t, uint32_t, Out*, uint32_t);

// Source and destination have the same shape here; strides of 0 mean packed rows.
template <class In, class Out>
Picture<Out> plain(Entry<In, Out> entry, const Picture<In>& src) {
  Picture<Out> dst(src.width, src.height);
  entry(src, src.width, src.height, 0, dst, 0);
  return dst;
}

// The size arguments remain those of the source, and only the destination swaps its sides.
template <class In, class Out>
Picture<Out> turned(Entry<In, Out> entry, const Picture<In>& src) {
  Picture<Out> dst(src.height, src.width);
  entry(src, src.width, src.height, 0, dst, 0);
  return dst;
}

Map transposeOf(const Map& map) {
  return Map::from(map.height, map.width, [&](Index x, Index y) { return map(y, x); });
}

// Two units allow for the rounding of both passes in each direction.
template <class T>
void expectNear(const Picture<T>& actual, const Picture<T>& expected) {
  for (size_t i = 0; i < expected.pixels.size(); ++i) ASSERT_NEAR(actual.pixels[i], expected.pixels[i], 2) << i;
}

ORX_TEST_COLUMNS(Wavelet, HaarExamples) {
  const Bytes image = Bytes::of(2, 2, {10, 20, 30, 40});
  // Rows first give 30 / sqrt 2 = 21 and -7, then 70 / sqrt 2 = 49 and -7. Down the columns, (21 +
  // 49) / sqrt 2 = 49 and (21 - 49) / sqrt 2 = -20.
  EXPECT_EQ(plain(orxDWTHaaru8, image), Map::of(2, 2, {49, -10, -20, 0}));
  // Odd sides give the low-pass part the extra line, so 19 x 5 has 10 x 3 of them. Two gains of
  // sqrt 2 make 100 into 141 and then 199.
  EXPECT_EQ(plain(orxDWTHaaru8, Bytes(19, 5, 100)),
            Map::from(19, 5, [](Index x, Index y) { return x < 10 && y < 3 ? 199 : 0; }));
  EXPECT_EQ(plain(orxIDWTHaars16, Map::of(2, 2, {49, -10, -20, 0})), image);
  // Both passes together halve a lone first coefficient: 300 and -25 lie outside a byte and are
  // clamped.
  EXPECT_EQ(plain(orxIDWTHaars16, Map::of(2, 2, {600})), Bytes(2, 2, 255));
  EXPECT_EQ(plain(orxIDWTHaars16, Map::of(2, 2, {-50})), Bytes(2, 2, 0));

  // The lone coefficient of an odd line is divided by sqrt 2.
  const Map odd = Map::of(3, 2, {100, 40, 10});
  // Columns first: 100, 40 and 10 become 71, 28 and 7. Along the row, (71 + 7) / sqrt 2 = 55, (71
  // - 7) / sqrt 2 = 45, and the lone 28 gives 20.
  const Bytes restored = Bytes::of(3, 2, {55, 45, 20, 55, 45, 20});
  EXPECT_EQ(plain(orxIDWTHaars16, odd), restored);
  EXPECT_EQ(turned(orxIDWTHarrTransposes16, transposeOf(odd)), restored);
}

ORX_TEST_COLUMNS(Wavelet, LeGallExamples) {
  EXPECT_EQ(plain(orxDWT53Tabs16, Map(4, 4, 100)), Map::of(4, 4, {199, 199, 0, 0, 199, 199}));
  // The lower row 0, 2 has detail 2 / sqrt 2 and low pass 1 * sqrt 2, both rounded to 1. The
  // column pass turns 0, 1 into 0.7 twice, again rounded to 1.
  EXPECT_EQ(plain(orxDWT53Tabs16, Map::of(2, 2, {0, 0, 0, 2})), Map(2, 2, 1));
  EXPECT_EQ(plain(orxDWT53Tabs16, Map(1, 1, 100)), Map(1, 1, 199));
  EXPECT_EQ(plain(orxIDWT53Tabs16, Map(1, 1, 199)), Map(1, 1, 100));

  // The two inverses take the passes in opposite orders.
  const Map map = Map::of(3, 2, {100, 50, 8, 4, 0, -2});
  // Values are rounded between the passes, so the order shows: the second and third pixels are 42
  // and 21 here but 41 and 20 in the transposed inverse.
  EXPECT_EQ(plain(orxIDWT53Tabs16, map), Map::of(3, 2, {43, 42, 21, 49, 42, 22}));
  EXPECT_EQ(turned(orxIDWT53TabTransposes16, transposeOf(map)), Map::of(3, 2, {43, 41, 20, 49, 41, 22}));
}

ORX_TEST_COLUMNS(Wavelet, EverySizeComesBackInBothLayouts) {
  const GuardedScratch scratch;
  for (const uint32_t width : {1, 2, 3, 8, 17, 38}) {
    for (const uint32_t height : {1, 2, 5, 16, 27}) {
      SCOPED_TRACE(testing::Message() << width << " x " << height);
      const Bytes bytes = Bytes::random(width, height);
      const Map haar = plain(orxDWTHaaru8, bytes);
      // Forward results must match exactly in both layouts; only the round trips below get a
      // tolerance.
      EXPECT_EQ(turned(orxDWTHarrTransposeu8, bytes), transposeOf(haar));
      expectNear(plain(orxIDWTHaars16, haar), bytes);
      expectNear(turned(orxIDWTHaarTransposes16, transposeOf(haar)), bytes);

      const Map words = Map::random(width, height, -255, 255), leGall = plain(orxDWT53Tabs16, words);
      expectNear(plain(orxIDWT53Tabs16, leGall), words);
      // The transposed forward transform refuses a single row.
      if (height > 1) {
        EXPECT_EQ(turned(orxDWT53TabTransposes16, words), transposeOf(leGall));
      }
      // The input is already transposed, so its height is the width of the picture, and it is this
      // side that must exceed one.
      if (width > 1) expectNear(turned(orxIDWT53TabTransposes16, transposeOf(leGall)), words);
    }
  }
}

ORX_TEST_COLUMNS(Wavelet, OnlyTheReferenceLogsMissingScratch) {
  GuardedScratch scratch;
  LogCapture log;
  for (const auto& [borrow, name] : {std::pair{0, "pLineBuf"}, {1, "pIntermediateBuf"}}) {
    // The borrows are counted from 0, so the two cases fail the line buffer and then the
    // intermediate one.
    scratch.refuseBorrow(borrow);
    plain(orxIDWT53Tabs16, Map(4, 4));
    const Lines lines = log.take();
    // With no line expected from NEON, the loop below has nothing to check there.
    ASSERT_EQ(lines.size(), runsNeon(column) ? 0u : 1u);
    for (const std::string& line : lines) EXPECT_TRUE(line.ends_with(std::string(name) + " Assertion failed")) << line;
  }
}

// The kernel of the column under test.
#if ORX_HAVE_NEON
#define KERNEL(reference, neon) (column == ORX_IMPL_NEON ? neon : reference)
#else
// Without NEON the second name is not even declared, so the macro must drop it unused. In the
// other form it reads the variable column, which has to be in scope where the macro is used.
#define KERNEL(reference, neon) reference
#endif
#define KERNEL_V(name) KERNEL(name, name##V)

// What a kernel writes down the columns of a picture, given its width as the step and `extra` as last arguments.
template <class Out, class In, class... Rest>
Picture<Out> columnsFrom(void (*kernel)(Out*, In*, uint32_t, Rest...), Picture<std::remove_const_t<In>> lines,
                         uint32_t n, auto... extra) {
  // One column for each input line and one row for each sample: four lines of nine give a 4 x 9
  // picture.
  Picture<Out> dst(lines.height, n);
  kernel(dst, lines, n, extra...);
  return dst;
}

// `count` copies of a line, each between margins.
template <class T>
Picture<T> rowsOf(const Line& line, uint32_t count, uint32_t margin = 0) {
  // The kernel receives the start of the row, margin included. A margin value of 99 that leaks
  // into a result makes the comparison fail.
  return Picture<T>::from(line.size() + 2 * margin, count, [&](Index x, Index) {
    return x >= margin && x - margin < std::ssize(line) ? line[x - margin] : 99;
  });
}

template <class T>
Picture<T> columnsOf(const Line& line, uint32_t count) {
  return Picture<T>::from(count, line.size(), [&](Index, Index y) { return line[y]; });
}

ORX_TEST_COLUMNS(WaveletKernels, Haar) {
  // Five low-pass values precede four details. The ninth sample has no partner and is scaled by
  // sqrt 2, 100 to 141.
  const Line samples = {10, 20, 30, 40, 50, 60, 70, 80, 100}, halves = {21, 49, 78, 106, 141, -7, -7, -7, -7};
  const Map one = columnsOf<int16_t>(halves, 1), four = columnsOf<int16_t>(halves, 4);
  const auto bytes = [&](uint32_t count) { return rowsOf<uint8_t>(samples, count); };
  const auto words = [&](uint32_t count) { return rowsOf<int16_t>(samples, count); };
  EXPECT_EQ(columnsFrom(KERNEL(iorx_dwt_haar_uint8_randomwrite, orxDwtLine0), bytes(1), 9, 1), one);
  // The last argument is the distance between source lines in bytes: 9 here, and 18 for the word
  // version below.
  EXPECT_EQ(columnsFrom(KERNEL(iorx_dwt_haar_uint8_randomwrite_4lines, orxDwtLine1), bytes(4), 9, 4, 9), four);
  EXPECT_EQ(columnsFrom(KERNEL(iorx_dwt_haar_int16_seqwrite, orxDwtLine2), words(1), 9, 1), one);
  EXPECT_EQ(columnsFrom(KERNEL(dwt_haar_int16_randomwrite, orxDwtLine5), words(1), 9, 1), one);
  EXPECT_EQ(columnsFrom(KERNEL(dwt_haar_int16_randomwrite_4lines, orxDwtLine6), words(4), 9, 4, 18), four);

  // The inverse kernels want each low-pass value followed by its detail, not the two halves one
  // after the other. They also take twice the column distance, 2 for one column and 8 for four,
  // even when writing bytes.
  const auto pairs = [](uint32_t count) { return rowsOf<int16_t>({21, -7, 49, -7, 78, -7, 106, -7, 141}, count); };
  EXPECT_EQ(columnsFrom(KERNEL_V(iorx_wavelet_transform_inverse_1d_int16_haar), pairs(1), 9, 2),
            columnsOf<int16_t>(samples, 1));
  EXPECT_EQ(columnsFrom(KERNEL_V(iorx_wavelet_transform_inverse_1d_int16_haar_4lines), pairs(4), 9, 8),
            columnsOf<int16_t>(samples, 4));
  // This kernel takes no step, as it writes its samples one after another.
  EXPECT_EQ(columnsFrom(KERNEL_V(iorx_wavelet_transform_inverse_1d_uint8_haar), pairs(1), 9),
            columnsOf<uint8_t>(samples, 1));
  EXPECT_EQ(columnsFrom(KERNEL_V(idwt_haar_uint8_randomwrite), pairs(1), 9, 2), columnsOf<uint8_t>(samples, 1));
  EXPECT_EQ(columnsFrom(KERNEL_V(idwt_haar_uint8_randomwrite_4lines), pairs(4), 9, 8, 18),
            columnsOf<uint8_t>(samples, 4));

  // NEON's blocks form the sum of a pair in 16 bits.
  const Map large = columnsFrom(KERNEL_V(iorx_wavelet_transform_inverse_1d_int16_haar), Map(10, 1, 20000), 10, 2);
  // 20000 + 20000 wraps to -25536 in 16 bits, which scales to -18056. The pair at 8 falls to the
  // tail, which forms the full sum of 40000.
  EXPECT_EQ(large(0, 6), runsNeon(column) ? -18056 : 28284);
  EXPECT_EQ(large(0, 8), 28284);
}

ORX_TEST_COLUMNS(WaveletKernels, LeGall) {
  const auto analyse = [&](const Line& line) {
    return columnsFrom(KERNEL(iorx_dwt_53tab_int16_randomwrite, orxDwtLine3), rowsOf<int16_t>(line, 1, 2), line.size(),
                       1)
        .pixels;
  };
  // Inside a ramp each odd sample equals the mean of its neighbours, so the details are 0. The
  // last one sees 70 mirrored: 80 - 70 = 10, scaled to 7. It also lifts the fourth low-pass value,
  // (70 + 10 / 4) * sqrt 2 = 103.
  const Line ramp = {10, 20, 30, 40, 50, 60, 70, 80}, halves = {14, 42, 71, 103, 0, 0, 0, 7};
  EXPECT_EQ(analyse(ramp), halves);
  // The detail is 20 / sqrt 2 = 14, and the low pass (10 + 20 / 2) * sqrt 2 = 28.
  EXPECT_EQ(analyse({10, 30}), (Line{28, 14}));
  EXPECT_EQ(analyse({10, 30, 50}), (Line{14, 71, 0}));
  EXPECT_EQ(
      columnsFrom(KERNEL(iorx_dwt_53tab_int16_randomwrite_2lines, orxDwtLine4), rowsOf<int16_t>(ramp, 2, 2), 8, 2),
      columnsOf<int16_t>(halves, 2));

  const auto pairs = [](uint32_t count) { return rowsOf<int16_t>({14, 0, 42, 0, 71, 0, 103, 7}, count, 2); };
  EXPECT_EQ(columnsFrom(KERNEL_V(iorx_wavelet_transform_inverse_1d_int16), pairs(1), 8, 2).pixels, ramp);
  EXPECT_EQ(columnsFrom(KERNEL_V(iorx_wavelet_transform_inverse_1d_int16_2lines), pairs(2), 8, 4),
            columnsOf<int16_t>(ramp, 2));

  // NEON's blocks saturate; its tail wraps as the reference does.
  const Line large = analyse(Line(16, 32767));
  // The gain takes 32767 to 46343, beyond 16 bits; less 65536 that is -19193. Values 3 and 4 lie
  // on either side of the border between block and tail.
  EXPECT_EQ(large[3], runsNeon(column) ? 32767 : -19193);
  EXPECT_EQ(large[4], -19193);
}

// The map is taken by value because the entry works in place, so callers can reuse theirs.
Map weighted(Map map, uint32_t base, uint32_t cap, uint32_t side, uint32_t diagonal, uint32_t gain) {
  orxEdgeWeightings16(map, map.width, map.height, 0, base, cap, side, diagonal, gain);
  return map;
}

ORX_TEST_COLUMNS(EdgeWeighting, Examples) {
  const Map map = Map::of(4, 4, {10, 12, 5, -5, 14, 20, 8, -8, 6, -6, 4, -4, 3, -3, 2, -2});
  EXPECT_EQ(weighted(map, 16384, 100, 3, 2, 256),
            Map::of(4, 4, {10, 12, 3, -3, 14, 20, 5, -5, 4, -4, 3, -2, 2, -2, 1, -1}));
  // A cap of 0 leaves the whole map as it is, whatever the base.
  EXPECT_EQ(weighted(map, 16384, 0, 3, 2, 256), map);
  // A base of 16384 is a weight of one half. That would make 100 into 50, but the side details may
  // change by at most 10 and stop at 90, while the limit of 80 lets the diagonal one reach 50.
  EXPECT_EQ(weighted(Map::of(2, 2, {7, 100, -100, 100}), 16384, 9, 10, 80, 900), Map::of(2, 2, {7, 90, -90, 50}));
  EXPECT_EQ(weighted(Map(1, 6, 100), 0, 9, 30, 30, 0), Map(1, 6, 100));

  const Map noise = Map::random(44, 6);
  // A base of 32768 is a weight of one, and without gain nothing is added, so even random details
  // stay.
  EXPECT_EQ(weighted(noise, 32768, 100, 500, 500, 0), noise);
}

// The low-pass quarter rises by 5 a column and by 30 a row, so the strengths are 20, 120 (capped at 100) and 70.
ORX_TEST_COLUMNS(EdgeWeighting, EachQuarterFollowsItsOwnGradient) {
  const Map map = Map::from(43, 7, [](Index x, Index y) { return x < 22 && y < 4 ? 5 * x + 30 * y : 1024; });
  const Map expected = Map::from(43, 7, [&](Index x, Index y) -> int {
    // With odd sides the low-pass quarter is one column and one row larger than the details
    // opposite. This last column and row have no counterpart and stay unchanged.
    if (x == 21 || y == 3 || (x < 22 && y < 4)) return map(x, y);
    // With no base the weight is strength * 256 / 32768, so 1024 becomes 8 times the strength. The
    // diagonal 70 is the mean of 20 and the uncapped 120; with the cap applied first it would be
    // 60.
    return 8 * (y < 4 ? 20 : x < 22 ? 100 : 70);
  });
  EXPECT_EQ(weighted(map, 0, 100, 1024, 1024, 256), expected);
}

}  // namespace
}  // namespace orx::test
