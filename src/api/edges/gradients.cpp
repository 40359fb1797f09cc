/*
 * Turns each gradient entry into a GradientCall, which takes the image and its one or two outputs,
 * fills in missing strides and records whether they are long enough. The entry, or a run helper
 * shared by entries with equal rules, then states what the DSP and GPU columns need, using the
 * call's suits methods. Last, run() traces the call, checks the arguments and invokes the slot
 * with the outputs spread into separate pointers. The order matters: the rules read strides that
 * the constructor has completed, and they have to be stated before run() invokes the slot.
 */
#include <array>
#include <optional>
#include <tuple>

#include "catalogue/edges.h"
#include "dispatch/call.h"

using namespace orx;

namespace {

// These texts accompany the checks but do not perform them; run() tests the sizes, the pointers
// and stridesFit. A change to either side has to be made to both.
constexpr char kPackedInterleaved[] = "src && srcWidth && srcHeight && (srcStride >= srcWidth) && gradients";
// Interleaved output has two values per pixel for srcWidth - 2 pixels: a width of 100 needs 98 * 2
// * 2 = 392 bytes, and 784 with float.
constexpr char kInterleavedS16[] =
    "src && srcWidth && srcHeight && (srcStride >= srcWidth) && gradients && (gradStride >= ((srcWidth-2)*2*sizeof(int16_t)))";
constexpr char kInterleavedF32[] =
    "src && srcWidth && srcHeight && (srcStride >= srcWidth) && gradients && (gradStride >= ((srcWidth-2)*2*sizeof(float)))";
constexpr char kScharr[] =
    "src && srcWidth && srcHeight && (srcStride >= srcWidth)&& gradients && (gradStride >= ((srcWidth-2)*2*sizeof(int16_t)))";
constexpr char kPackedPlanar[] = "src && srcWidth && srcHeight && (srcStride >= srcWidth) && dx && dy";
constexpr char kPlanarS8[] =
    "src && srcWidth && srcHeight && (srcStride >= srcWidth) && dx && dy && (dxyStride >= srcWidth)";
constexpr char kPlanarS16[] =
    "src && srcWidth && srcHeight && (srcStride >= srcWidth) && dx && dy && (dxyStride >= (srcWidth*sizeof(int16_t)))";
constexpr char kPlanarF32[] =
    "src && srcWidth && srcHeight && (srcStride >= srcWidth) && dx && dy && (dxyStride >= (srcWidth*sizeof(float)))";
// Compares the stride without sizeof because the packed float entry counts it in floats;
// kFloatSource belongs to the strided entry, which counts bytes.
constexpr char kPackedFloatSource[] = "src && srcWidth && srcHeight && srcStride >= srcWidth && dx && dy";
constexpr char kFloatSource[] =
    "src && srcWidth && srcHeight && (srcStride >= (srcWidth*sizeof(float))) && dx && dy && (dxyStride >= (srcWidth*sizeof(float)))";

// A call of a gradient entry. The entries share their checks, and the parts from which their column rules are made.
// There is one output for the interleaved layout and two for the planar one.
template <class Slot, class Pixel, class Element, size_t kOutputs>
class GradientCall : public Call<Slot> {
 public:
  // Without `outputStride` the output is packed.
  GradientCall(const char* entry, const Pixel* image, uint32_t columns, uint32_t rows, uint32_t imageStride,
               std::array<Element*, kOutputs> results, std::optional<uint32_t> outputStride)
      : Call<Slot>(entry),
        src(image),
        width(columns),
        height(rows),
        srcStride(imageStride),
        outputs(results),
        outStride(outputStride.value_or(0)) {
    // A width of 1 wraps here and fails the check of every strided interleaved entry.
    const uint64_t outRow = kOutputs == 1 ? rowBytes<Element>(width - 2, 2) : rowBytes<Element>(width);
    defaultStride(srcStride, rowBytes<Pixel>(width));
    // For width 1 the interleaved outRow with int16_t is 4294967295 * 4 bytes, beyond any 32-bit
    // stride; for width 2 it is 0 and any stride will do.
    defaultStride(outStride, outRow);
    // The last part lets packed interleaved output through for a width of 1, where outRow has
    // wrapped; run() still refuses 0. It asks whether a stride was given, not whether it is 0, so
    // a _v2 entry called with a stride of 0 gets the default but not this exception.
    stridesFit = srcStride >= rowBytes<Pixel>(width) && (outStride >= outRow || (!outputStride && width < 3));
  }

