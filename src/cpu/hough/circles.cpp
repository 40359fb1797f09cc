#include "cpu/hough/circles.h"

#include <bit>
#include <cmath>
#include <optional>

#include "catalogue/hough.h"
#include "orvix/edges.h"
#include "support/arithmetic.h"
#include "support/block_storage.h"
#include "support/log.h"

namespace orx::hough {
namespace {

struct EdgePoint {
  uint32_t x, y;
};

struct Radii {
  uint32_t min, max;
};

// The caller's work buffer. The votes come first, and stay; the three planes later make way for two lists.
struct Workspace {
  Image<uint32_t> votes;  // Two spare cells end each row, and two spare rows follow.
  Image<uint8_t> edges;
  Image<int16_t> dx, dy;
  uint64_t listCapacity;  // The 32-bit entries that fit from the start of the edge map on.

  Index cellsPerRow() const { return votes.width + 2; }
  int32_t* lists() const { return reinterpret_cast<int32_t*>(edges.data); }
};

// Nothing when the planes do not fit into 16 bytes per pixel, or a cell index or a stride not into 31 bits.
std::optional<Workspace> layOut(void* data, Index width, Index height, Index stride) {
  const Index edgeStride = roundUp(stride, 16), gradientStride = roundUp(2 * stride, 16);
  if (sizeProduct(width + 2, height + 2) > INT32_MAX || gradientStride > INT32_MAX) return std::nullopt;

  const Index votesEnd = 4 * (width + 2) * (height + 2);
  const Index edges = votesEnd + -(reinterpret_cast<uintptr_t>(data) + votesEnd) % 16;
  const Index gradientBytes = 2 * gradientStride * height;
  const Index dx = edges + edgeStride * height, size = 16 * width * height;
  if (gradientBytes > (size - dx) / 2) return std::nullopt;

  auto* const bytes = static_cast<uint8_t*>(data);
  const auto gradientAt = [&](Index offset) {
    return Image(reinterpret_cast<int16_t*>(bytes + offset), width, height, gradientStride);
  };
  return Workspace{{static_cast<uint32_t*>(data), width, height, 4 * (width + 2)},
                   {bytes + edges, width, height, edgeStride},
                   gradientAt(dx),
                   gradientAt(dx + gradientBytes),
                   static_cast<uint64_t>(size - edges) / 4};
}

void logSmallBuffer() { ORX_LOG_ERROR("%s", "please allocate larger buffer\n"); }

// The planes are cleared first: Sobel leaves their frame unwritten, and Canny everything when it refuses the call.
void findGradients(Image<const uint8_t> src, uint32_t cannyThreshold, const Workspace& work) {
  fill(work.edges, 0);
  fill(work.dx, 0);
  fill(work.dy, 0);
  orxFilterCanny3x3u8_v2(src.data, src.width, src.height, src.stride, work.edges.data, work.edges.stride,
                         std::max(1u, cannyThreshold / 2), cannyThreshold);
  orxImageGradientSobelPlanars16_v3(src.data, src.width, src.height, src.stride, work.dx.data, work.dy.data,
                                    work.dx.stride);
}

// Lets every edge pixel vote along its gradient, and collects those that have one.
void castVotes(const Workspace& work, Radii radii, Sequence<EdgePoint>& points) {
  constexpr float kOne = 1 << kWalkFractionBits;
  fill(work.votes, 0);
  for (Index y = 0; y < work.edges.height; ++y) {
    for (Index x = 0; x < work.edges.width; ++x) {
      if (!work.edges(x, y)) continue;
      const float gx = work.dx(x, y), gy = work.dy(x, y);
      if (gx == 0 && gy == 0) continue;
      const float magnitude = std::sqrt(gx * gx + gy * gy);
      const Ray ray{x << kWalkFractionBits, y << kWalkFractionBits, roundHalfAway<int32_t>(gx * kOne / magnitude),
                    roundHalfAway<int32_t>(gy * kOne / magnitude)};
      for (const Ray& way : {ray, ray.reversed()}) voteAlong(way, int32_t(radii.min), int32_t(radii.max), work.votes);
      points.push({uint32_t(x), uint32_t(y)});
    }
  }
}

// Collects the cell indices of the strict local maxima.
void findCentres(const Workspace& work, int32_t threshold, Sequence<int32_t>& centres) {
  const Image votes = work.votes;
  for (Index y = 1; y < votes.height - 1; ++y) {
    for (Index x = 1; x < votes.width - 1; ++x) {
      const uint32_t count = votes(x, y);
      if (int32_t(count) > threshold && count > votes(x - 1, y) && count > votes(x + 1, y) && count > votes(x, y - 1) &&
          count > votes(x, y + 1)) {
        centres.push(y * work.cellsPerRow() + x);
      }
    }
  }
}

void rankByVotes(const Workspace& work, Sequence<int32_t>& centres) {
  centres.copyTo(work.lists());
  _houghSortDescent32s(work.lists(), centres.size(), reinterpret_cast<const int32_t*>(work.votes.data));
  centres.assign(work.lists(), centres.size());
}

float square(float value) { return value * value; }

// A candidate, whose distances count from the middle of its pixel.
struct Centre {
  int32_t x, y;

