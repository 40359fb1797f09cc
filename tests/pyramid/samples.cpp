#include <span>

#include "catalogue/pyramid.h"
#include "tests/support/sample.h"

namespace orx::test {
namespace {

constexpr uint32_t kLevels = 3;
constexpr SizeRule kHalvable = {.minWidth = 4, .minHeight = 4, .widthStep = 4, .heightStep = 4};

// Writes all of each level, so that the sanitizers see a short buffer.
void touchAndDelete(orxPyramidLevel_v2* levels) {
  for (const auto& level : std::span(levels, kLevels)) {
    if (level.ptr) std::memset(const_cast<void*>(level.ptr), 0, size_t{level.stride} * level.height);
  }
  orxPyramidDelete_v2(levels, kLevels, 0);
}

ORX_SAMPLE(PyramidAllocate) {
  const auto [width, height] = s.size(kHalvable);
  orxPyramidLevel levels[kLevels] = {};
  s.call(orxPyramidAllocate, levels, width, height, 4, kLevels, s.pick({0, 1}));
  orxPyramidDelete(levels, kLevels, 0);
}

ORX_SAMPLE(PyramidAllocate_v2) {
  const auto [width, height] = s.size(kHalvable);
  orxPyramidLevel_v2 levels[kLevels] = {};
  s.call(orxPyramidAllocate_v2, levels, width, height, 0, 4, kLevels, s.pick({0, 1}));
  touchAndDelete(levels);
}

ORX_SAMPLE(PyramidAllocate_v3) {
  const auto [width, height] = s.size();
  orxPyramidLevel_v2 levels[kLevels] = {};
  s.call(orxPyramidAllocate_v3, levels, width, height, 0, 1, s.pick({8, 24}), kLevels, s.pick({0, 1}), s.pick({0, 1}));
  touchAndDelete(levels);
}

// The first level to delete: one that frees something, or the end, which frees nothing.
uint32_t startLevel(Sample& s, uint32_t first) { return s.position(s.pick({first, kLevels}), 0, kLevels); }

ORX_SAMPLE(PyramidDelete) {
  orxPyramidLevel levels[kLevels] = {};
  orxPyramidAllocate(levels, 16, 16, 1, kLevels, 0);
  s.call(orxPyramidDelete, levels, kLevels, startLevel(s, 1));
  orxPyramidDelete(levels, kLevels, 0);
}

ORX_SAMPLE(PyramidDelete_v2) {
  orxPyramidLevel_v2 levels[kLevels];
  orxPyramidAllocate_v2(levels, 16, 16, 0, 1, kLevels, 1);
  s.call(orxPyramidDelete_v2, levels, kLevels, startLevel(s, 0));
  orxPyramidDelete_v2(levels, kLevels, 0);
}

template <class Pixel, class Level, class... Stride>
void build(Sample& s, auto entry) {
  const auto [width, height] = s.size(kHalvable);
  const auto base = s.input<Pixel>(width, height, {.packed = sizeof...(Stride) == 0});
  Level levels[kLevels] = {};
  for (uint32_t i = 1; i < kLevels; ++i)
    levels[i].ptr = s.output<Pixel>(width >> i, height >> i, {.packed = true}).data;
  s.call(entry, base, width, height, Stride{base.stride}..., kLevels, levels);
}

ORX_SAMPLE(PyramidCreateu8) { build<uint8_t, orxPyramidLevel>(s, orxPyramidCreateu8); }
ORX_SAMPLE(PyramidCreatef32) { build<float, orxPyramidLevel>(s, orxPyramidCreatef32); }
ORX_SAMPLE(PyramidCreateu8_v2) { build<uint8_t, orxPyramidLevel_v2, uint32_t>(s, orxPyramidCreateu8_v2); }
ORX_SAMPLE(PyramidCreatef32_v2) { build<float, orxPyramidLevel_v2, uint32_t>(s, orxPyramidCreatef32_v2); }

ORX_SAMPLE(PyramidCreateu8_v3) {
  const auto [width, height] = s.size();
  const auto src = s.input<uint8_t>(width, height);
  const uint32_t quarterOctave = s.pick({0, 1});
  orxPyramidLevel_v2 levels[kLevels];
  orxPyramidAllocate_v3(levels, width, height, src.stride, 1, 8, kLevels, quarterOctave, 1);
  orxPyramidDelete_v2(levels, kLevels, 0);  // Only the sizes are wanted.
  for (auto& level : levels) level.ptr = s.output<uint8_t>(level.width, level.height, {.stride = level.stride}).data;
  s.withoutScratch(WithoutScratch::kUnspecified, {ORVIX_NO_MEMORY});
  s.call(orxPyramidCreateu8_v3, src, width, height, src.stride, kLevels, quarterOctave, levels);
}

template <class Element>
void gradients(Sample& s, slot::PyramidSobelGradientCreatei8::Function* entry) {
  const auto [width, height] = s.size({.minWidth = 4, .minHeight = 4});
  orxPyramidLevel images[kLevels], dx[kLevels], dy[kLevels];
  for (uint32_t i = 0; i < kLevels; ++i) {
    images[i] = {s.input<uint8_t>(width >> i, height >> i, {.packed = true}).data, width, height};
    for (auto* plane : {dx, dy}) plane[i].ptr = s.output<Element>(width >> i, height >> i, {.packed = true}).data;
  }
  s.call(entry, images, dx, dy, kLevels);
}

ORX_SAMPLE(PyramidSobelGradientCreatei8) { gradients<int8_t>(s, orxPyramidSobelGradientCreatei8); }
ORX_SAMPLE(PyramidSobelGradientCreatei16) { gradients<int16_t>(s, orxPyramidSobelGradientCreatei16); }
ORX_SAMPLE(PyramidSobelGradientCreatef32) { gradients<float>(s, orxPyramidSobelGradientCreatef32); }

}  // namespace
}  // namespace orx::test
