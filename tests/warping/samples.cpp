/*
 * Each sample builds the arguments for one call of a warp entry from the sizes, buffers and random
 * choices that its Sample supplies, and passes them to s.call as its last step. The remaps,
 * perspective warps and affine warps go through templates that append an entry's own extra
 * arguments. Random coordinates are kept to multiples of a power of two so that their sums are
 * exact, unless a hostile run replaces some by values that overflow. The patch samples work out
 * where the patch's corners land and then move its centre to suit the run. Tolerances, refusals
 * and known differences are declared no later than the call they apply to.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "catalogue/warping.h"
#include "tests/support/sample.h"

namespace orx::test {
namespace {

constexpr auto kNearest = ORVIX_INTERPOLATION_NEAREST;
constexpr auto kBilinear = ORVIX_INTERPOLATION_BILINEAR;
// Only the destinations of the perspective warps are given this tolerance. The remaps, affine
// warps and patches are declared without one.
constexpr Tolerance kLaneRounding{.absolute = 1, .outliers = 0.01};
constexpr char kWhy[] = "NEON rounds positions and weighted sums differently";

// A destination of the run's size, and a source of about that size.
struct Images {
  // The members are initialised in this order, and it matters: from is derived from to, and the
  // buffers need both. The samples also unpack the four by position, so a reordering would swap
  // them without an error where the types agree.
  Size to, from;
  Buffer<uint8_t> src, dst;

  explicit Images(Sample& s, Layout layout = {})
      : to(s.size()),
        from{s.between(to.width / 2 + 1, to.width + 9, to.width),
             s.between(to.height / 2 + 1, to.height + 9, to.height)},
        src(s.input<uint8_t>(from.width, from.height, layout)),
        dst(s.output<uint8_t>(to.width, to.height, layout)) {}
};

// A multiple of `unit`, so that sums of such values are exact in whatever order they are formed.
float exactly(Sample& s, float low, float high, float unit, float typical) {
  // The units in use are powers of two, so the division and the product are exact: 1.2345 in
  // 256ths becomes 316 / 256 = 1.234375. Rounding can leave the range, as 0.4 with a unit of 1
  // becomes 0. The typical value is returned as it is and need not be a multiple.
  return s.typical() ? typical : std::round(s.random().between(low, high) / unit) * unit;
}

// A 2x3 matrix, or with three rows a projection. Some have whole rows and columns, which reach the very edge.
Buffer<float> matrix(Sample& s, int rows) {
  // With a unit of 1 the diagonal becomes 0 or 1 and the first shear -1, 0 or 1, while the second
  // shear, within 0.1 of zero, becomes 0. That is how the identity and plain shifts come about.
  const float unit = s.pick({0x1p-8f, 0x1p-8f, 0.5f, 1.0f});
  // This is a quarter of the smallest unit, so where the divisor is 1 no position can fall exactly
  // on a pixel or on a half.
  const float nudge = rows == 3 && !s.typical() ? 0x1p-10f : 0;  // The columns round a position of -0.5 differently.
  // The elements of a braced list are evaluated from left to right, so the random values are drawn
  // in a fixed order. All nine are worked out even for two rows.
  const float values[] = {exactly(s, 0.4f, 1.4f, unit, 0.9f),
                          exactly(s, -0.6f, 0.6f, unit, 0.05f),
                          exactly(s, -4, 4, unit, 10) + nudge,
                          exactly(s, -0.1f, 0.1f, unit, -0.04f),
                          exactly(s, 0.4f, 1.4f, unit, 0.9f),
                          exactly(s, -4, 4, unit, 30) + nudge,
                          exactly(s, -5e-4f, 1e-3f, 0x1p-14f, 1e-5f),
                          exactly(s, -5e-4f, 1e-3f, 0x1p-14f, 2e-5f),
                          1};
  const auto buffer = s.input<float>(3 * rows);
  // For two rows this copies the first six values and leaves out the projective row.
  std::copy_n(values, 3 * rows, buffer.data);
  return buffer;
}

// Replaces some values by ones that no arithmetic survives.
void spoil(Sample& s, float* values, int count) {
  s.columnsDiffer("positions overflow");
  // Three of the ten candidates are the old value, so some of the values can survive next to the
  // spoiled ones. Among the others, 3e9 does not fit a signed 32-bit integer, and twice -3e38 does
  // not fit a float.
  for (int i = 0; i < count; ++i)
    values[i] = s.pick({values[i], values[i], values[i], NAN, INFINITY, -3e38f, 3e9f, 32767.9f, -21845.3f, 0.0f});
}

orxInterpolationType interpolation(Sample& s) { return s.pick({kBilinear, kNearest}); }

template <class Entry, class... Extra>
void remapSample(Sample& s, Entry entry, uint32_t channels, bool hostile, Extra... extra) {
  const auto [to, from, src, dst] = Images(s, {.channels = channels});
  const auto mapX = s.input<float>(to.width, to.height);
  // The entries take one stride for both maps, so the second map has to use the stride of the
  // first.
  const auto mapY = s.input<float>(to.width, to.height, {.stride = mapX.stride});
  const float spread = s.between(0.0f, 3.0f, 0.5f), unit = s.pick({0x1p-8f, 0.5f});
  for (Index y = 0; y < to.height; ++y) {
    for (Index x = 0; x < to.width; ++x) {
      // Each position stays within 3 pixels of its own pixel before any spoiling, so with a source
      // of about the same size most of the image is sampled and the edges are crossed as well.
      mapX.view()(x, y) = x + exactly(s, -spread, spread, unit, 0.3f);
      mapY.view()(x, y) = y + exactly(s, -spread, spread, unit, 0.6f);
    }
    // Even rows spoil mapY and odd rows mapX, so a bad coordinate is always paired with an
    // ordinary one and each of the two has to be checked by itself.
    if (hostile) spoil(s, (y % 2 ? mapX : mapY).view().row(y), to.width);
  }
  s.withoutScratch(WithoutScratch::kUntouched, {ORVIX_NO_MEMORY});
  s.call(entry, src, from.width, from.height, src.stride, dst, to.width, to.height, dst.stride, mapX, mapY, mapX.stride,
         extra...);
}

ORX_SAMPLE(RemapRGBA8888NNu8) { remapSample(s, orxRemapRGBA8888NNu8, 4, false); }
ORX_SAMPLE(RemapRGBA8888BLu8) { remapSample(s, orxRemapRGBA8888BLu8, 4, false); }
ORX_SAMPLE_VARIANT(RemapRGBA8888BLu8, Hostile) { remapSample(s, orxRemapRGBA8888BLu8, 4, true); }
ORX_SAMPLE(Remapu8) { remapSample(s, orxRemapu8, 1, false, interpolation(s)); }
ORX_SAMPLE_VARIANT(Remapu8, Hostile) { remapSample(s, orxRemapu8, 1, true, interpolation(s)); }

ORX_SAMPLE(Remapu8_v2) {
  // The method is drawn in a statement of its own because the order in which function arguments
  // are evaluated is unspecified. With two draws inside one call, the same random sequence could
  // give different samples under different compilers.
  const auto method = interpolation(s);
  remapSample(s, orxRemapu8_v2, 1, false, method, s.pick({ORVIX_BORDER_FILL, ORVIX_BORDER_DEFAULT}), 200);
}

template <class Entry>
void packedPerspectiveSample(Sample& s, Entry entry, uint32_t channels) {
  // These entries have no stride parameters, so the rows must follow one another without gaps.
  const auto [to, from, src, dst] = Images(s, {.channels = channels, .packed = true});
  s.call(entry, src, from.width, from.height, dst.tolerate(kLaneRounding, kWhy), to.width, to.height, matrix(s, 3));
}

template <class Entry, class... Extra>
void perspectiveSample(Sample& s, Entry entry, uint32_t channels, bool hostile, Extra... extra) {
  const auto [to, from, src, dst] = Images(s, {.channels = channels});
  const auto proj = matrix(s, 3);
  if (hostile) spoil(s, proj, 9);
  s.withoutScratch(WithoutScratch::kUntouched, {ORVIX_NO_MEMORY});
  s.call(entry, src, from.width, from.height, src.stride, dst.tolerate(kLaneRounding, kWhy), to.width, to.height,
         dst.stride, proj, extra...);
}

void borderedPerspectiveSample(Sample& s, bool hostile) {
  // This is drawn ahead of the border type below, which keeps the two draws in a fixed order.
  const auto method = interpolation(s);
  perspectiveSample(s, orxWarpPerspectiveu8_v4, 1, hostile, method, s.pick({ORVIX_BORDER_FILL, ORVIX_BORDER_CLAMP}),
                    200);
}

ORX_SAMPLE(WarpPerspectiveu8) { packedPerspectiveSample(s, orxWarpPerspectiveu8, 1); }

ORX_SAMPLE(WarpPerspectiveu8_v2) {
  s.budget(28.0);
  perspectiveSample(s, orxWarpPerspectiveu8_v2, 1, false);
}

ORX_SAMPLE(WarpPerspectiveu8_v3) {
  // Here the area method is among the choices too, unlike in the helper that the other samples
  // use.
  perspectiveSample(s, orxWarpPerspectiveu8_v3, 1, false, s.pick({kNearest, kBilinear, ORVIX_INTERPOLATION_AREA}));
}
ORX_SAMPLE(WarpPerspectiveu8_v4) { borderedPerspectiveSample(s, false); }
ORX_SAMPLE_VARIANT(WarpPerspectiveu8_v4, Hostile) { borderedPerspectiveSample(s, true); }
ORX_SAMPLE(_3ChannelWarpPerspectiveu8) { packedPerspectiveSample(s, orx3ChannelWarpPerspectiveu8, 3); }
ORX_SAMPLE(_3ChannelWarpPerspectiveu8_v2) { perspectiveSample(s, orx3ChannelWarpPerspectiveu8_v2, 3, false); }

ORX_SAMPLE(_2PlaneWarpPerspectiveu8) {
  const auto [to, from, src1, dst1] = Images(s);
  // The second plane has the size of the first but a buffer of its own, and the call passes each
  // plane's stride separately.
  const auto src2 = s.input<uint8_t>(from.width, from.height);
  const auto dst2 = s.output<uint8_t>(to.width, to.height).tolerate(kLaneRounding, kWhy);
  s.call(orx2PlaneWarpPerspectiveu8, src1, src2, from.width, from.height, src1.stride, src2.stride,
         dst1.tolerate(kLaneRounding, kWhy), dst2, to.width, to.height, dst1.stride, dst2.stride, matrix(s, 3));
}

template <class Entry, class... Extra>
void affineSample(Sample& s, Entry entry, uint32_t channels, bool hostile, Extra... extra) {
  const auto [to, from, src, dst] = Images(s, {.channels = channels});
  const auto affine = matrix(s, 2);
  if (hostile) spoil(s, affine, 6);
  // The three-channel entry refuses a null span pointer, so it is always given one, and the short
  // circuit means that no choice is drawn for it. For one channel the spans are optional and both
  // cases are tried. A row takes two values, its start and its end.
  uint32_t* const spans = channels == 3 || s.pick({true, false}) ? s.output<uint32_t>(2 * to.height).data : nullptr;
  s.call(entry, src, from.width, from.height, src.stride, affine, dst, to.width, to.height, dst.stride, spans,
         extra...);
}

ORX_SAMPLE(TransformAffineClippedu8) {
  s.budget(22.0);
  affineSample(s, orxTransformAffineClippedu8, 1, false);
}

ORX_SAMPLE(TransformAffineClippedu8_v2) {
  affineSample(s, orxTransformAffineClippedu8_v2, 1, false, s.pick({kNearest, kBilinear}));
}
ORX_SAMPLE_VARIANT(TransformAffineClippedu8_v2, Hostile) {
  affineSample(s, orxTransformAffineClippedu8_v2, 1, true, interpolation(s));
}

ORX_SAMPLE(TransformAffineClippedu8_v3) {
  const auto method = interpolation(s);
  affineSample(s, orxTransformAffineClippedu8_v3, 1, false, method, s.pick({ORVIX_BORDER_FILL, ORVIX_BORDER_CLAMP}),
               200);
}

ORX_SAMPLE(_3ChannelTransformAffineClippedBCu8) {
  s.columnsDiffer("NEON takes 3x3 taps where the reference takes 4x4");
  // Hostile matrices are mixed into this sample as one choice in three, with no variant of their
  // own.
  affineSample(s, orx3ChannelTransformAffineClippedBCu8, 3, s.pick({false, false, true}));
}

// The centre and the map of a patch that is mostly inside the source, and often ends on its last pixel.
std::array<float, 6> patchGeometry(Sample& s, Size image, Size patch) {
  // Here the patch is copied one to one from the far corner of the image. With an image 20 wide
  // and a patch of 8 the centre is 16, and the corners are 16 - 4 = 12 and 16 + 3 = 19, the last
  // column.
  if (s.pick({false, false, true}))
    return {image.width - patch.width / 2.0f, image.height - patch.height / 2.0f, 1, 0, 0, 1};
  // The values are multiples of 1/1024, which lets the corners be computed without rounding
  // further on.
  const auto near = [&](float value, float spread) {
    return exactly(s, value - spread, value + spread, 0x1p-10f, value + spread / 2);
  };
  // The scales lie between 0.4 and 1, so the patch covers no more than its own size along each
  // axis before the shear, which adds at most 0.2 per pixel.
  return {near(image.width / 2.0f, 1),
          near(image.height / 2.0f, 1),
          near(0.7f, 0.3f),
          near(0, 0.2f),
          near(0, 0.2f),
          near(0.7f, 0.3f)};
}

// The span of a patch's corners along one axis is a selection within [0, size - 1], in `unit`ths of a pixel, in which
// the corners are exact. The result is how far to move the centre, in those units, for what this run selects.
int64_t patchShift(Sample& s, std::array<int64_t, 4> corners, uint32_t size, int64_t unit) {
  const auto [low, high] = std::ranges::minmax(corners);
  // Both ends count, hence the two additions of 1: an image of 64 pixels has 63 * 65536 + 1 places
  // for a corner, from 0 to its last pixel. Subtracting the old low end turns the selected place
  // into a movement.
  return s.position<int32_t>(low, high - low + 1, (size - 1) * unit + 1) - low;
}

ORX_SAMPLE(TransformAffine8x8u8) {
  const Size image{s.length(64, 8), s.between(8u, 20u, 64u)};
  const auto src = s.input<uint8_t>(image.width, image.height);
  const auto position = s.input<int32_t>(2), affine = s.input<int32_t>(4);
  const auto geometry = patchGeometry(s, image, {8, 8});
  // The first two values go to the centre and the other four to the map, in 65536ths of a pixel:
  // 0.7 becomes 45875. Saturating keeps a large value from wrapping.
  for (int i = 0; i < 6; ++i) (i < 2 ? position[i] : affine[i - 2]) = saturate<int32_t>(geometry[i] * 65536);
  const auto patch = s.output<uint8_t>(8, 8);
  for (int axis = 0; axis < 2; ++axis) {
    // The parameters are 64 bits wide so that the products and the sum are too. A corner is then
    // known exactly, even where it would not fit the 32 bits of the position.
    const auto corner = [&](int64_t u, int64_t v) {
      return position[axis] + u * affine[2 * axis] + v * affine[2 * axis + 1];
    };
    // The patch's 8 pixels lie from 4 before the centre to 3 after it. The map is linear, so the
    // extremes along an axis are at corners, and checking all four covers any signs in the map.
    const int64_t shift = patchShift(s, {corner(-4, -4), corner(3, -4), corner(-4, 3), corner(3, 3)},
                                     axis ? image.height : image.width, 65536);
    position[axis] = static_cast<int32_t>(position[axis] + shift);  // Wrapping, as a caller's sum would.
  }
  // A result of 1 is how the patch entries report a corner outside the source, which the shift can
  // bring about.
  s.refusesWith(1);
  s.call(orxTransformAffine8x8u8_v2, src, image.width, image.height, src.stride, position, affine, patch, patch.stride);
}

ORX_SAMPLE(TransformAffineu8) {
  const Size size = s.size({.maxWidth = 64, .maxHeight = 64});
  // The image is at least as large as the patch, so an unscaled patch fits even when nothing is
  // added.
  const Size image{size.width + s.between(0, 9, 40), size.height + s.between(0, 9, 40)};
  const auto src = s.input<uint8_t>(image.width, image.height);
  const auto position = s.input<float>(2), affine = s.input<float>(4);
  const auto geometry = patchGeometry(s, image, size);
  for (int i = 0; i < 6; ++i) (i < 2 ? position[i] : affine[i - 2]) = geometry[i];
  const auto patch = s.output<uint8_t>(size.width, size.height);
  // But in the benchmark's run, which moves nothing, the geometry is in 1024ths and the half sizes are in halves, so
  // the corners are exact in 2048ths.
  const float halfWidth = size.width * 0.5f, halfHeight = size.height * 0.5f;
  for (int axis = 0; axis < 2; ++axis) {
    const auto corner = [&](float u, float v) {
      return static_cast<int64_t>((position[axis] + (u * affine[2 * axis] + v * affine[2 * axis + 1])) * 2048);
    };
    // The last pixel is one less than half the size after the centre: a width of 19 runs from -9.5
    // to 8.5.
    const int64_t shift = patchShift(s,
                                     {corner(-halfWidth, -halfHeight), corner(halfWidth - 1, -halfHeight),
                                      corner(-halfWidth, halfHeight - 1), corner(halfWidth - 1, halfHeight - 1)},
                                     axis ? image.height : image.width, 2048);
    // The shift is in the same 2048ths as the corners, so it is scaled back before it is added to
    // a position in pixels.
    position[axis] += static_cast<float>(shift) / 2048;
  }
  s.refusesWith(1);
  s.call(orxTransformAffineu8_v2, src, image.width, image.height, src.stride, position, affine, patch, size.width,
         size.height, patch.stride);
}

ORX_SAMPLE(JacobianSE2f32) {
  // The steps keep both sizes even, since the entry refuses an odd width or height.
  const auto [width, height] = s.size({.widthStep = 2, .heightStep = 2});
  const auto warped = s.input<uint8_t>(width, height);
  const auto target = s.input<uint8_t>(width, height, {.stride = warped.stride});
  // The call passes a single stride, in bytes of the 8-bit images. The gradients have two bytes to
  // a value, so their rows have to be twice as far apart.
  const auto dx = s.input<int16_t>(width, height, {.stride = 2 * warped.stride});
  const auto dy = s.input<int16_t>(width, height, {.stride = 2 * warped.stride});
  const auto border = s.input<uint16_t>(2 * height);
  for (uint32_t y = 0; y < height; ++y) {
    border[2 * y] = s.between(0u, std::min(width, 3u), 0u);
    // An end of 0 is never above the start, so it makes the row empty, which also rules out the
    // pixels directly above and below it.
    border[2 * y + 1] = s.pick({width, width - 2, width, width, 0u});
  }
  // Each value is a column boundary, 0 to the width.
  const uint32_t end = s.between(0u, 2 * height - 1, 2 * height - 1);
  border[end] = s.position(border[end], 0, width);
  const auto jtj = s.output<float>(9), jte = s.output<float>(3), error = s.output<float>(1);
  s.call(orxJacobianSE2f32, warped, border, target, dx, dy, width, height, warped.stride, jtj, jte, error,
         s.output<uint32_t>(1));
}

}  // namespace
}  // namespace orx::test