  float squaredDistanceTo(float px, float py) const { return square(x + 0.5f - px) + square(y + 0.5f - py); }
};

// Writes the distances of the points that lie within the radii, as densestRing takes them.
std::span<const int32_t> measure(const Sequence<EdgePoint>& points, Centre centre, Radii radii, int32_t* distances) {
  const float least = square(radii.min), most = square(radii.max);
  int32_t* next = distances;
  points.forEach([&](EdgePoint point) {
    const float squared = centre.squaredDistanceTo(point.x, point.y);
    if (squared >= least && squared <= most) *next++ = std::bit_cast<int32_t>(std::sqrt(squared));
  });
  return {distances, next};
}

}  // namespace

}  // namespace orx::hough

namespace orx {

using namespace hough;

void calc_accumDataC(int32_t stepX, int32_t stepY, int32_t startX, int32_t startY, int32_t minR, int32_t maxR,
                     uint32_t accStride, uint32_t* acc, uint32_t height, uint32_t width) {
  const Ray ray{startX, startY, stepX, stepY};
  for (const Ray& way : {ray, ray.reversed()}) voteAlong(way, minR, maxR, {acc, width, height, 4 * Index{accStride}});
}

void orxHoughCircleu8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride, orxCircle* circles,
                       uint32_t* numCircle, uint32_t maxCircle, int32_t minDist, uint32_t cannyThreshold,
                       uint32_t accThreshold, uint32_t minRadius, uint32_t maxRadius, void* data) {
  *numCircle = 0;
  const std::optional<Workspace> work = layOut(data, width, height, stride);
  if (!work) return logSmallBuffer();
  const Radii radii{minRadius, maxRadius == 0          ? std::max(width, height)
                               : maxRadius > minRadius ? maxRadius
                                                       : minRadius + 2};

  findGradients({src, width, height, stride}, cannyThreshold, *work);
  Sequence<EdgePoint> points;
  castVotes(*work, radii, points);
  if (points.size() == 0) return;

  Sequence<int32_t> centres;
  findCentres(*work, accThreshold, centres);
  if (centres.size() == 0) return;
  rankByVotes(*work, centres);

  const uint64_t orderLength = std::max(centres.size(), points.size());
  if (orderLength + points.size() > work->listCapacity) return logSmallBuffer();
  int32_t *const order = work->lists(), *const distances = order + orderLength;

  const float leastSquaredGap = square(std::max(1, minDist));
  for (int32_t k = 0; k < centres.size() && *numCircle < maxCircle; ++k) {
    const Centre centre{int32_t(centres[k] % work->cellsPerRow()), int32_t(centres[k] / work->cellsPerRow())};
    const auto isClose = [&](const orxCircle& found) {
      return centre.squaredDistanceTo(found.x, found.y) < leastSquaredGap;
    };
    if (std::any_of(circles, circles + *numCircle, isClose)) continue;
    const Ring ring = densestRing(measure(points, centre, radii, distances), order);
    if (ring.points > accThreshold) circles[(*numCircle)++] = {centre.x, centre.y, roundHalfAway<int32_t>(ring.radius)};
  }
}

}  // namespace orx
