/*
 * Pins the grey bilateral filters, the disk ones of radius 2 to 4 and the recursive one, to worked
 * pixel values and to slower models of the same formula written out here. The disk tests loop over
 * kDisks, which pairs the form with fixed weight tables with the form that takes two sigmas, and
 * send both through filtered(). The exponential and the tables have tests of their own, because
 * the expected pixels rest on them. Further tests compare two CPU columns pixel by pixel and count
 * log lines to see which calls are dispatched a second time.
 */
#include <cmath>
#include <cstdlib>
#include <span>

#include "catalogue/bilateral.h"
#include "cpu/bilateral/weights.h"
#include "support/fast_exp.h"
#include "support/scratch.h"
#include "tests/support/testing.h"

#if ORX_HAVE_NEON
#include "sirvek/common/fast_exp.h"
#endif

namespace orx::test {
namespace {

using Grey = Picture<uint8_t>;
using Levels = std::vector<uint8_t>;

// The radii have to start at 2 and rise by one, because the flat-image test finds its expected
// values at index radius - 2. The 5x5 function types serve all three sizes, so the larger entries
// must keep the same signature.
const struct Disk {
  int radius;
  slot::BilateralFilter5x5u8::Function* withTables;
  slot::BilateralFilter5x5u8_v2::Function* withSigmas;
  std::span<const float> table;
} kDisks[] = {
    {2, orxBilateralFilter5x5u8, orxBilateralFilter5x5u8_v2, spaceWeight55},
    {3, orxBilateralFilter7x7u8, orxBilateralFilter7x7u8_v2, spaceWeight77},
    {4, orxBilateralFilter9x9u8, orxBilateralFilter9x9u8_v2, spaceWeight99},
};

// Both strides go in as 0. The output starts out as 1 in each pixel, so a pixel the filter skipped
// would show up against the expected values. The status the entry returns is dropped.
template <class Entry, class... Sigmas>
Grey filtered(Entry entry, const Grey& src, Sigmas... sigmas) {
  Grey dst(src.width, src.height, 1);
  entry(src, src.width, src.height, 0, dst, 0, sigmas...);
  return dst;
}

// The edge lies between columns 5 and 6 of 12, so with radius 2 the middle columns see the step
// but not the outside of the image.
Grey step(uint8_t left, uint8_t right) {
  return Grey::from(12, 12, [=](Index x, Index) { return x < 6 ? left : right; });
}

Levels rowOf(const Grey& image, Index y) { return {&image(0, y), &image(0, y) + image.width}; }

// The approximation is compared bit for bit, its error included: 0 gives 0.971 and not 1. Inputs
// of -88 and minus infinity share one tiny positive result, and NaN gives 0.
TEST(FastExp, KnownValues) {
  const std::pair<float, float> cases[] = {{0, 0.97134781f},  {-0.5f, 0.61067581f},  {-1, 0.375f},
                                           {-2, 0.13216305f}, {-88, 1.1081334e-38f}, {-INFINITY, 1.1081334e-38f},
                                           {NAN, 0}};
  for (const auto& [x, expected] : cases) {
    EXPECT_EQ(fastExp(x), expected) << x;
#if ORX_HAVE_NEON
    // The NEON variant raises 2 to its argument, so x is first scaled by log2(e). One lane stands
    // for all four, which hold the same input.
    EXPECT_EQ(neon::fastExp2(vdupq_n_f32(x * kLog2OfE))[3], expected) << x;
#endif
  }
}

TEST(Bilateral, TablesHoldGaussiansToSixDecimals) {
  const auto gaussian = [](int squared, double sigma) {
    // Going through std::to_string cuts the value to six decimals before it becomes a float. For i
    // = 50 and sigma 50 that is exp(-0.5), or 0.606531.
    return std::stof(std::to_string(std::exp(-squared / (2 * sigma * sigma))));
  };
  for (int i = 0; i < 256; ++i) EXPECT_EQ(colorWeight[i], gaussian(i * i, 50)) << i;
  for (const Disk& disk : kDisks) {
    std::vector<float> expected;
    // The table has to follow the order in which forEachTap visits the disk. The comparison below
    // also fails if the two lengths differ.
    bilateral::forEachTap(disk.radius, [&](bilateral::Tap tap) {
      expected.push_back(gaussian(tap.squaredDistance(), disk.radius / 2.0));
    });
    EXPECT_TRUE(std::ranges::equal(disk.table, expected)) << disk.radius;
  }
}

ORX_TEST_COLUMNS(Bilateral, TheOutsideDarkensTheFrameOfAFlatImage) {
  const Levels withTables[] = {{89, 95, 99, 100}, {84, 93, 96, 100}, {82, 92, 93, 100}};
  const Levels withSigmas[] = {{50, 71, 93, 100}, {45, 67, 83, 100}, {44, 67, 81, 100}};
  for (const Disk& disk : kDisks) {
    const int r = disk.radius;
    const Grey flat(2 * r + 1, 2 * r + 1, 100);
    // Takes a corner, the middle of the left edge, a pixel one step in from a corner, and the
    // centre. The image is just as wide as the disk, so only at the centre are all taps inside and
    // the 100 kept.
    const auto probe = [r](const Grey& image) {
      return Levels{image(2 * r, 0), image(0, r), image(1, 1), image(r, r)};
    };
    EXPECT_EQ(probe(filtered(disk.withTables, flat)), withTables[r - 2]);
    EXPECT_EQ(probe(filtered(disk.withSigmas, flat, 1000, 1.2f)), withSigmas[r - 2]);
    // Outside pixels count as 0, at a colour weight of exp(-10000 / 1800), about 0.004. In the
    // radius 2 corner, where inside and outside weigh about the same, 100 / 1.004 is 99.6 and
    // rounds back to 100.
    EXPECT_EQ(filtered(disk.withSigmas, flat, 30, 1.2f), flat);
  }
}

ORX_TEST_COLUMNS(Bilateral, HighStepsStayAndLowOnesSoften) {
  for (const Disk& disk : kDisks) {
    // Across a step of 200 the colour weight is exp(-40000 / 5000), about 0.0003, too little to
    // move a rounded pixel.
    EXPECT_EQ(filtered(disk.withTables, step(0, 200)), step(0, 200));
    EXPECT_EQ(filtered(disk.withSigmas, step(0, 255), 10, 3), step(0, 255));
    EXPECT_EQ(filtered(disk.withSigmas, Grey(20, 9, 100), 1e-25f, 1)(8, 4), 0);  // No weight is left.
  }
  const Grey soft = filtered(orxBilateralFilter5x5u8, step(90, 110));
  EXPECT_EQ(rowOf(soft, 0), (Levels{76, 83, 84, 84, 84, 89, 101, 106, 106, 106, 106, 102}));
  EXPECT_EQ(rowOf(soft, 5), (Levels{84, 90, 90, 90, 90, 95, 105, 110, 110, 110, 110, 106}));
  // Sigma 20 still blends the step of 20, at a weight of exp(-0.5), but gives the black outside
  // only exp(-10) beside a 90. That is why the ends of this row stay at 90 and 110, while the
  // tables darken them to 84 and 106.
  EXPECT_EQ(rowOf(filtered(orxBilateralFilter5x5u8_v2, step(90, 110), 20, 1), 5),
            (Levels{90, 90, 90, 90, 90, 94, 106, 110, 110, 110, 110, 110}));
}

ORX_TEST_COLUMNS(Bilateral, NoiseBecomesItsRoundedWeightedMean) {
  const Grey src = Grey::random(31, 14);
  for (const Disk& disk : kDisks) {
    const int r = disk.radius;
    const Grey dst = filtered(disk.withTables, src);
    EXPECT_EQ(filtered(disk.withSigmas, src, 50, r / 2.0f), dst);
    for (Index i = 0; i < 31 * 14; ++i) {
      const Index x = i % 31, y = i / 31;
      double weighted = 0, weights = 0;
      bilateral::forEachTap(r, [&](bilateral::Tap tap) {
        const int pixel = src.view().contains(x + tap.dx, y + tap.dy) ? src(x + tap.dx, y + tap.dy) : 0;
        // The divisor 5000 is 2 * 50 * 50, and the spatial term is the Gaussian of sigma r / 2
        // with its constants gathered: d / (2 * (r / 2)^2) equals 2 * d / r^2 for a squared
        // distance d.
        const double weight = std::exp(-std::pow(pixel - src(x, y), 2) / 5000 - 2.0 * tap.squaredDistance() / (r * r));
        weighted += weight * pixel;
        weights += weight;
      });
      // Half a level is allowed for rounding and 0.005 for the filter's own arithmetic.
      ASSERT_NEAR(dst(x, y), weighted / weights, 0.505) << "radius " << r << " at " << x << ", " << y;
    }
  }
}

TEST(Bilateral, TheColumnsAgreeOnTheFrameAndNearlyEverywhereElse) {
  const Grey src = Grey::random(61, 40);
  for (const Disk& disk : kDisks) {
    const auto onColumn = [&](ORX_IMPL column, bool withTables) {
      useCpuColumn(column);
      // Sigmas 70 and 2.5 match none of the tables, whose spatial sigmas are 1, 1.5 and 2, so the
      // sigma form has to do its own work here.
      return withTables ? filtered(disk.withTables, src) : filtered(disk.withSigmas, src, 70, 2.5f);
    };
    for (const bool withTables : {true, false}) {
      SCOPED_TRACE(testing::Message() << "radius " << disk.radius << (withTables ? ", tables" : ", sigmas"));
      const Grey reference = onColumn(ORX_IMPL_REFERENCE, withTables), neon = onColumn(ORX_IMPL_NEON, withTables);
      forEachFramePixel(61, 40, disk.radius, disk.radius,
                        [&](Index x, Index y) { EXPECT_EQ(neon(x, y), reference(x, y)); });
      int differences = 0;
      for (size_t i = 0; i < src.pixels.size(); ++i) {
        EXPECT_LE(std::abs(neon.pixels[i] - reference.pixels[i]), 1) << i;
        differences += neon.pixels[i] != reference.pixels[i];
      }
      // Fewer than 10 of the 2440 pixels may differ, and by one level at most.
      EXPECT_LT(differences, 10);
    }
  }
}

ORX_TEST_COLUMNS(Bilateral, WhichHandOffsToTheTablesAreDispatchedAgain) {
  const Override tracing(libLogPrint, true);
  LogCapture log;
  for (const Disk& disk : kDisks) {
    const float sigmaSpace = disk.radius / 2.0f;
    filtered(disk.withSigmas, Grey(9, 9), 50, sigmaSpace);
    // One line stands for the call itself and a second for a hand-off that is dispatched again.
    // For radius 3 and 4 off NEON the hand-off adds none.
    EXPECT_EQ(log.take().size(), disk.radius == 2 || runsNeon(column) ? 2u : 1u);
    // Only both sigmas of the tables hand the call over.
    filtered(disk.withSigmas, Grey(9, 9), 50, std::nextafter(sigmaSpace, 3.0f));
    // Both near misses are one float step away from the tables' sigmas, so each call logs a single
    // line, two in total.
    filtered(disk.withSigmas, Grey(9, 9), std::nextafter(50.0f, 0.0f), sigmaSpace);
    EXPECT_EQ(log.take().size(), 2u);
  }
}

// ---- Recursive ----

ORX_TEST_COLUMNS(RecursiveBilateral, WorkedExamples) {
  const auto entry = orxBilateralFilterRecursiveu8;
  // The weight between the two pixels is about 0.18. The left one averages 0 and 0.18 * 255 = 46
  // to 23, the right one 255 and 209 to 232. A colour sigma of 0.1 brings the weight close to 0
  // and leaves both as they were.
  EXPECT_EQ(filtered(entry, Grey::of(2, 1, {0, 255}), 1, 1).pixels, (Levels{23, 232}));
  EXPECT_EQ(filtered(entry, Grey::of(2, 1, {0, 255}), 0.1f, 1).pixels, (Levels{0, 255}));
  EXPECT_EQ(filtered(entry, Grey::of(1, 3, {10, 20, 30}), 1, 1).pixels, (Levels{15, 20, 25}));
  for (const Grey& flat : {Grey(1, 1, 7), Grey(40, 9, 255)}) EXPECT_EQ(filtered(entry, flat, 5, 5), flat);

  // Each row overwrites the end of the one above.
  Grey rows = Grey::of(2, 2, {0, 255, 255, 0});
  // A colour sigma of 0.01 keeps the values as they are, so only the layout shows. With a
  // destination stride of 1 the second row lands on bytes 1 and 2, and byte 3 keeps its old 0.
  EXPECT_EQ(entry(rows, 2, 2, 0, rows, 1, 0.01f, 1), ORVIX_SUCCESS);
  EXPECT_EQ(rows.pixels, (Levels{0, 255, 0, 0}));
}

// Smooths the rows of `in` with the weights of `guide`, and transposes the result.
Picture<double> smoothedAndTransposed(const Picture<double>& in, const Picture<double>& guide, double sigmaColor,
                                      double sigmaSpace) {
  Picture<double> out(in.height, in.width);
  // The sigma is relative to the row length, so the second, transposed call scales it by the
  // height of the image.
  const double spatial = fastExp(-1.4142 / (in.width * sigmaSpace));
  for (Index y = 0; y < in.height; ++y) {
    for (const Index direction : {1, -1}) {
      double running = 0;
      for (Index x = direction > 0 ? 0 : in.width - 1; guide.view().contains(x, y); x += direction) {
        // The first pixel in either direction has no predecessor. Weight 0 starts the running
        // value at the pixel itself, so a flat row stays flat.
        const bool first = !guide.view().contains(x - direction, y);
        const double weight =
            first ? 0 : spatial * fastExp(-std::abs(guide(x, y) - guide(x - direction, y)) / (255 * sigmaColor));
        running = weight * running + (1 - weight) * in(x, y);
        out(y, x) += running / 2;
      }
    }
  }
  return out;
}

ORX_TEST_COLUMNS(RecursiveBilateral, BothPassesTakeTheirWeightsFromTheSource) {
  const Grey src = Grey::random(37, 11);
  const auto plain = Picture<double>::from(37, 11, src);
  const auto transposed = Picture<double>::from(11, 37, [&](Index x, Index y) { return src(y, x); });
  // The second pass smooths the result of the first but is guided by the transposed source, not by
  // that result. Transposing twice restores the orientation.
  const auto expected = smoothedAndTransposed(smoothedAndTransposed(plain, plain, 0.25, 0.5), transposed, 0.25, 0.5);
  const Grey dst = filtered(orxBilateralFilterRecursiveu8, src, 0.25f, 0.5f);
  for (size_t i = 0; i < dst.pixels.size(); ++i) ASSERT_NEAR(dst.pixels[i], expected.pixels[i], 0.505) << i;
}

ORX_TEST_COLUMNS(RecursiveBilateral, PlaneSizesDoNotWrap) {
  const RefusedBorrows borrows;
  // Both areas, 2^32 and 2^62, are 0 in 32 bits. The size asked for must exceed the true area, and
  // the fake pointers demand that the call gives up before it touches a pixel.
  for (const uint32_t side : {1u << 16, 1u << 31}) {
    EXPECT_EQ(orxBilateralFilterRecursiveu8(fakePointer(), side, side, 0, fakePointer(), 0, 1, 1), ORVIX_NO_MEMORY);
    EXPECT_GT(borrows.last(), uint64_t{side} * side);
  }
}

}  // namespace
}  // namespace orx::test
