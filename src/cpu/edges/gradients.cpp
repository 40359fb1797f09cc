/*
 * Computes horizontal and vertical image derivatives in several layouts and number types. Most
 * entries pair an operator with a layout object and hand both to scalarGradients: the operator
 * selects the derivative, the layout says where the results go and in which type. The version for
 * float images has a loop of its own. The three filters that take a border type go through
 * sobelDerivatives, to which ScalarSobel supplies the convolution and the 3x3 step.
 */
#include "cpu/edges/gradients.h"

#include "catalogue/edges.h"
#include "cpu/edges/sobel_filter.h"

namespace orx {
using namespace edges;

namespace {

// The parameter that gives sobelDerivatives its scalar parts; the driver finds them by these
// member names.
struct ScalarSobel {
  static constexpr auto convolve = orxFilterConvSepMxNs16C;
  static void sobelCenter3x3(Image<const uint8_t> src, auto layout) { scalarGradients<Sobel>(src, layout); }
};

}  // namespace

// The four entries that use Central differ only in the layout object, whose element type also sets
// the type of the results.
void orxImageGradientInterleaveds16C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     int16_t* gradients, uint32_t gradStride) {
  scalarGradients<Central>({src, srcWidth, srcHeight, srcStride}, Interleaved<int16_t>{gradients, gradStride});
}

void orxImageGradientInterleavedf32C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     float* gradients, uint32_t gradStride) {
  scalarGradients<Central>({src, srcWidth, srcHeight, srcStride}, Interleaved<float>{gradients, gradStride});
}

// Both planes share the one stride, so dx and dy must be laid out alike.
void orxImageGradientPlanars16C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                int16_t* dx, int16_t* dy, uint32_t dxyStride) {
  scalarGradients<Central>({src, srcWidth, srcHeight, srcStride}, Planar<int16_t>{dx, dy, dxyStride});
}

void orxImageGradientPlanarf32C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                float* dx, float* dy, uint32_t dxyStride) {
  scalarGradients<Central>({src, srcWidth, srcHeight, srcStride}, Planar<float>{dx, dy, dxyStride});
}

// Takes the ScaledSobel operator where the v3 entry below takes Sobel. The argument lists are the
// same, so exchanging one call for the other compiles but changes the operator.
void orxImageGradientSobelInterleaveds16C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                          int16_t* gradients, uint32_t gradStride) {
  scalarGradients<ScaledSobel>({src, srcWidth, srcHeight, srcStride}, Interleaved<int16_t>{gradients, gradStride});
}

void orxImageGradientSobelInterleaveds16_v3C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                             uint32_t srcStride, int16_t* gradients, uint32_t gradStride) {
  scalarGradients<Sobel>({src, srcWidth, srcHeight, srcStride}, Interleaved<int16_t>{gradients, gradStride});
}

void orxImageGradientSobelInterleavedf32C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                          float* gradients, uint32_t gradStride) {
  scalarGradients<ScaledSobel>({src, srcWidth, srcHeight, srcStride}, Interleaved<float>{gradients, gradStride});
}

void orxImageGradientSobelPlanars16C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     int16_t* dx, int16_t* dy, uint32_t dxyStride) {
  scalarGradients<ScaledSobel>({src, srcWidth, srcHeight, srcStride}, Planar<int16_t>{dx, dy, dxyStride});
}

// The planar counterpart of the interleaved v3 entry, again with Sobel in place of ScaledSobel.
void orxImageGradientSobelPlanars16_v3C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        int16_t* dx, int16_t* dy, uint32_t dxyStride) {
  scalarGradients<Sobel>({src, srcWidth, srcHeight, srcStride}, Planar<int16_t>{dx, dy, dxyStride});
}

// Results are stored in 8 bits here. A Sobel derivative with the usual weights 1, 2, 1 reaches 4 *
// 255 = 1020 on 8-bit pixels, far beyond int8_t, so an unscaled operator would not fit.
void orxImageGradientSobelPlanars8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                    int8_t* dx, int8_t* dy, uint32_t dxyStride) {
  scalarGradients<ScaledSobel>({src, srcWidth, srcHeight, srcStride}, Planar<int8_t>{dx, dy, dxyStride});
}

void orxImageGradientSobelPlanarf32C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     float* dx, float* dy, uint32_t dxyStride) {
  scalarGradients<ScaledSobel>({src, srcWidth, srcHeight, srcStride}, Planar<float>{dx, dy, dxyStride});
}

void orxImageGradientScharrInterleaveds16C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                           uint32_t srcStride, int16_t* gradients, uint32_t gradStride) {
  scalarGradients<Scharr>({src, srcWidth, srcHeight, srcStride}, Interleaved<int16_t>{gradients, gradStride});
}

// Writes the interior only: a 5x4 image gets 3x2 gradients, the outermost pixels of dx and dy keep
// their old content, and an image below 3 pixels in either direction writes nothing.
void orxImageGradientSobelPlanarf32f32C(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                        float* dx, float* dy, uint32_t dxyStride) {
  const Image image(src, srcWidth, srcHeight, srcStride);
  for (Index y = 1; y < image.height - 1; ++y) {
    // Both planes are moved to row y here, so the inner loop needs only x as its index.
    const auto out = Planar<float>{dx, dy, dxyStride}.from(y);
    for (Index x = 1; x < image.width - 1; ++x) {
      // The rows above and below are read as well, which is why y stops one short of either edge.
      const Gradient<float> gradient = floatSobelAt(&image(x, y - 1), &image(x, y), &image(x, y + 1));
      out.dx[x] = gradient.x;
      out.dy[x] = gradient.y;
    }
  }
}

// Uses the same operator as the v3 entries, but the Magnitude layout has a single 8-bit plane as
// its target instead of two derivatives.
void orxFilterSobel3x3u8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                          uint32_t dstStride) {
  scalarGradients<Sobel>({src, srcWidth, srcHeight, srcStride}, Magnitude{dst, dstStride});
}

// canny() calls this filter and the two larger ones through a table of function pointers, so the
// three signatures must stay identical. It passes any status other than ORVIX_SUCCESS straight
// back to its own caller.
orxStatus orxFilterSobel3x3u8s16C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  int16_t* dx, int16_t* dy, uint32_t dxyStride, orxBorderType borderType,
                                  uint8_t borderValue) {
  return sobelDerivatives<ScalarSobel>(3, {src, srcWidth, srcHeight, srcStride}, {dx, dy, dxyStride}, borderType,
                                       borderValue);
}

orxStatus orxFilterSobel5x5u8s16C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  int16_t* dx, int16_t* dy, uint32_t dxyStride, orxBorderType borderType,
                                  uint8_t borderValue) {
  return sobelDerivatives<ScalarSobel>(5, {src, srcWidth, srcHeight, srcStride}, {dx, dy, dxyStride}, borderType,
                                       borderValue);
}

// The leading 7 is the kernel side and the only thing that sets this entry apart from the 3x3 and
// 5x5 ones.
orxStatus orxFilterSobel7x7u8s16C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  int16_t* dx, int16_t* dy, uint32_t dxyStride, orxBorderType borderType,
                                  uint8_t borderValue) {
  return sobelDerivatives<ScalarSobel>(7, {src, srcWidth, srcHeight, srcStride}, {dx, dy, dxyStride}, borderType,
                                       borderValue);
}

}  // namespace orx
