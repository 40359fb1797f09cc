/*
 * Compares binary patterns, SVM predictions and HOG features with models computed in doubles, or
 * with small results worked out by hand. Tolerances cover the coarser arithmetic of the entries,
 * and hand-made cases are compared exactly. The HOG tests go through extract, which asks for the
 * length and handle, extracts with the same parameters and then releases the handle. The scratch
 * tests refuse every borrow and look at the size that was requested, so their fake images are not
 * read.
 */
#include <cmath>
#include <numbers>

#include "cpu/learning/fhog.h"
#include "support/scratch.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

ORX_TEST_COLUMNS(BinaryPatterns, AgreeWithInterpolationInDoubles) {
  const auto src = Picture<uint8_t>::random(25, 9);
  const auto sample = [&](double x, double y) {
    const Index left = std::floor(x), top = std::floor(y);
    const auto row = [&](Index at) {
      // The right neighbour can fall outside the image: at x = 24 of 25 columns, left + 1 is 25.
      // Clamping is harmless there, as its weight is 0.
      return std::lerp(src.view().clamped(left, at), src.view().clamped(left + 1, at), x - left);
    };
    return std::lerp(row(top), row(top + 1), y - top);
  };
  for (int n = 1; n <= 8; ++n) {
    // A radius of 3 takes 6 off each dimension, so 25 x 9 pixels give 19 x 3 codes.
    Picture<uint8_t> codes(19, 3, 0xff);
    ASSERT_EQ(orxGLBPu8(src, 25, 9, 0, 3, n, codes, 0), ORVIX_SUCCESS);
    EXPECT_EQ(codes, Picture<uint8_t>::from(19, 3, [&](Index x, Index y) {
                int code = 0;
                for (int k = 0; k < n; ++k) {
                  // Neighbour 0 lies straight below the centre, because its sine is 0 and its
                  // cosine 1.
                  const double angle = 2 * std::numbers::pi * k / n;
                  const double excess =
                      sample(x + 3 - 3 * std::sin(angle), y + 3 + 3 * std::cos(angle)) - src(x + 3, y + 3);
                  // Within 0.05 of the centre value, rounding may tip the comparison either way,
                  // so the bit is copied from the actual code and can't fail.
                  code |= std::abs(excess) < 0.05 ? codes(x, y) & 1 << k : (excess > 0) << k;  // Too near to call.
                }
                return code;
              }));
    // On a flat image every neighbour equals the centre, and a tie sets the bit: n = 3 gives 7.
    orxGLBPu8(Picture<uint8_t>(25, 9, 255), 25, 9, 0, 3, n, codes, 0);
    EXPECT_EQ(codes, Picture<uint8_t>(19, 3, (1 << n) - 1));
  }
}

ORX_TEST_COLUMNS(BinaryPatterns, PaddingAndOversizedRadii) {
  const Picture<uint8_t> src(9, 9, 50);
  Picture<uint8_t> dst(3, 2, 7);
  // A radius of 2 leaves 3 - 4 = -1 columns here and -1 rows in the next call. Both succeed and
  // write nothing.
  EXPECT_EQ(orxGLBPu8(src, 3, 9, 0, 2, 8, dst, 0), ORVIX_SUCCESS);
  EXPECT_EQ(orxGLBPu8(src, 5, 3, 0, 2, 8, dst, 0), ORVIX_SUCCESS);
  EXPECT_EQ(dst, Picture<uint8_t>(3, 2, 7));
  // The output is 1 x 2 codes with a stride of 3. The two bytes after each code turn from 7 to 0,
  // so the entry clears the padding.
  orxGLBPu8(src, 3, 4, 0, 1, 2, dst, 3);
  EXPECT_EQ(dst, Picture<uint8_t>::of(3, 2, {3, 0, 0, 3, 0, 0}));
}

