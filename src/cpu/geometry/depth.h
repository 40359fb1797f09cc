// What the columns share of the depth-image functions.
#pragma once

#include "cpu/geometry/fits.h"
#include "cpu/geometry/space.h"
#include "support/fast_exp.h"
#include "support/scratch.h"

namespace orx::geometry {

inline constexpr float kNoDepth = -10000;

struct Pixel {
  uint32_t x, y;

  // Truncates (u, v) toward zero, and tells whether the image holds that pixel. It holds no NaN.
  template <class T>
  bool locate(float u, float v, const Image<T>& image) {
    x = saturate<uint32_t>(u);
    y = saturate<uint32_t>(v);
    return u > -1 && v > -1 && image.contains(x, y);
  }
};

struct DisparityCorrection {
  static constexpr float kHighestPower = 126;  // Beyond it the fast exponential soon runs into NaN and the sign bit.
  float a0, a1, c0, c1;
  bool toDepth;

  DisparityCorrection(const float* decay, const float* depth, bool convert)
      : a0(decay[0]), a1(decay[1]), c0(depth[0]), c1(depth[1]), toDepth(convert) {}

  float scalar(float disparity, uint8_t mask, float pattern) const {
    if (mask == 0) return 0;
    const float corrected = disparity + pattern * fastExp2(std::min((a0 - a1 * disparity) * kLog2OfE, kHighestPower));
    return toDepth ? 1 / (c1 + c0 * corrected) : corrected;
  }
};

// Coordinate i of the point that pixel (x, y) sees at a depth of 1.
template <class Real>
Real rayThrough(const std::array<float, 9>& pixelToRay, int i, Real x, float y) {
  return (pixelToRay[3 * i] * x + pixelToRay[3 * i + 1] * y) + pixelToRay[3 * i + 2];
}

inline void backProject(const std::array<float, 9>& pixelToRay, float x, float y, float depth, float* point) {
  for (int i = 0; i < 3; ++i) point[i] = depth <= 0 ? kNoDepth : depth * rayThrough(pixelToRay, i, x, y);
}

// Where the pixels of a depth image appear in a second camera, and which of them it sees.
class Registration {
 public:
  Registration(const float* pixelToRay, const float* projection, const float* rotation, const float* translation)
      : rays_(product3x3(rotation, pixelToRay)),
        projection_(localCopy<9>(projection)),
        shift_(localCopy<3>(translation)) {}

  template <class L>
  struct Landing {
    typename L::Real u, v, depth;
  };

  template <class L>
  Landing<L> land(typename L::Real x, float y, typename L::Real depth) const {
    const auto coordinate = [&](int i) { return depth * rayThrough(rays_, i, x, y) + shift_[i]; };
    const auto px = coordinate(0), py = coordinate(1), pz = coordinate(2);
    const auto row = [&](int i) { return (projection_[i] * px + projection_[i + 1] * py) + projection_[i + 2] * pz; };
    return {row(0) / row(6), row(3) / row(6), pz};
  }

  // `seen` is a target pixel's record: the output pixel that is the nearest there so far, or null. The loser of the
  // two is blanked, and of equals the earlier wins.
  static void compete(float*& seen, float* candidate) {
    float* const rival = seen;
    if (!rival) {
      seen = candidate;
    } else if (*candidate < *rival) {
      *rival = kNoDepth;
      seen = candidate;
    } else {
      *candidate = kNoDepth;
    }
  }

  void registerPixel(Index x, Index y, float depth, float* out, Image<float*> seen) const {
    const auto landing = land<OneLane>(x, y, depth);
    Pixel pixel;
    const bool visible = depth > 0 && landing.depth > 0 && pixel.locate(landing.u, landing.v, seen);
    *out = visible ? landing.depth : kNoDepth;
    if (visible) compete(seen(pixel.x, pixel.y), out);
  }

 private:
  std::array<float, 9> rays_, projection_;
  std::array<float, 3> shift_;
};

// Calls registerRow(y, seen) for each row, with the records of the target image.
template <class RegisterRow>
orxStatus registerRows(Index width, Index height, RegisterRow registerRow) {
  const Scratch<float*> records(sizeProduct(width, height));
  if (!records) return ORVIX_NO_MEMORY;
  std::ranges::fill(records.span(), nullptr);
  for (Index y = 0; y < height; ++y) registerRow(y, records.image(width, height));
  return ORVIX_SUCCESS;
}

struct IcpOutputs {
  float *distSquared, *residual, *jacobian;
};

// `Space` has a Vector type, project(point) for (x / z, y / z), and crossProduct.
template <class Space>
void icpTerms(Image<const uint16_t> depths, const float* points, Index count, const float* pose,
              const float* intrinsics, IcpOutputs out, float bound) {
  using Vector = typename Space::Vector;
  const auto motion = Rigid<Vector>::load(pose);
  const auto [fx, fy, cx, cy, inverseFx, inverseFy] = localCopy<6>(intrinsics);
  for (Index i = 0; i < count; ++i) {
    const Vector point = motion.move(Vector::load(points + 6 * i));
    const auto [x, y] = Space::project(point);
    Pixel pixel;
    if (!pixel.locate(fx * x + cx + 0.5f, fy * y + cy + 0.5f, depths) || depths(pixel.x, pixel.y) == 0) {
      out.distSquared[i] = bound + 1;
      continue;
    }
    const float depth = depths(pixel.x, pixel.y) * 0.001f;
    const Vector gap = Vector{(pixel.x - cx) * inverseFx * depth, (pixel.y - cy) * inverseFy * depth, depth} - point;
    const float distance = out.distSquared[i] = dot(gap, gap);

    float* const row = out.jacobian + 6 * i;
    if (distance < bound) {
      const Vector normal = motion.rotate(Vector::load(points + 6 * i + 3));
      normal.store(row);
      Space::crossProduct(point, normal, row + 3);
      out.residual[i] = dot(gap, normal);
    } else {
      std::fill_n(row, 6, 0.0f);
      out.residual[i] = 0;
    }
  }
}

}  // namespace orx::geometry
