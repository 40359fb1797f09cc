#include "cpu/features/harris.h"

#include "catalogue/features.h"
#include "support/log.h"
#include "support/scratch.h"

namespace orx {
namespace features {
namespace {

// How far from the image's edge a pixel must be to have products, a score, and scores all around it.
constexpr Index kProductMargin = 1, kScoreMargin = 3, kCandidateMargin = 5;

// The last five rows of an image that is computed from the top down. Row y is kept in row y % 5.
template <class T>
FiveRows<T> rowsAround(Image<T> ring, Index y) {
  FiveRows<T> rows;
  for (Index i = 0; i < 5; ++i) rows[i] = ring.row((y - 2 + i) % 5);
  return rows;
}

// Turns an image into scores row by row, keeping five rows of products.
struct ScorePipeline {
  Moments<Image<int16_t>> products;
  Moments<int16_t*> windowed;

  // Takes in row y, the one after the last.
  void addProducts(const RowKernels& kernels, Image<const uint8_t> src, Index y) const {
    kernels.products(src, y, {products[0].row(y % 5), products[1].row(y % 5), products[2].row(y % 5)});
  }

  // Needs the products of rows y - 2 .. y + 1, and takes in the next.
  template <class Score>
  void scoreRow(const Detector<Score>& detector, Image<const uint8_t> src, Index y, Score* scores) const {
    addProducts(detector.kernels, src, y + 2);
    Moments<const int16_t*> means;
    for (int plane = 0; plane < 3; ++plane) {
      detector.kernels.window(rowsAround(products[plane], y), kScoreMargin, src.width - kScoreMargin, windowed[plane]);
      means[plane] = windowed[plane] + kScoreMargin;
    }
    detector.score(means, src.width - 2 * kScoreMargin, scores + kScoreMargin);
  }
};

// The scratch memory of a search.
template <class Score>
class Rings {
 public:
  Rings(Index width, PlaneStorage storage) : scores_(5 * width) {
    const int planesPerBlock = storage == PlaneStorage::kShared ? 3 : 1, blocks = 3 / planesPerBlock;
    for (int i = 0; i < blocks; ++i) products_[i] = Scratch<int16_t>(planesPerBlock * 5 * width);
    for (int i = 0; i < blocks; ++i) windowed_[i] = Scratch<int16_t>(planesPerBlock * width);
    for (int plane = 0; plane < 3; ++plane) {
      const int block = plane / planesPerBlock, place = plane % planesPerBlock;
      if (!scores_ || !products_[block] || !windowed_[block]) return;
      pipeline.products[plane] = {&products_[block][place * 5 * width], width, 5};
      pipeline.windowed[plane] = &windowed_[block][place * width];
    }
    scores = scores_.image(width, 5);
  }

  explicit operator bool() const { return scores.data != nullptr; }

  ScorePipeline pipeline = {};
  Image<Score> scores;