// Each of five support vectors in turn, so that NEON computes it both in a group and singly.
void expectKernel(orxSVMKernelType type, int32_t degree, float coef0, auto expected, double tolerance) {
  const auto support = Picture<float>::random(7, 5, -1, 1);
  for (Index s = 0; s < 5; ++s) {
    float weights[5] = {}, out[5];
    // One weight of 2 and an offset of 1 make each output 2 * K - 1 for the kernel value K, so
    // (out + 1) / 2 gives K back.
    weights[s] = 2;
    ASSERT_EQ(orxSVMPredict2Classf32(type, degree, 0.3f, coef0, support, 7, 5, 0, weights, 1, support, 5, 0, out),
              ORVIX_SUCCESS);
    for (Index t = 0; t < 5; ++t) {
      double dot = 0, distance = 0;
      for (Index i = 0; i < 7; ++i) {
        dot += support(i, s) * support(i, t);
        distance += std::pow(support(i, s) - support(i, t), 2);
      }
      EXPECT_NEAR((out[t] + 1) / 2, expected(dot, distance), tolerance) << "kernel " << type;
      // At distance 0 the entry doesn't return 1 but this fixed value of its approximation, which
      // is checked exactly. It also explains part of the wide tolerance for this kernel.
      EXPECT_TRUE(type != ORVIX_SVM_RBF || s != t || out[t] == 2 * 0.971347808837890625f - 1);
    }
  }
}

ORX_TEST_COLUMNS(Svm, Kernels) {
  expectKernel(
      ORVIX_SVM_LINEAR, 0, 0, [](double dot, double) { return dot; }, 1e-5);
  expectKernel(
      ORVIX_SVM_POLYNOMIAL, 5, 0.5f, [](double dot, double) { return std::pow(0.3 * dot + 0.5, 5); }, 1e-4);
  // A negative degree yields exactly 1 for every input, hence the tolerance of 0.
  expectKernel(
      ORVIX_SVM_POLYNOMIAL, -2, 0, [](double, double) { return 1; }, 0);
  expectKernel(
      ORVIX_SVM_RBF, 0, 0, [](double, double distance) { return std::exp(-0.3 * distance); }, 0.04);
  // The huge offsets drive tanh to -1 and 1, where the approximation must level off and not
  // overflow.
  for (const float coef0 : {0.2f, -50.0f, -1e6f, 1e6f}) {
    expectKernel(
        ORVIX_SVM_SIGMOID, 0, coef0, [=](double dot, double) { return std::tanh(0.3 * dot + coef0); }, 0.021);
  }
}

ORX_TEST_COLUMNS(Svm, TheScratchSizeDoesNotWrap) {
  const RefusedBorrows borrows;
  float* const p = fakePointer<float>();
  EXPECT_EQ(orxSVMPredict2Classf32(ORVIX_SVM_LINEAR, 0, 0, 0, p, 1, 65536, 0, p, 0, p, 65536, 0, p), ORVIX_NO_MEMORY);
  // 65536 * 65536 floats take 2^34 bytes, which would be 0 in 32 bits and so look like a tiny
  // request.
  EXPECT_EQ(borrows.last(), uint64_t{4} << 32);
}

using Plane = Picture<uint16_t>;

// The order is that of the entries' parameters, and the braced lists below depend on it.
struct HogParameters {
  uint32_t cell, block, step, bins, method;
};

std::vector<uint16_t> extract(const Plane& magnitudes, Plane& angles, HogParameters p) {
  uint32_t length = 0;
  void* handle = nullptr;
  GuardedScratch scratch;
  EXPECT_EQ(orxHOGInit(angles.width, angles.height, p.cell, p.block, p.step, p.bins, p.method, &length, &handle), 0);
  // Setting up must give back all the scratch it borrowed.
  EXPECT_EQ(scratch.outstanding(), 0u);
  // The spare element keeps data() from being null when the length is 0, since the entry refuses a
  // null destination. It is dropped before returning.
  std::vector<uint16_t> features(length + 1, 999);
  EXPECT_EQ(orxExtractHOGu16(magnitudes, angles.width, angles.height, 0, angles, 0, p.cell, p.block, p.step, p.bins,
                             p.method, features.data(), length, handle),
            ORVIX_SUCCESS);
  orxHOGDeInit(handle);
  features.pop_back();
  return features;
}

