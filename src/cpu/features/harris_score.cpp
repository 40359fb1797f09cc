#include "cpu/features/harris_score.h"

#include "catalogue/features.h"
#include "cpu/features/corner_list.h"
#include "support/scratch.h"

namespace orx {
namespace features {
namespace {

// Replaces `plane` by its box mean, which is written to `spare`; the two then change places. The filter reports
// nothing, so a NaN, which no mean of products is, shows when it has not run. Returns false if that is for want of
// memory.
bool smooth(const HarrisScoreSteps& steps, uint32_t blockSize, Image<float>& plane, Image<float>& spare) {
  spare(0, 0) = std::numeric_limits<float>::quiet_NaN();
  steps.box(plane.data, plane.width, plane.height, plane.stride, blockSize, spare.data, spare.stride);
  if (std::isnan(spare(0, 0))) return steps.boxIsEntryPoint && (blockSize < 2 || plane.width < 5 || plane.height < 5);
  std::swap(plane, spare);
  return true;
}

orxStatus computeResponse(const HarrisScoreSteps& steps, const HarrisScoreOptions& options, Image<const uint8_t> src,
                          Image<float> response) {
  const Index width = src.width, height = src.height;
  const Scratch<float> memory(sizeProduct(width, height, 4));
  if (!memory) return ORVIX_NO_MEMORY;
  const uint32_t size = options.kernelSize;
  if (size != 3 && size != 5 && size != 7) return ORVIX_BAD_ARGUMENT;

  // Four planes of floats, the first of which starts as the two gradients.
  const auto plane = [&](Index i) { return Image(&memory[i * width * height], width, height); };
  Image<float> spare = plane(0), xx = plane(1), yy = plane(2), xy = plane(3);
  const Image gx(reinterpret_cast<int16_t*>(spare.data), width, height), gy(gx.row(height), width, height);
  const orxStatus status = steps.sobel[size / 2 - 1](src.data, width, height, src.stride, gx.data, gy.data, gx.stride,
                                                     ORVIX_BORDER_CLAMP, 0);
  if (status != ORVIX_SUCCESS) return status;

  const ScaledProduct product{1.0f /
                              (static_cast<float>(options.blockSize) * static_cast<float>(1 << (size - 1)) * 255.0f)};
  steps.multiply(product, xx, gx, gx);
  steps.multiply(product, yy, gy, gy);
  steps.multiply(product, xy, gx, gy);
  for (Image<float>* products : {&xx, &yy, &xy}) {
    if (!smooth(steps, options.blockSize, *products, spare)) return ORVIX_NO_MEMORY;
  }
  steps.respond({options.sensitivity}, response, xx, yy, xy);
  return ORVIX_SUCCESS;
}

// Stretches the responses to 0..255, or clears them when they are all alike.
orxStatus normalise(const HarrisScoreSteps& steps, Image<float> response) {
  float least, most;
  uint32_t unused[4];
  const orxStatus status = steps.minMax(response.data, response.width, response.height, response.stride, &least, &most,
                                        &unused[0], &unused[1], &unused[2], &unused[3]);
  if (status != ORVIX_SUCCESS) return status;
  const float range = most - least, factor = range > 0x1p-52f ? 1.0f / range * 255.0f : 0.0f;
  steps.stretch({factor, least * factor}, response, response);
  return ORVIX_SUCCESS;
}

// Whether the response at (x, y) is not negative, and none within `reach` rows and columns is greater.
bool isWindowMaximum(Image<const float> response, Index x, Index y, Index reach) {
  const float value = response(x, y);
  if (value < 0.0f) return false;
  const Index left = std::max<Index>(x - reach, 0), right = std::min(x + reach + 1, response.width);
  for (Index row = std::max<Index>(y - reach, 0); row < std::min(y + reach + 1, response.height); ++row) {
    for (Index column = left; column < right; ++column) {
      if (response(column, row) > value) return false;
    }
  }
  return true;
}

void selectCorners(const HarrisScoreOptions options, Image<const float> response, CornerList<> corners) {
  if (corners.full()) return;
  const Index reach = saturate<uint32_t>(options.windowSize) / 2;
  for (Index y = 0; y < response.height; ++y) {
    const float *row = response.row(y), *end = row + response.width;
    const auto qualifies = [&](float value) { return value > options.threshold; };
    for (const float* at = row; (at = std::find_if(at, end, qualifies)) != end; ++at) {
      if (options.suppress && !isWindowMaximum(response, at - row, y, reach)) continue;
      if (!corners.add(at - row, y)) return;
    }
  }
}

}  // namespace

orxStatus harrisScore(const HarrisScoreSteps& steps, const HarrisScoreOptions& options, Image<const uint8_t> src,
                      Image<float> response, uint32_t* xy, uint32_t capacity, uint32_t* count) {
  orxStatus status = computeResponse(steps, options, src, response);
  if (status == ORVIX_SUCCESS && options.normalise) status = normalise(steps, response);
  if (status == ORVIX_SUCCESS) selectCorners(options, response, {xy, capacity, count});
  return status;
}

}  // namespace features

// Through the public entries, so that each step runs on the column that the mode chose for it.
orxStatus orxCornerHarrisScoreu8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                                  float* harrisResp, uint32_t respStride, uint32_t* xy, uint32_t nCornersMax,
                                  uint32_t* nCorners, uint32_t kernelSize, uint32_t blockSize, uint32_t nmsEnabled,
                                  uint32_t normalizeResponse, float threshold, float sensitivity, float nmsWindowSize) {
  using namespace features;
  constexpr auto kMap = [](auto op, auto... planes) { mapPixels(op, planes...); };
  constexpr HarrisScoreSteps kSteps = {
      .sobel = {orxFilterSobel3x3u8s16, orxFilterSobel5x5u8s16, orxFilterSobel7x7u8s16},
      .box = orxBoxFilterNxNf32,
      .boxIsEntryPoint = true,
      .minMax = orxMinMaxLocf32,
      .multiply = kMap,
      .respond = kMap,
      .stretch = kMap,
  };
  return harrisScore(
      kSteps, {kernelSize, blockSize, nmsEnabled != 0, normalizeResponse != 0, threshold, sensitivity, nmsWindowSize},
      {src, width, height, stride}, {harrisResp, width, height, respStride}, xy, nCornersMax, nCorners);
}

}  // namespace orx