 private:
  Scratch<Score> scores_;
  Moments<Scratch<int16_t>> products_, windowed_;
};

// Lists, in scan order, the strict 5x5 maxima above the threshold for which accept(x, y) holds.
template <class Score, class Accept>
void listMaxima(const Detector<Score>& detector, const Rings<Score>& rings, Image<const uint8_t> src, Index border,
                Score threshold, CornerList<>& corners, Accept accept) {
  const Index margin = std::max(border, kCandidateMargin), end = src.width - margin;
  if (corners.full() || 2 * margin >= std::min(src.width, src.height)) return;
  const auto scoreRow = [&](Index y) { rings.pipeline.scoreRow(detector, src, y, rings.scores.row(y % 5)); };

  for (Index y = margin - 4; y < margin; ++y) rings.pipeline.addProducts(detector.kernels, src, y);
  for (Index y = margin - 2; y < margin + 2; ++y) scoreRow(y);
  for (Index y = margin; y < src.height - margin; ++y) {
    scoreRow(y + 2);
    const FiveRows<Score> rows = rowsAround(rings.scores, y);
    for (Index x = margin; (x = detector.nextMaximum(rows, x, end, threshold)) < end; ++x) {
      if (accept(x, y) && !corners.add(x, y)) return;
    }
  }
}

// Whether no listed feature is closer to (x, y) than the root of `limit`. The list is in scan order, so the search
// runs backwards and ends at the first feature that is too many rows away.
bool keepsDistance(const CornerList<>& listed, Index x, Index y, float limit) {
  for (Index i = listed.size() - 1; i >= 0; --i) {
    const uint64_t dx = std::abs(x - listed.x(i)), dy = y - listed.y(i);
    if (!(limit > static_cast<float>(dy * dy))) break;
    if (limit > static_cast<float>(dx * dx + dy * dy)) return false;
  }
  return true;
}

}  // namespace

void harrisCorners(const Detector<int32_t>& detector, Image<const uint8_t> src, uint32_t border, int32_t threshold,
                   std::optional<BitMask> mask, CornerList<> corners) {
  if (!mask) return;
  const Rings<int32_t> rings(src.width, detector.kernels.storage);
  ORX_CHECK_AS("corner && grads && blurgrads", rings);
  listMaxima(detector, rings, src, border, threshold, corners, [&](Index x, Index y) { return !mask->excludes(x, y); });
}

orxStatus goodFeatures(const Detector<float>& detector, Image<const uint8_t> src, uint32_t border, float threshold,
                       float minDistance, CornerList<> corners) {
  const Rings<float> rings(src.width, detector.kernels.storage);
  if (!rings) return ORVIX_NO_MEMORY;
  const float limit = minDistance > 1.0f ? minDistance * minDistance : 0.0f;
  listMaxima(detector, rings, src, border, threshold, corners,
             [&](Index x, Index y) { return keepsDistance(corners, x, y, limit); });
  return ORVIX_SUCCESS;
}

bool localHarrisMaximum(const Detector<int32_t>& detector, Image<const uint8_t> src, Index posX, Index posY,
                        uint32_t* maxX, uint32_t* maxY, uint32_t* maxScore) {
  constexpr Index kCentre = kCandidateMargin, kSide = 2 * kCentre + 1;
  constexpr Index kWidth = 8 + 2 * kScoreMargin;  // Room for a whole vector of scores.
  if (!src.contains(posX - kCentre, posY - kCentre) || !src.contains(posX + kCentre, posY + kCentre)) return false;

  // This function takes its differences in the opposite direction, which are the usual ones of the negative.
  uint8_t pixels[kSide][kWidth] = {};
  for (Index y = 0; y < kSide; ++y) {
    const uint8_t* const row = &src(posX - kCentre, posY - kCentre + y);
    for (Index x = 0; x < kSide; ++x) pixels[y][x] = ~row[x];
  }
  const Image<const uint8_t> patch(&pixels[0][0], kWidth, kSide);

  int16_t products[3][5 * kWidth], windowed[3][kWidth];
  ScorePipeline pipeline;
  for (int plane = 0; plane < 3; ++plane) {
    pipeline.products[plane] = {products[plane], kWidth, 5};
    pipeline.windowed[plane] = windowed[plane];
  }
  for (Index y = kProductMargin; y < kCentre; ++y) pipeline.addProducts(detector.kernels, patch, y);

  int32_t best = -1, scores[kWidth];
  for (Index dy = -2; dy <= 2; ++dy) {
    pipeline.scoreRow(detector, patch, kCentre + dy, scores);
    const int32_t* const peak = std::max_element(scores + kCentre - 2, scores + kCentre + 3);
    if (*peak <= best) continue;
    best = *peak;
    *maxX = posX + (peak - scores) - kCentre;
    *maxY = posY + dy;
    *maxScore = best;
  }
  return best >= 0;
}

}  // namespace features

namespace {

using namespace features;

void gradientProducts(Image<const uint8_t> src, Index y, Moments<int16_t*> out) {
  const uint8_t *above = src.row(y - 1), *row = src.row(y), *below = src.row(y + 1);
  for (Index x = kProductMargin; x < src.width - kProductMargin; ++x) {
    const int gx = (row[x + 1] - row[x - 1]) >> 1, gy = (below[x] - above[x]) >> 1;
    out[0][x] = gx * gx;
    out[1][x] = gy * gy;
    out[2][x] = gx * gy;
  }
}

template <class Response, class Score>
void scoreEach(Moments<const int16_t*> means, Index count, Score* scores) {
  for (Index x = 0; x < count; ++x) scores[x] = Response::scalar(means[0][x], means[1][x], means[2][x]);
}

constexpr RowKernels kKernels = {gradientProducts, filterRow5x5<kBinomialWindow>, PlaneStorage::kShared};
constexpr Detector<int32_t> kHarris = {kKernels, scoreEach<HarrisResponse>, nextMaximum<int32_t>};
constexpr Detector<float> kEigenvalue = {kKernels, scoreEach<SmallerEigenvalue>, nextMaximum<float>};

}  // namespace

void orxCornerHarrisu8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride, uint32_t border,
                        uint32_t* xy, uint32_t nCornersMax, uint32_t* nCorners, int32_t threshold) {
  harrisCorners(kHarris, {src, width, height, stride}, border, threshold, BitMask(), {xy, nCornersMax, nCorners});
}

void orxCornerHarrisInMasku8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride, uint32_t border,
                              uint32_t* xy, uint32_t nCornersMax, uint32_t* nCorners, int32_t threshold,
                              const uint8_t* mask, uint32_t maskWidth, uint32_t maskHeight) {
  const Image image(src, width, height, stride);
  harrisCorners(kHarris, image, border, threshold, BitMask::over(image, mask, maskWidth, maskHeight),
                {xy, nCornersMax, nCorners});
}

uint32_t orxLocalHarrisMaxu8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride, uint32_t posX,
                              uint32_t posY, uint32_t* maxX, uint32_t* maxY, uint32_t* maxScore) {
  return localHarrisMaximum(kHarris, {src, width, height, stride}, posX, posY, maxX, maxY, maxScore);
}

orxStatus orxGoodFeatureToTracku8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                                   uint32_t border, uint32_t* xy, uint32_t nCornersMax, uint32_t* nCorners,
                                   float minDistance, float threshold) {
  return goodFeatures(kEigenvalue, {src, width, height, stride}, border, threshold, minDistance,
                      {xy, nCornersMax, nCorners});
}

}  // namespace orx