void expectNear(const std::vector<uint16_t>& actual, const std::vector<double>& expected, double tolerance) {
  // The sizes are asserted first because the loop indexes both vectors by the same count.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) ASSERT_NEAR(actual[i], expected[i], tolerance) << "feature " << i;
}

ORX_TEST_COLUMNS(Hog, WorkedExamples) {
  const Plane ones(64, 128, 1);
  Plane angles(64, 128, 10);
  // Blocks of 16 at step 8 fit 7 times across and 15 times down; with 4 cells of 9 bins that is
  // 105 * 36 = 3780. Step 12 gives 5 * 10 * 36 = 1800.
  for (const auto& [step, length] : {std::pair(8u, 3780), {12u, 1800}}) {
    // Equal votes all go to bin 0 of four cells, so each is half the norm: 127 * 0.5 is cut to 63.
    // The clipped method scales by 635 and stops at 127.
    for (const auto& [method, value] : {std::pair(0u, 63), {1u, 127}}) {
      const Plane expected = Plane::from(9, length / 9, [value = value](Index bin, Index) { return bin ? 0 : value; });
      EXPECT_EQ(extract(ones, angles, {8, 16, step, 9, method}), expected.pixels);
      // Without gradients the norm is 0, and the features must come out as 0.
      EXPECT_EQ(extract(Plane(64, 128), angles, {8, 16, step, 9, method}), std::vector<uint16_t>(length));
    }
  }
  // The outer cells give no features: 8 x 16 cells leave 6 * 14 * 32 = 2688 values.
  EXPECT_EQ(extract(Plane(64, 128), angles, {8, 0, 0, 9, ORVIX_HOG_FHOG}), std::vector<uint16_t>(2688));
  // A block wider than the image, or a grid without inner cells as in the next line, gives a
  // length of 0 and still succeeds.
  EXPECT_EQ(extract(ones, angles, {8, 72, 0, 9, ORVIX_HOG_L2}).size(), 0u);
  EXPECT_EQ(extract(ones, angles, {64, 0, 0, 9, ORVIX_HOG_FHOG}).size(), 0u);

  uint16_t features[9];
  // A missing handle is reported as lack of memory, not as a bad argument.
  EXPECT_EQ(orxExtractHOGu16(ones, 8, 8, 0, angles, 0, 8, 0, 0, 9, 0, features, 9, nullptr), ORVIX_NO_MEMORY);
}

ORX_TEST_COLUMNS(Hog, OnlyTheReferenceRewritesAnglesAbove179) {
  for (const uint32_t step : {5, 6}) {
    const Plane ones(5, 5, 1);
    Plane high(5, 5, 200), last(5, 5, 179);
    EXPECT_EQ(extract(ones, high, {5, 0, step, 50, 0}), extract(ones, last, {5, 0, step, 50, 0}));
    // Both versions treat 200 like 179 in the features, but only the one without NEON stores the
    // 179 in the caller's picture. That is why extract takes the angles by non-const reference.
    EXPECT_EQ(high, Plane(5, 5, runsNeon(column) ? 200 : 179));
  }
}