  // The DSP's two ways of working: on pairs of rows, and on groups of four columns.
  bool suitsRowPairs(uint32_t minPixels = kDspMinPixelsU8) const {
    // Rows are taken in pairs, so the height must be even and at least 4: 4 and 6 pass, 2 and 5 do
    // not. The source needs 4-byte alignment and each output 8.
    return height >= 4 && height % 2 == 0 && width * height >= minPixels && srcStride % 4 == 0 && alignedTo<4, 8>();
  }
  // The stride is a parameter because its unit varies: the packed entry with a float source gives
  // floats, the other callers bytes. It feeds both the area and the multiple-of-4 test.
  bool suitsColumnGroups(uint32_t stride) const {
    return stride * height >= kDspMinPixelsU8 && multipleOf<4>(width, stride) && alignedTo<4, 8>();
  }

  bool suitsGpu() const { return alignedTo<16, 16>(); }
  // The source stride must be a whole number of 8-pixel groups, 8 bytes for uint8_t and 32 for
  // float. outStrideStep is in bytes. stridesFit is included because this is evaluated before the
  // checks in run().
  bool suitsGpu(uint32_t outStrideStep) const {
    return suitsGpu() && stridesFit && srcStride % (8 * sizeof(Pixel)) == 0 && outStride % outStrideStep == 0;
  }

  void run(const char* conditions) const {
    // trace() and the call operator come from a base that depends on Slot, where unqualified names
    // are not looked up; the reference gives them an object.
    const Call<Slot>& call = *this;
    call.trace();
    // With one output front() and back() are the same pointer; with two they are both planes, so
    // neither may be null.
    ORX_REQUIRE_AS(conditions, src && width && height && stridesFit && outputs.front() && outputs.back());
    // Unpacks the array: after srcStride a planar call gets dx, dy and outStride, an interleaved
    // one gets gradients and outStride.
    std::apply([&](auto... out) { call(src, width, height, srcStride, out..., outStride); }, outputs);
  }

  const Pixel* src;
  uint32_t width;
  uint32_t height;
  uint32_t srcStride;
  std::array<Element*, kOutputs> outputs;
  uint32_t outStride;
  // Worked out once in the constructor; changing a stride or the width later would leave it out of
  // date.
  bool stridesFit;

