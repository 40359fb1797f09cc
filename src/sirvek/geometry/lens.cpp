// The lens model with fused multiply-adds: for one point with x and y side by side, and for four points at once.
#include "cpu/geometry/lens.h"

#include "catalogue/geometry.h"
#include "sirvek/geometry/lanes.h"

namespace orx {

using namespace geometry;

namespace {

// Keeps x and y side by side in each vector. The calibration is eight floats: two focal values,
// the centre, two radial and two tangential coefficients.
class PointLens {
 public:
  explicit PointLens(const float* c)
      : focal_(vld1_f32(c)), centre_(vld1_f32(c + 2)), k_(vld1_f32(c + 4)), p_(vld1_f32(c + 6)) {}

  float32x2_t distort(float32x2_t point) const {
    const Effect effect = effectAt(point);
    // Computes centre + focal * (shift + point * radial), with a fused multiply-add for each sum.
    return vfma_f32(centre_, focal_, vfma_f32(effect.shift, point, effect.radial));
  }

  float32x2_t undistort(float32x2_t pixel) const {
    // The focal values are multiplied here as well, so to reverse `distort` the calibration must
    // hold their inverses: 0.002 for a focal length of 500.
    const float32x2_t start = focal_ * (pixel - centre_);
    float32x2_t point = start;
    // The distortion is undone by repeated substitution: each round takes the effect at the
    // current estimate and removes it from the starting point. The number of rounds is fixed, with
    // no test for convergence.
    for (int round = 0; round < kUndistortionRounds; ++round) {
      const Effect effect = effectAt(point);
      point = (start - effect.shift) / effect.radial;
    }
    return point;
  }

 private:
  struct Effect {
    float32x2_t radial, shift;
  };

  Effect effectAt(float32x2_t point) const {
    // r2 and xy carry the same value in both lanes, x * x + y * y and x * y, so that one
    // expression below serves both axes.
    const float32x2_t squares = point * point, r2 = vpadd_f32(squares, squares), xy = point * vrev64_f32(point);
    // The reversed p_ pairs each axis with the other coefficient. For the point (1, 2), r2 is 5
    // and 2xy is 4, so the shift is 4 * p1 + 7 * p2 in x and 4 * p2 + 13 * p1 in y.
    return {vfma_lane_f32(vfma_lane_f32(vdup_n_f32(1), r2, k_, 0), r2 * r2, k_, 1),
            vfma_f32(p_ * (xy + xy), vrev64_f32(p_), (squares + squares) + r2)};
  }

  float32x2_t focal_, centre_, k_, p_;
};

using Points = float32x4x2_t;  // Four x values and four y values.

// Takes its coefficients from Lens and spreads each over four lanes; x and y have a vector each,
// unlike in PointLens.
struct BlockLens : Lens {
  using Lens::Lens;

  Points distortBlock(Points points) const {
    const auto [x, y] = points.val;
    const float32x4_t r2 = x * x + y * y;
    const float32x4_t radial = vfmaq_n_f32(vfmaq_n_f32(neon::splat(1.0f), r2, k1), r2 * r2, k2);
    const auto [dx, dy] = shiftAt(x, y, r2).val;
    return {vfmaq_n_f32(neon::splat(cx), vfmaq_f32(dx, x, radial), fx),
            vfmaq_n_f32(neon::splat(cy), vfmaq_f32(dy, y, radial), fy)};
  }

  Points undistortBlock(Points pixels) const {
    const float32x4_t x0 = fx * (pixels.val[0] - cx), y0 = fy * (pixels.val[1] - cy);
    float32x4_t x = x0, y = y0;
    for (int round = 0; round < kUndistortionRounds; ++round) {
      const float32x4_t r2 = x * x + y * y;
      // The inverse is a refined estimate rather than a division, so its last bits can differ from
      // those of PointLens.
      const float32x4_t inverse = neon::refinedReciprocal<1>(vfmaq_n_f32(k1 * r2, r2 * r2, k2) + 1.0f);
      const auto [dx, dy] = shiftAt(x, y, r2).val;
      // dx and dy both come from the old x and y, so overwriting x first does not disturb the new
      // y.
      x = (x0 - dx) * inverse;
      y = (y0 - dy) * inverse;
    }
    return {x, y};
  }