TEST(Hog, VoteTables) {
  learning::HogHandle handle{};
  const uint8_t *bin, *neighbour, *share, *neighbourShare;
  // Each row lists bins, angle, bin, neighbour and their shares, which add up to 32. Nine bins
  // have centres at 10, 30 and so on: angle 13 is 3/20 of the way to the next, so 4.8 rounds to 5
  // and 27 remain. Past the last centre, as at 171, nothing goes to the neighbour.
  const std::array<int, 6> rows[] = {{9, 10, 0, 0, 32, 0},  {9, 11, 0, 1, 30, 2},  {9, 13, 0, 1, 27, 5},
                                     {9, 20, 1, 0, 16, 16}, {9, 22, 1, 0, 19, 13}, {9, 170, 8, 7, 32, 0},
                                     {9, 171, 8, 0, 32, 0}, {10, 10, 0, 1, 31, 1}, {50, 179, 44, 45, 24, 8}};
  for (const auto& row : rows) {
    const int t = row[1];
    // One handle serves all rows, so the tables must be rebuilt when the bin count changes to 10
    // and then to 50.
    preComputeLUT(row[0], &bin, &neighbour, &share, &neighbourShare, &handle);
    EXPECT_EQ((std::array<int, 6>{int(handle.lutBins), t, bin[t], neighbour[t], share[t], neighbourShare[t]}), row);
  }
}

ORX_TEST_COLUMNS(Hog, RegularLayoutAgreesWithAModel) {
  const Plane magnitudes = Plane::random(27, 22, 0, 300);
  Plane angles = Plane::random(27, 22, 0, 179, 2);
  for (const uint32_t step : {5, 10, 7}) {
    std::vector<double> plain, clipped;
    // Features run down each column of blocks before moving right, so the horizontal loop is the
    // outer one.
    for (Index left = 0; left + 10 <= 27; left += step) {
      for (Index top = 0; top + 10 <= 22; top += step) {
        double slice[36] = {}, energy = 0;
        for (Index i = 0; i < 100; ++i) {
          const Index x = i % 10, y = i / 10;
          // Positions are counted from the centre of bin 0. Clamping gives angles below 10 or
          // above 170 wholly to the end bin, with no wrap to the other end.
          const double position = std::clamp(angles(left + x, top + y) / 20.0 - 0.5, 0.0, 8.0);
          for (int bin = 0; bin < 9; ++bin) {
            const double share = std::round(32 * std::max(0.0, 1 - std::abs(position - bin)));
            // The four cells of a block are also numbered downwards first.
            slice[(x / 5 * 2 + y / 5) * 9 + bin] += share * magnitudes(left + x, top + y);
          }
        }
        for (const double value : slice) energy += value * value;
        for (const double value : slice) {
          // The entry cuts fractions off, so half a unit is taken away to centre the error.
          plain.push_back(127 * value / std::sqrt(energy) - 0.5);
          // 635 is 5 * 127, so a share above 0.2 of the norm is capped at 127.
          clipped.push_back(std::min(635 * value / std::sqrt(energy), 127.0) - 0.5);
        }
      }
    }
    expectNear(extract(magnitudes, angles, {5, 10, step, 9, ORVIX_HOG_L2}), plain, 0.7);
    expectNear(extract(magnitudes, angles, {5, 10, step, 9, ORVIX_HOG_L2_CLIPPED}), clipped, 0.8);
  }
}