 private:
  template <uintptr_t kSource, uintptr_t kOutput>
  bool alignedTo() const {
    return aligned<kSource>(src) && aligned<kOutput>(outputs.front(), outputs.back());
  }
};

// Deduces the pixel and element types and the number of outputs, so an entry names only its slot:
// one pointer in the array means interleaved, two mean planar. The call is returned and handed to
// the run helpers as a temporary, which C++17 builds in place rather than copies.
template <class Slot, class Pixel, class Element, size_t kOutputs>
auto gradientCall(const char* entry, const Pixel* src, uint32_t width, uint32_t height, uint32_t srcStride,
                  std::array<Element*, kOutputs> outputs, std::optional<uint32_t> outStride = std::nullopt) {
  return GradientCall<Slot, Pixel, Element, kOutputs>(entry, src, width, height, srcStride, outputs, outStride);
}

// The rule of most packed entries.
void runPacked(auto call, const char* conditions) {
  call.dspNeeds(call.suitsRowPairs());
  // Tests the width where runPackedSobel tests srcStride: width 100 with stride 104 fails here and
  // passes there.
  call.gpuNeeds(call.suitsGpu() && call.width % 8 == 0);
  call.run(conditions);
}

// That of the packed planar Sobel entries with integer results.
void runPackedSobel(auto call) {
  call.dspNeeds(call.suitsRowPairs());
  call.gpuNeeds(call.suitsGpu() && call.srcStride % 8 == 0);
  call.run(kPackedPlanar);
}

// That of most strided entries.
void runStrided(auto call, const char* conditions, uint32_t gpuStrideStep, uint32_t gpuWidthStep = 1) {
  call.dspNeeds(call.suitsRowPairs() && call.outStride % 8 == 0);
  // The default gpuWidthStep of 1 accepts any width, as x % 1 is 0. gpuStrideStep is in bytes and
  // applies to the output stride alone.
  call.gpuNeeds(call.suitsGpu(gpuStrideStep) && call.width % gpuWidthStep == 0);
  call.run(conditions);
}

// That of the strided planar Sobel entries with float results.
void runStridedFloatSobel(auto call, const char* conditions) {
  // Works on column groups, so any height from 3 will do, odd ones too, while the width must be a
  // multiple of 4.
  call.dspNeeds(call.suitsColumnGroups(call.srcStride) && call.height >= 3 && call.outStride % 8 == 0);
  call.gpuNeeds(call.suitsGpu(32));
  call.run(conditions);
}

}  // namespace

// ---- Central differences ----

void orxImageGradientInterleaveds16(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                    int16_t* gradients) {
  runPacked(gradientCall<slot::ImageGradientInterleaveds16>(__func__, src, srcWidth, srcHeight, srcStride,
                                                            std::array{gradients}),
            kPackedInterleaved);
}

void orxImageGradientInterleaveds16_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       int16_t* gradients, uint32_t gradStride) {
  runStrided(gradientCall<slot::ImageGradientInterleaveds16>(__func__, src, srcWidth, srcHeight, srcStride,
                                                             std::array{gradients}, gradStride),
             kInterleavedS16, 8);
}

void orxImageGradientInterleavedf32(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                    float* gradients) {
  runPacked(gradientCall<slot::ImageGradientInterleavedf32>(__func__, src, srcWidth, srcHeight, srcStride,
                                                            std::array{gradients}),
            kPackedInterleaved);
}

void orxImageGradientInterleavedf32_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       float* gradients, uint32_t gradStride) {
  // A step of 8 bytes is one pixel here, two floats, against two pixels in the int16_t entry.
  runStrided(gradientCall<slot::ImageGradientInterleavedf32>(__func__, src, srcWidth, srcHeight, srcStride,
                                                             std::array{gradients}, gradStride),
             kInterleavedF32, 8);
}

void orxImageGradientPlanars16(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                               int16_t* dx, int16_t* dy) {
  runPacked(
      gradientCall<slot::ImageGradientPlanars16>(__func__, src, srcWidth, srcHeight, srcStride, std::array{dx, dy}),
      kPackedPlanar);
}

void orxImageGradientPlanars16_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  int16_t* dx, int16_t* dy, uint32_t dxyStride) {
  auto call = gradientCall<slot::ImageGradientPlanars16>(__func__, src, srcWidth, srcHeight, srcStride,
                                                         std::array{dx, dy}, dxyStride);
  // The area limit is one lower than in the packed entry: width * height of kDspMinPixelsU8 - 1
  // passes. The rule goes through dspAlwaysNeeds instead of dspNeeds, so this entry cannot use
  // runStrided.
  call.dspAlwaysNeeds(call.suitsRowPairs(kDspMinPixelsU8 - 1) && call.outStride % 8 == 0);
  call.gpuNeeds(call.suitsGpu(16));
  call.run(kPlanarS16);
}