  // The formula of PointLens::effectAt, one vector per axis; both must change together, as the
  // blocks and the leftover points of one distortion call use one each.
  Points shiftAt(float32x4_t x, float32x4_t y, float32x4_t r2) const {
    const float32x4_t s = (x + x) * y;
    return {vfmaq_n_f32(p1 * s, vfmaq_n_f32(r2, x * x, 2), p2), vfmaq_n_f32(p2 * s, vfmaq_n_f32(r2, y * y, 2), p1)};
  }
};

void storePoints(Image<float> dst, Index first, Points points) {
  // Without gaps between the rows, one interleaving store writes all eight floats.
  if (dst.isPacked()) return vst2q_f32(dst.row(first), points);
  // Zipping gives x0 y0 x1 y1 and x2 y2 x3 y3. Each pair then goes to its own row, and the bytes
  // between the rows stay untouched.
  const float32x4x2_t pairs = vzipq_f32(points.val[0], points.val[1]);
  for (int half = 0; half < 2; ++half) {
    vst1_f32(dst.row(first + 2 * half), vget_low_f32(pairs.val[half]));
    vst1_f32(dst.row(first + 2 * half + 1), vget_high_f32(pairs.val[half]));
  }
}

// dst = block(src) for four points at a time, and single(in, out) for the rest.
template <class Block, class Single>
[[gnu::flatten]] void mapPoints(Image<const float> src, Image<float> dst, Block block, Single single) {
  // Each point is a row of the image, so the height is the number of points.
  neon::forEachBlockThenTail<4>(
      0, src.height,
      [&](Index i) {
        storePoints(dst, i,
                    block(src.isPacked() ? vld2q_f32(src.row(i)) : gatherPairs([&](int j) { return src.row(i + j); })));
      },
      [&](Index i) { single(src.row(i), dst.row(i)); });
}

}  // namespace

void orxGeomDistortPoint2x1f32V(const float* cameraCalibration, const float* xyCamera, float* xyDevice) {
  vst1_f32(xyDevice, PointLens(cameraCalibration).distort(vld1_f32(xyCamera)));
}

void orxGeomUndistortPoint2x1f32V(const float* cameraCalibration, const float* xyDevice, float* xyCamera) {
  vst1_f32(xyCamera, PointLens(cameraCalibration).undistort(vld1_f32(xyDevice)));
}

void orxGeomDistortPoint2xNf32V(const float* cameraCalibration, const float* xyCamera, uint32_t srcStride,
                                uint32_t numPoints, float* xyDevice, uint32_t dstStride) {
  // The leftover points go through the single-point function, which reads the calibration anew
  // each time.
  mapPoints(
      pointRows(xyCamera, 2, numPoints, srcStride), pointRows(xyDevice, 2, numPoints, dstStride),
      [lens = BlockLens(cameraCalibration)](Points points) { return lens.distortBlock(points); },
      [=](const float* in, float* out) { orxGeomDistortPoint2x1f32V(cameraCalibration, in, out); });
}

void orxGeomUndistortPoint2xNf32V(const float* cameraCalibration, const float* xyDevice, uint32_t srcStride,
                                  uint32_t numPoints, float* xyCamera, uint32_t dstStride) {
  // Here the leftover points use the scalar `undistort` inherited from Lens, not PointLens.
  const BlockLens lens(cameraCalibration);
  mapPoints(
      pointRows(xyDevice, 2, numPoints, srcStride), pointRows(xyCamera, 2, numPoints, dstStride),
      [lens](Points pixels) { return lens.undistortBlock(pixels); },
      [lens](const float* in, float* out) { lens.undistort(in, out); });
}

int32_t orxGeomProjectPoint3x1f32V(const float* pose, const float* cameraCalibration, const float* xyz, float* xyCamera,
                                   float* xyDevice) {
  // Extends the point to (x, y, z, 1) without reading a fourth float, which the caller's array
  // need not have.
  const float32x4_t point = vcombine_f32(vld1_f32(xyz), float32x2_t{xyz[2], 1});
  const float depth = vaddvq_f32(neon::load(pose + 8) * point);
  // At depth 0 neither output is written, so the caller's old values remain.
  if (depth == 0) return 0;
  // The first pairwise addition gives two partial sums for each of the pose's first two rows, and
  // the second joins them to the camera-space x and y before the division.
  const float32x4_t halves = vpaddq_f32(neon::load(pose) * point, neon::load(pose + 4) * point);
  const float32x2_t camera = vget_low_f32(vpaddq_f32(halves, halves)) / depth;
  vst1_f32(xyDevice, PointLens(cameraCalibration).distort(camera));
  vst1_f32(xyCamera, camera);
  // A point behind the camera still gets both outputs, but the result is 0.
  return depth > 0;
}

[[gnu::flatten]] void orxGeomProjectPoint3xNf32V(const float* pose, const float* cameraCalibration, const float* xyz,
                                                 uint32_t xyzStride, uint32_t numPoints, float* xyCamera,
                                                 float* xyDevice, uint32_t xyStride, uint32_t* inFront) {
  const BlockLens lens(cameraCalibration);
  const auto p = localCopy<12>(pose);
  const Image world = pointRows(xyz, 3, numPoints, xyzStride);
  const Image camera = pointRows(xyCamera, 2, numPoints, xyStride),
              device = pointRows(xyDevice, 2, numPoints, xyStride);

  const auto single = [&](Index i) {
    inFront[i] = orxGeomProjectPoint3x1f32V(pose, cameraCalibration, world.row(i), camera.row(i), device.row(i));
  };
  const auto block = [&](Index i) {
    const float32x4x3_t v =
        world.isPacked() ? vld3q_f32(world.row(i)) : gatherTriples([&](int j) { return world.row(i + j); });
    // Row r of the 3x4 pose starts at element r, hence the calls with 0, 4 and 8. The sums are
    // grouped as in the single-point function.
    const auto row = [&](int r) { return (p[r] * v.val[0] + p[r + 1] * v.val[1]) + (p[r + 2] * v.val[2] + p[r + 3]); };
    const float32x4_t depth = row(8);
    // The vector stores below would overwrite all four points, so one zero depth sends the whole
    // block through the single-point function.
    if (!FourLanes::all(depth != 0.0f)) [[unlikely]] {  // Such a point keeps its outputs.
      for (int j = 0; j < 4; ++j) single(i + j);
      return;
    }
    const Points projected = {row(0) / depth, row(4) / depth};
    storePoints(camera, i, projected);
    storePoints(device, i, lens.distortBlock(projected));
    // Shifting an all-ones lane right by 31 leaves 1, which matches the 0 or 1 that the
    // single-point function returns.
    neon::store(inFront + i, vshrq_n_u32(vcgtzq_f32(depth), 31));
  };
  neon::forEachBlockThenTail<4>(0, numPoints, block, single);
}

}  // namespace orx