// Nine bins on 7 x 4 cells, in doubles.
std::vector<double> fhogModel(const Plane& magnitudes, const Plane& angles, Index cell) {
  double bins[4][7][18] = {}, energies[4][7] = {};
  // The weight is 1 at the centre of a cell and falls to 0 at the next centre. With cells of 8,
  // pixel 3 gives cell 0 a weight of 0.9375.
  const auto closeness = [=](Index pixel, Index at) {
    return std::max(0.0, 1 - std::abs((pixel + 0.5) / cell - 0.5 - at));
  };
  for (Index i = 0; i < 28; ++i) {
    const Index q = i % 7, r = i / 7;
    // Border pixels don't vote, and the image may end before the cells do.
    for (Index y = 1; y < std::min<Index>(4 * cell - 1, angles.height); ++y) {
      for (Index x = 1; x < std::min<Index>(7 * cell - 1, angles.width); ++x) {
        // Each pixel votes for just one of 18 directions of 20 degrees. Adding 10 centres them, so
        // 350 to 359 wrap to direction 0.
        bins[r][q][(angles(x, y) + 10) / 20 % 18] += magnitudes(x, y) * closeness(x, q) * closeness(y, r);
      }
    }
    // Opposite directions are added before squaring, as the energy ignores the sign of a gradient.
    for (int o = 0; o < 9; ++o) energies[r][q] += std::pow(bins[r][q][o] + bins[r][q][o + 9], 2);
  }
  std::vector<double> features(32 * 10);
  for (Index i = 0; i < 10; ++i) {
    const Index q = i % 5 + 1, r = i / 5 + 1;
    const double* const own = bins[r][q];
    for (Index k = 0; k < 4; ++k) {
      // k picks one of the four 2 x 2 groups that contain the cell, each with its own norm.
      const Index x = q - k % 2, y = r - k / 2;
      const double norm = std::sqrt(energies[y][x] + energies[y][x + 1] + energies[y + 1][x] + energies[y + 1][x + 1]);
      for (int o = 0; o < 27; ++o) {
        // The first 18 values keep the sign and the last 9 join opposite directions. For o = 18
        // these are bins 0 and 9.
        const double value = 1024 * std::min((o < 18 ? own[o] : own[o - 18] + own[o - 9]) / norm, 0.2);
        features[o * 10 + i] += value / 2;
        // Features 27 to 30 sum the signed values for one norm each. Number 31 is never written
        // and stays 0.
        if (o < 18) features[(27 + k) * 10 + i] += 0.2357 * value;
      }
    }
  }
  return features;
}

ORX_TEST_COLUMNS(Hog, FhogAgreesWithAModel) {
  // The cells reach past the image on the right, and stop short of its bottom.
  for (const uint32_t cell : {4, 8}) {
    const Plane magnitudes = Plane::random(7 * cell - cell / 2, 4 * cell + 1, 0, 1000);
    Plane angles = Plane::random(magnitudes.width, magnitudes.height, 0, 359, 2);
    expectNear(extract(magnitudes, angles, {cell, 0, 0, 9, ORVIX_HOG_FHOG}), fhogModel(magnitudes, angles, cell), 0.6);
  }
}

ORX_TEST_COLUMNS(Hog, TheFhogScratchSizeDoesNotWrap) {
  const RefusedBorrows borrows;
  constexpr uint32_t kBins = 1 << 29;
  uint16_t* const p = fakePointer<uint16_t>();
  EXPECT_EQ(orxExtractHOGu16(p, 24, 24, 0, p, 0, 8, 0, 0, kBins, ORVIX_HOG_FHOG, p, UINT32_MAX, nullptr),
            ORVIX_NO_MEMORY);
  // The product is 9 * 2^32 bytes, which is 0 in 32 bits. The largest borrow is checked because
  // there may be several.
  EXPECT_GE(borrows.largest(), sizeof(uint32_t) * 3 * 3 * 2 * kBins);
}

TEST(Hog, InverseNormsOfBlocks) {
  const auto energy = Picture<float>::of(5, 2, {1, 0, 8, 4, 99, 2, 0, 7, 44, 99});
  for (auto* function : {
         HogFeature32dimCalculateNormf32,
#if ORX_HAVE_NEON
             HogFeature32dimCalculateNormf32V,
#endif
       }) {
    Picture<float> out(4, 2, 7);
    function(energy, 4, 2, 5, out, 4, 1);
    // Each value is 1 / sqrt(sum + 1) over a 2 x 2 group: 1 + 0 + 2 + 0 gives 1 / sqrt(4) = 0.5.
    // The column of 99s and the remaining outputs must not be touched.
    EXPECT_EQ(out, Picture<float>::of(4, 2, {0.5f, 0.25f, 0.125f, 7, 7, 7, 7, 7}));
  }
}

}  // namespace
}  // namespace orx::test
