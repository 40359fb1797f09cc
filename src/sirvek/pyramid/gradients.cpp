/*
 * Builds the x and y Sobel gradient pyramids of an image pyramid by handing gradientLevels a
 * callback for the levels. withBody ties the output element type to a NEON Sobel function at
 * compile time, so the entry points differ only in those two and return gradientLevels' result
 * unchanged.
 */
#include "catalogue/edges.h"
#include "catalogue/pyramid.h"
#include "cpu/pyramid/levels.h"

namespace orx {
namespace {

template <class Element, auto kSobel>
int32_t withBody(const orxPyramidLevel* images, orxPyramidLevel* dx, orxPyramidLevel* dy, uint32_t numLevels) {
  return pyramid::gradientLevels<Element>(
      images, dx, dy, numLevels, [](const uint8_t* src, uint32_t width, uint32_t height, Element* x, Element* y) {
        // Rows are passed as packed: the source stride is width, and the output stride counts
        // bytes, so 100 float columns give 400.
        kSobel(src, width, height, width, x, y, width * sizeof(Element));
      });
}

}  // namespace

int32_t orxPyramidSobelGradientCreatei16V(const orxPyramidLevel* imgPyr, orxPyramidLevel* dxPyr, orxPyramidLevel* dyPyr,
                                          uint32_t numLevels) {
  return withBody<int16_t, orxImageGradientSobelPlanars16V>(imgPyr, dxPyr, dyPyr, numLevels);
}

int32_t orxPyramidSobelGradientCreatei8V(const orxPyramidLevel* imgPyr, orxPyramidLevel* dxPyr, orxPyramidLevel* dyPyr,
                                         uint32_t numLevels) {
  return withBody<int8_t, orxImageGradientSobelPlanars8V>(imgPyr, dxPyr, dyPyr, numLevels);
}

int32_t orxPyramidSobelGradientCreatef32V(const orxPyramidLevel* imgPyr, orxPyramidLevel* dxPyr, orxPyramidLevel* dyPyr,
                                          uint32_t numLevels) {
  return withBody<float, orxImageGradientSobelPlanarf32V>(imgPyr, dxPyr, dyPyr, numLevels);
}

}  // namespace orx
