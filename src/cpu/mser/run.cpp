/*
 * Finds the regions of an image with two passes over a handle. Each public function checks that
 * the handle suits the request, sets the caller's counts to 0 and calls find, which prepares the
 * handle, runs the minus and plus passes as two jobs and then calls the delivery it was given. The
 * steps share their state through the handle: criteria, region stores, details and image. So
 * preparation must end before the passes start, and two runs at once on one handle would overwrite
 * each other's state.
 */
#include "cpu/mser/run.h"

#include "cpu/mser/flood.h"
#include "support/log.h"

namespace orx::mser {
namespace {

constexpr Index kMinSide = 4;

// The request's handle, or null when it does not suit the request.
MSER_sHandle* handleFor(const Request& request) {
  auto* const handle = static_cast<MSER_sHandle*>(request.handle);
  const Image<const uint8_t>& image = request.image;
  const bool suits = handle && handle->neighbourhood == request.neighbourhood && image.height <= handle->maxHeight &&
                     image.width <= image.stride && image.width <= handle->maxWidth;
  return suits ? handle : nullptr;
}

// The largest region shrinks with the area of the image. The order of the float operations shows in the result.
Criteria criteriaFor(const MSER_sHandle& handle, Index width, Index height) {
  Criteria criteria = handle.fullSizeCriteria;
  // With a handle for 100 x 100 pixels and a largest size of 5000, the share is 0.5, and an image
  // of 50 x 40 gets 1000. A full-size image skips this and keeps its exact integer.
  if (width < handle.maxWidth || height < handle.maxHeight) {
    const float share = static_cast<float>(criteria.maxSize) / static_cast<float>(handle.maxWidth * handle.maxHeight);
    criteria.maxSize = saturate<uint32_t>(share * static_cast<float>(width) * static_cast<float>(height));
  }
  return criteria;
}

template <class T>
bool reserveOrLog(Store<T>& store, uint64_t count) {
  if (store.reserve(count)) return true;
  // The format takes an int, so a larger byte count is clamped for the message.
  ORX_LOG_ERROR("ERROR: Failed to allocate memory of %i bytes.\n", saturate<int>(count * sizeof(T)));
  return false;
}

bool prepareDetails(MSER_sHandle& handle, const Details& details) {
  handle.minus.details = details;
  // Drops the pointers of an earlier run, so that without details the plus pass has nowhere to
  // write them.
  handle.plus.details = {};
  if (!details) return true;
  const uint64_t count = handle.maxRegions;
  if (!handle.plusDetails.reserve(3 * count)) {
    ORX_LOG_ERROR("ERROR: Failed to allocate memory for ext information.\n");
    return false;
  }
  uint32_t* const values = handle.plusDetails.data();
  // One block holds three arrays of maxRegions values each: for 10 regions they start at 0, 10 and
  // 20.
  handle.plus.details = {values, values + count, values + 2 * count};
  return true;
}

// The passes read aligned rows with the stride of their masks: the caller's if they are such, otherwise a copy.
bool prepareImage(MSER_sHandle& handle, Image<const uint8_t> image) {
  const Index stride = roundUp<Index>(image.width, kRowAlignment);
  if (image.stride == stride && reinterpret_cast<uintptr_t>(image.data) % kRowAlignment == 0) {
    handle.imageCopy.release();
    // This is a view, so the caller's pixels must stay in place until the passes end.
    handle.image = image;
    return true;
  }
  if (!reserveOrLog(handle.imageCopy, stride * image.height)) return false;
  const Image<uint8_t> own(handle.imageCopy.data(), image.width, image.height, stride);
  copy(image, own);
  handle.image = own;
  return true;
}

bool prepare(MSER_sHandle& handle, const Request& request, const Details& details) {
  handle.criteria = criteriaFor(handle, request.image.width, request.image.height);
  // Must be set before prepareDetails, which sizes the plus arrays by it.
  handle.maxRegions = request.maxRegions;
  return reserveOrLog(handle.plus.regions, request.maxRegions) &&
         reserveOrLog(handle.minus.regions, request.maxRegions) && prepareDetails(handle, details) &&
         prepareImage(handle, request.image);
}

struct PassJob {
  MSER_sHandle& handle;
  Polarity polarity;
  bool finished = false;

  void run() { finished = runPass(handle, polarity); }
};

// The caller's counts are 0 by now, and stay so unless regions are delivered.
template <class Deliver>
bool find(MSER_sHandle& handle, const Request& request, const Details& details, Deliver deliver) {
  if (request.image.width < kMinSide || request.image.height < kMinSide) return false;
  if (!prepare(handle, request, details)) return false;
  std::array passes = {PassJob{handle, kMinus}, PassJob{handle, kPlus}};
  runJobs(passes, request.threads);
  // Delivery comes first in the chain, so it runs even when a pass did not finish. The result is
  // then false all the same.
  return deliver() && passes[0].finished && passes[1].finished;
}

}  // namespace

template <class Coordinate>
bool findList(const Request& request, const List<Coordinate>& list, const Details& details) {
  MSER_sHandle* const handle = handleFor(request);
  // A handle that does not suit leaves the caller's count as it was.
  if (!handle) return false;
  *list.count = 0;
  return find(*handle, request, details, [&] { return deliverList(*handle, list, request.threads); });
}

template bool findList(const Request&, const List<uint16_t>&, const Details&);
template bool findList(const Request&, const List<uint32_t>&, const Details&);

bool findPaths(const Request& request, const Paths& paths, const Details& details) {
  MSER_sHandle* const handle = handleFor(request);
  if (!handle) return false;
  const Index width = request.image.width, height = request.image.height;
  // The size must match exactly: 640 x 480 pixels need 1228800. A mismatch returns before the
  // count is touched.
  if (paths.pathSize != 4 * width * height) {
    ORX_LOG_ERROR("Error: pathArraySize %d is not equal to srcWidth*srcHeight*4 (=%d*%d*4) .\n",
                  static_cast<int>(paths.pathSize), static_cast<int>(width), static_cast<int>(height));
    return false;
  }
  *paths.count = 0;
  return find(*handle, request, details, [&] { return deliverPaths(*handle, paths); });
}

bool findSplit(const Request& request, const Set& minus, const Set& plus) {
  MSER_sHandle* const handle = handleFor(request);
  if (!handle) return false;
  *minus.list.count = *plus.list.count = 0;
  // The minus details alone decide whether either pass records details.
  return find(*handle, request, minus.details, [&] { return deliverSplit(*handle, minus, plus, request.threads); });
}

}  // namespace orx::mser