void orxImageGradientPlanarf32(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float* dx,
                               float* dy) {
  runPacked(
      gradientCall<slot::ImageGradientPlanarf32>(__func__, src, srcWidth, srcHeight, srcStride, std::array{dx, dy}),
      kPackedPlanar);
}

void orxImageGradientPlanarf32_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  float* dx, float* dy, uint32_t dxyStride) {
  // For the GPU dxyStride must be a multiple of 32 bytes, eight floats: 100 columns pack to 400
  // bytes, which fails, and 416 passes.
  runStrided(gradientCall<slot::ImageGradientPlanarf32>(__func__, src, srcWidth, srcHeight, srcStride,
                                                        std::array{dx, dy}, dxyStride),
             kPlanarF32, 32);
}

// ---- Sobel and Scharr ----

void orxImageGradientSobelInterleaveds16(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                         int16_t* gradients) {
  runPacked(gradientCall<slot::ImageGradientSobelInterleaveds16>(__func__, src, srcWidth, srcHeight, srcStride,
                                                                 std::array{gradients}),
            kPackedInterleaved);
}

void orxImageGradientSobelInterleaveds16_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                            uint32_t srcStride, int16_t* gradients, uint32_t gradStride) {
  runStrided(gradientCall<slot::ImageGradientSobelInterleaveds16>(__func__, src, srcWidth, srcHeight, srcStride,
                                                                  std::array{gradients}, gradStride),
             kInterleavedS16, 8);
}

void orxImageGradientSobelInterleaveds16_v3(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                            uint32_t srcStride, int16_t* gradients, uint32_t gradStride) {
  // Has the same checks and rules as _v2 but a slot of its own, so the two can run different
  // implementations.
  runStrided(gradientCall<slot::ImageGradientSobelInterleaveds16_v3>(__func__, src, srcWidth, srcHeight, srcStride,
                                                                     std::array{gradients}, gradStride),
             kInterleavedS16, 8);
}

void orxImageGradientSobelInterleavedf32(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                         float* gradients) {
  runPacked(gradientCall<slot::ImageGradientSobelInterleavedf32>(__func__, src, srcWidth, srcHeight, srcStride,
                                                                 std::array{gradients}),
            kPackedInterleaved);
}

void orxImageGradientSobelInterleavedf32_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                            uint32_t srcStride, float* gradients, uint32_t gradStride) {
  // Unlike the float central differences, the GPU rule also asks for a width divisible by 8: 104
  // passes, 100 fails whatever the strides.
  runStrided(gradientCall<slot::ImageGradientSobelInterleavedf32>(__func__, src, srcWidth, srcHeight, srcStride,
                                                                  std::array{gradients}, gradStride),
             kInterleavedF32, 8, 8);
}

void orxImageGradientSobelPlanars16(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                    int16_t* dx, int16_t* dy) {
  runPackedSobel(gradientCall<slot::ImageGradientSobelPlanars16>(__func__, src, srcWidth, srcHeight, srcStride,
                                                                 std::array{dx, dy}));
}

void orxImageGradientSobelPlanars16_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       int16_t* dx, int16_t* dy, uint32_t dxyStride) {
  runStrided(gradientCall<slot::ImageGradientSobelPlanars16>(__func__, src, srcWidth, srcHeight, srcStride,
                                                             std::array{dx, dy}, dxyStride),
             kPlanarS16, 16, 8);
}

void orxImageGradientSobelPlanars16_v3(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       int16_t* dx, int16_t* dy, uint32_t dxyStride) {
  auto call = gradientCall<slot::ImageGradientSobelPlanars16_v3>(__func__, src, srcWidth, srcHeight, srcStride,
                                                                 std::array{dx, dy}, dxyStride);
  // suitsColumnGroups already asks for strides in multiples of 4 and 8-byte aligned outputs; this
  // raises the strides to multiples of 8 and the source to 8-byte alignment.
  call.dspNeeds(call.suitsColumnGroups(call.srcStride) && multipleOf<8>(call.srcStride, call.outStride) &&
                aligned<8>(src));
  call.gpuNeeds(call.suitsGpu(8) && srcWidth % 8 == 0);
  call.run(kPlanarS16);
}

