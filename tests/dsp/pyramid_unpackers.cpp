// The fake DSP's side of the pyramid builders.
#include "catalogue/pyramid.h"
#include "dsp/pyramid.h"
#include "tests/dsp/levels.h"

namespace orx {
namespace {

using test::LevelsOnDsp;
using test::listEntries;

// The builders that halve exactly. The base is level 0; the entries are the levels above it.
template <class Pixel, class Entry, class... Stride>
int32_t build(const char* function, uint64_t handle, const Pixel* base, uint32_t baseLen, uint32_t baseWidth,
              uint32_t baseHeight, uint32_t numLevels, Entry* levels, uint32_t levelsLen, int32_t* status, auto body,
              Stride... baseStride) {
  // The stride is a pack that holds nothing for the first generation and one value for the second,
  // so one template serves both. It stands last among the parameters to be deduced, but is listed
  // and passed on before the number of levels, where the remote call and the body have it.
  test::Arguments listed = {base, baseLen, baseWidth, baseHeight, baseStride..., numLevels};
  listEntries(listed, levels, levelsLen);
  // The status is listed as it arrived; the body overwrites it further down.
  listed.push_back(*status);
  test::Visit visit(function, handle, std::move(listed));
  visit.carry(base, baseLen);
  // The entries are placed from record 1 on, which leaves record 0 free for the base. With three
  // levels of a 64 x 48 image, the entries of 32 x 24 and 16 x 12 become records 1 and 2. The
  // buffers are marked as written and need the alignment of a pixel.
  LevelsOnDsp above(visit, levels, levelsLen, {.first = 1, .alignment = alignof(Pixel), .written = true});
  if (visit.begin()) {
    // The base has no entry of its own, so its record is put together here from the separate
    // arguments, with the stride if there is one. The body needs it in place before it runs.
    above.records()[0] = {base, baseWidth, baseHeight, baseStride...};
    *status = body(base, baseWidth, baseHeight, baseStride..., numLevels, above.records());
    // The body may set sizes in its records, which are not the caller's entries. They are copied
    // back only after it has run, and not at all when the work is skipped.
    above.returnSizes();
  }
  // Two results leave this function: the remote call's own answer here, and the builder's through
  // `status`.
  return visit.end();
}

template <class Element>
int32_t sobel(const char* function, uint64_t handle, const orxRemotePyramidLevel* images, uint32_t imagesLen,
              const orxRemotePyramidLevel* dx, uint32_t dxLen, const orxRemotePyramidLevel* dy, uint32_t dyLen,
              uint32_t numLevels, int32_t* status, auto body) {
  // The three planes are listed one after the other, each as a complete block. The number of
  // levels follows once for all of them.
  test::Arguments listed;
  listEntries(listed, images, imagesLen);
  listEntries(listed, dx, dxLen);
  listEntries(listed, dy, dyLen);
  listed.insert(listed.end(), {numLevels, *status});
  test::Visit visit(function, handle, std::move(listed));
  // Every plane has an entry for its level 0, so unlike in `build` the records start at the first
  // one. The images are only read and keep the default options.
  LevelsOnDsp imageLevels(visit, images, imagesLen, {});
  // The gradients are written as Element, which may need more alignment than the bytes of the
  // image.
  LevelsOnDsp dxLevels(visit, dx, dxLen, {.alignment = alignof(Element), .written = true});
  LevelsOnDsp dyLevels(visit, dy, dyLen, {.alignment = alignof(Element), .written = true});
  // No sizes are returned afterwards, because the entries of dx and dy are constant here: the
  // caller sets the sizes in its own records.
  if (visit.begin()) *status = body(imageLevels.records(), dxLevels.records(), dyLevels.records(), numLevels);
  return visit.end();
}

}  // namespace

// __func__ is taken here and not in the template, so that the call is recorded under the name of
// this function, by which tests look calls up.
int32_t orvixdsp_orxPyramidCreateu8Q(uint64_t handle, const uint8_t* base, uint32_t baseLen, uint32_t baseWidth,
                                     uint32_t baseHeight, uint32_t numLevels, orxRemotePyramidLevel* levels,
                                     uint32_t levelsLen, int32_t* status) {
  return build(__func__, handle, base, baseLen, baseWidth, baseHeight, numLevels, levels, levelsLen, status,
               orxPyramidCreateu8C);
}

// `baseLen` counts floats, not bytes, while the entries' lengths are in bytes.
int32_t orvixdsp_orxPyramidCreatef32Q(uint64_t handle, const float* base, uint32_t baseLen, uint32_t baseWidth,
                                      uint32_t baseHeight, uint32_t numLevels, orxRemotePyramidLevel* levels,
                                      uint32_t levelsLen, int32_t* status) {
  return build(__func__, handle, base, baseLen, baseWidth, baseHeight, numLevels, levels, levelsLen, status,
               orxPyramidCreatef32C);
}

// The stride goes to the end of the argument list, where the template's pack takes it up.
int32_t orvixdsp_orxPyramidCreateu8_v2Q(uint64_t handle, const uint8_t* base, uint32_t baseLen, uint32_t baseWidth,
                                        uint32_t baseHeight, uint32_t baseStride, uint32_t numLevels,
                                        orxRemotePyramidLevel_v2* levels, uint32_t levelsLen, int32_t* status) {
  return build(__func__, handle, base, baseLen, baseWidth, baseHeight, numLevels, levels, levelsLen, status,
               orxPyramidCreateu8_v2C, baseStride);
}

// The stride is in bytes although the base's length is in floats: 4 rows of 48 bytes arrive as a
// length of 48.
int32_t orvixdsp_orxPyramidCreatef32_v2Q(uint64_t handle, const float* base, uint32_t baseLen, uint32_t baseWidth,
                                         uint32_t baseHeight, uint32_t baseStride, uint32_t numLevels,
                                         orxRemotePyramidLevel_v2* levels, uint32_t levelsLen, int32_t* status) {
  return build(__func__, handle, base, baseLen, baseWidth, baseHeight, numLevels, levels, levelsLen, status,
               orxPyramidCreatef32_v2C, baseStride);
}

// Level 0 is left without a buffer, so that the body adopts `src`.
int32_t orvixdsp_orxPyramidCreateu8_v3Q(uint64_t handle, const uint8_t* src, uint32_t srcLen, uint32_t srcWidth,
                                        uint32_t srcHeight, uint32_t srcStride, uint32_t numLevels,
                                        uint32_t quarterOctave, const orxRemotePyramidLevel_v2* levelsIn,
                                        uint32_t levelsInLen, orxRemotePyramidLevel_v2* levels, uint32_t levelsLen,
                                        orxStatus* status) {
  // The levels come in twice, as input and as output, and both blocks are listed so that a test
  // can see that they agree.
  test::Arguments listed = {src, srcLen, srcWidth, srcHeight, srcStride, numLevels, quarterOctave};
  listEntries(listed, levelsIn, levelsInLen);
  listEntries(listed, levels, levelsLen);
  listed.push_back(*status);
  test::Visit visit(__func__, handle, std::move(listed));
  visit.carry(src, srcLen);
  visit.carry(levelsIn, levelsInLen);
  // The records are made from the output entries alone. No alignment is asked for, as the pixels
  // are bytes.
  LevelsOnDsp above(visit, levels, levelsLen, {.first = 1, .written = true});
  if (visit.begin()) {
    // The source's size and stride still have to be filled in, since the builder refuses a level 0
    // that does not match the source.
    above.records()[0] = {nullptr, srcWidth, srcHeight, srcStride};
    *status = orxPyramidCreateu8_v3C(src, srcWidth, srcHeight, srcStride, numLevels, quarterOctave, above.records());
    // Carries what the builder left in its records back into the output entries; `levelsIn` stays
    // as it came.
    above.returnSizes();
  }
  return visit.end();
}

// The element type has to be named, as no argument reveals it: the entries look the same for every
// kind of gradient. It must match what the builder writes, here two bytes per value.
int32_t orvixdsp_orxPyramidSobelGradientCreatei16Q(uint64_t handle, const orxRemotePyramidLevel* images,
                                                   uint32_t imagesLen, const orxRemotePyramidLevel* dx, uint32_t dxLen,
                                                   const orxRemotePyramidLevel* dy, uint32_t dyLen, uint32_t numLevels,
                                                   int32_t* status) {
  return sobel<int16_t>(__func__, handle, images, imagesLen, dx, dxLen, dy, dyLen, numLevels, status,
                        orxPyramidSobelGradientCreatei16C);
}

int32_t orvixdsp_orxPyramidSobelGradientCreatei8Q(uint64_t handle, const orxRemotePyramidLevel* images,
                                                  uint32_t imagesLen, const orxRemotePyramidLevel* dx, uint32_t dxLen,
                                                  const orxRemotePyramidLevel* dy, uint32_t dyLen, uint32_t numLevels,
                                                  int32_t* status) {
  return sobel<int8_t>(__func__, handle, images, imagesLen, dx, dxLen, dy, dyLen, numLevels, status,
                       orxPyramidSobelGradientCreatei8C);
}

// Four bytes per value, so a 10 x 6 level arrives with a length of 240.
int32_t orvixdsp_orxPyramidSobelGradientCreatef32Q(uint64_t handle, const orxRemotePyramidLevel* images,
                                                   uint32_t imagesLen, const orxRemotePyramidLevel* dx, uint32_t dxLen,
                                                   const orxRemotePyramidLevel* dy, uint32_t dyLen, uint32_t numLevels,
                                                   int32_t* status) {
  return sobel<float>(__func__, handle, images, imagesLen, dx, dxLen, dy, dyLen, numLevels, status,
                      orxPyramidSobelGradientCreatef32C);
}

}  // namespace orx