void orxImageGradientSobelPlanars8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                   int8_t* dx, int8_t* dy) {
  runPackedSobel(gradientCall<slot::ImageGradientSobelPlanars8>(__func__, src, srcWidth, srcHeight, srcStride,
                                                                std::array{dx, dy}));
}

void orxImageGradientSobelPlanars8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                      int8_t* dx, int8_t* dy, uint32_t dxyStride) {
  runStrided(gradientCall<slot::ImageGradientSobelPlanars8>(__func__, src, srcWidth, srcHeight, srcStride,
                                                            std::array{dx, dy}, dxyStride),
             kPlanarS8, 8);
}

void orxImageGradientSobelPlanarf32(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                    float* dx, float* dy) {
  auto call = gradientCall<slot::ImageGradientSobelPlanarf32>(__func__, src, srcWidth, srcHeight, srcStride,
                                                              std::array{dx, dy});
  // The output stride is not tested: it is packed, and a width divisible by 4 already makes it a
  // multiple of 16 bytes.
  call.dspNeeds(call.suitsColumnGroups(call.srcStride) && srcHeight >= 3 && call.srcStride % 8 == 0);
  call.gpuNeeds(call.suitsGpu() && call.srcStride % 8 == 0);
  call.run(kPackedPlanar);
}

void orxImageGradientSobelPlanarf32_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       float* dx, float* dy, uint32_t dxyStride) {
  runStridedFloatSobel(gradientCall<slot::ImageGradientSobelPlanarf32>(__func__, src, srcWidth, srcHeight, srcStride,
                                                                       std::array{dx, dy}, dxyStride),
                       kPlanarF32);
}

void orxImageGradientSobelPlanarf32f32(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       float* dx, float* dy) {
  // This stride counts floats. One too long to count in bytes becomes 1, which the check refuses.
  defaultStride(srcStride, srcWidth);
  // 640 floats become 2560 bytes. 1073741824 floats would need 4294967296 bytes, for which
  // packedStride gives 0, and a 0 would be taken as an omitted stride and replaced by the packed
  // row. With 1 the call fails its check instead.
  const uint32_t strideBytes = std::max(packedStride(rowBytes<float>(srcStride)), 1u);
  auto call = gradientCall<slot::ImageGradientSobelPlanarf32f32>(__func__, src, srcWidth, srcHeight, strideBytes,
                                                                 std::array{dx, dy});
  // Gets the stride in floats, so the area counts pixels and the multiple of 4 is tested on
  // pixels; in bytes that test would hold for any stride.
  call.dspNeeds(call.suitsColumnGroups(srcStride) && srcHeight >= 3);
  call.gpuNeeds(call.suitsGpu() && srcWidth % 8 == 0);
  call.run(kPackedFloatSource);
}

void orxImageGradientSobelPlanarf32f32_v2(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                          float* dx, float* dy, uint32_t dxyStride) {
  // The stride counts bytes here, unlike in the packed entry: 640 columns need at least 2560.
  runStridedFloatSobel(gradientCall<slot::ImageGradientSobelPlanarf32f32>(__func__, src, srcWidth, srcHeight, srcStride,
                                                                          std::array{dx, dy}, dxyStride),
                       kFloatSource);
}

void orxImageGradientScharrInterleaveds16(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                          int16_t* gradients, uint32_t gradStride) {
  auto call = gradientCall<slot::ImageGradientScharrInterleaveds16>(__func__, src, srcWidth, srcHeight, srcStride,
                                                                    std::array{gradients}, gradStride);
  // One condition goes through acceleratorNeeds, where the other entries state DSP and GPU rules
  // apart. The step of 16 bytes is four pixels of two int16_t values.
  call.acceleratorNeeds(call.suitsGpu(16));
  call.run(kScharr);
}
