// The wrappers of the pyramid builders. Level 0 travels as the base image; the other levels go as a block of entries.
#include "catalogue/pyramid.h"
#include "dsp/pyramid.h"
#include "support/image.h"
#include "xdsp_rpc/levels.h"

namespace orx {

using namespace dsp;

namespace {

// The builders that halve exactly give level k the base's size halved k times, and packed rows, whatever the record
// held before. So that is what the DSP is told, and how long the buffers must be.
template <class Pixel, class Level>
void setHalved(LevelBlock<EntryOf<Level>>& block, uint32_t width, uint32_t height, const Level* pyramid) {
  for (uint32_t i = 0; i < block.count(); ++i) {
    width /= 2, height /= 2;
    const Length rowBytes = Length{width} * sizeof(Pixel);
    const uint32_t stride = kStrided<Level> ? static_cast<uint32_t>(rowBytes) : 0;  // As the builders write it.
    block.set(i, pyramid[i + 1].ptr, rowBytes * height, width, height, stride);
  }
}

// Records take the sizes that their entries came back with.
template <class Level>
void takeSizes(const LevelBlock<EntryOf<Level>>& block, Level* levels) {
  for (uint32_t i = 0; i < block.count(); ++i) {
    levels[i].width = block[i].width;
    levels[i].height = block[i].height;
    if constexpr (kStrided<Level>) levels[i].stride = block[i].stride;
  }
}

// What the four builders that halve exactly share. The records are written after a remote call only: after the
// fall-back, they are as it left them.
template <class Slot, class Pixel, class Level, class Remote>
int32_t buildHalved(Remote* remote, const char* noMemory, uint64_t handle, Level base, uint32_t numLevels,
                    Level* pyramid) {
  const auto* const pixels = static_cast<const Pixel*>(base.ptr);
  uint32_t stride = 0;
  if constexpr (kStrided<Level>) stride = base.stride;
  // The base's arguments, with its stride if the builder takes one, then the others.
  const auto withBase = [&](auto function, auto... first) {
    return [=](auto... others) {
      if constexpr (kStrided<Level>) {
        return function(first..., base.width, base.height, stride, numLevels, others...);
      } else {
        return function(first..., base.width, base.height, numLevels, others...);
      }
    };
  };
  // The records are read and written here, so records that the entry point refuses must not get so far.
  const auto refusal = withBase([](auto... arguments) { return refusedByEntryOf<Slot>(arguments...); }, pixels);
  if (const auto answer = refusal(pyramid)) return *answer;
  const auto onCpu = [&] {
    return withBase([](auto... arguments) { return fallBack<Slot>(arguments...); }, pixels)(pyramid);
  };

  const Length above = Length{numLevels} - 1;
  if (!sendable(above)) return onCpu();
  LevelBlock<EntryOf<Level>> block(static_cast<uint32_t>(above));
  if (!block) {
    ORX_LOG_ERROR("%s", noMemory);
    return -1;
  }
  setHalved<Pixel>(block, base.width, base.height, pyramid);
  const Length baseLen = imageLength(base.width, base.height, stride, sizeof(Pixel));
  if (!sendable(baseLen) || !block.fits()) return onCpu();

  for (uint32_t i = 0; i < block.count(); ++i) block.declareOutput(i);
  int32_t status = 0;
  const auto call = [&](uint64_t live) {
    return withBase(remote, live, pixels, static_cast<uint32_t>(baseLen))(block.data(), block.count(), &status);
  };
  if (!deliver(handle, call)) return onCpu();
  pyramid[0] = base;
  takeSizes(block, pyramid + 1);
  return status;
}

template <class Slot, class Element, class Remote>
int32_t sobelLevels(Remote* remote, const char* noMemory, uint64_t handle, const orxPyramidLevel* imgPyr,
                    orxPyramidLevel* dxPyr, orxPyramidLevel* dyPyr, uint32_t numLevels) {
  if (const auto answer = refusedByEntryOf<Slot>(imgPyr, dxPyr, dyPyr, numLevels)) return *answer;
  const auto onCpu = [&] { return fallBack<Slot>(imgPyr, dxPyr, dyPyr, numLevels); };
  const Length entries = 3 * Length{numLevels};
  if (!sendable(entries)) return onCpu();
  LevelBlock<orxRemotePyramidLevel> block(static_cast<uint32_t>(entries));
  if (!block) {
    ORX_LOG_ERROR("%s", noMemory);
    return -1;
  }
  // Level i is level 0 halved i times, with packed rows, whatever the other records say.
  const uint32_t n = numLevels;
  uint32_t width = n ? imgPyr->width : 0, height = n ? imgPyr->height : 0;
  for (uint32_t i = 0; i < n; ++i, width /= 2, height /= 2) {
    const Length pixels = Length{width} * height;
    block.set(i, imgPyr[i].ptr, pixels, width, height);
    block.set(n + i, dxPyr[i].ptr, pixels * sizeof(Element), width, height);
    block.set(2 * n + i, dyPyr[i].ptr, pixels * sizeof(Element), width, height);
  }
  if (!block.fits()) return onCpu();

  for (uint32_t i = 0; i < n; ++i) block.declareOutput(n + i), block.declareOutput(2 * n + i);
  int32_t status = 0;
  const auto call = [&](uint64_t live) {
    const orxRemotePyramidLevel* const images = block.data();
    return remote(live, images, n, images + n, n, images + 2 * n, n, n, &status);
  };
  if (!deliver(handle, call)) return onCpu();
  // The outputs get their sizes as the CPU gives them: up to the first level that lacks a buffer.
  for (uint32_t i = 0; i < n; ++i) {
    dxPyr[i].width = dyPyr[i].width = block[n + i].width;
    dxPyr[i].height = dyPyr[i].height = block[n + i].height;
    if (!imgPyr[i].ptr || !dxPyr[i].ptr || !dyPyr[i].ptr) break;
  }
  return status;
}

}  // namespace

int32_t orxPyramidCreateu8Q_abstractionLayer(uint64_t handle, const uint8_t* base, uint32_t baseWidth,
                                             uint32_t baseHeight, uint32_t numLevels, orxPyramidLevel* pyramid) {
  return buildHalved<slot::PyramidCreateu8, uint8_t>(orvixdsp_orxPyramidCreateu8Q,
                                                     "Malloc Failure in orxPyramidCreateu8Q", handle,
                                                     orxPyramidLevel{base, baseWidth, baseHeight}, numLevels, pyramid);
}

int32_t orxPyramidCreatef32Q_abstractionLayer(uint64_t handle, const float* base, uint32_t baseWidth,
                                              uint32_t baseHeight, uint32_t numLevels, orxPyramidLevel* pyramid) {
  return buildHalved<slot::PyramidCreatef32, float>(orvixdsp_orxPyramidCreatef32Q,
                                                    "Malloc Failure in orxPyramidCreatef32Q", handle,
                                                    orxPyramidLevel{base, baseWidth, baseHeight}, numLevels, pyramid);
}

int32_t orxPyramidCreateu8_v2Q_abstractionLayer(uint64_t handle, const uint8_t* base, uint32_t baseWidth,
                                                uint32_t baseHeight, uint32_t baseStride, uint32_t numLevels,
                                                orxPyramidLevel_v2* pyramid) {
  return buildHalved<slot::PyramidCreateu8_v2, uint8_t>(
      orvixdsp_orxPyramidCreateu8_v2Q, "Malloc Failure in orxPyramidCreateu8_v2Q", handle,
      orxPyramidLevel_v2{base, baseWidth, baseHeight, baseStride}, numLevels, pyramid);
}

int32_t orxPyramidCreatef32_v2Q_abstractionLayer(uint64_t handle, const float* base, uint32_t baseWidth,
                                                 uint32_t baseHeight, uint32_t baseStride, uint32_t numLevels,
                                                 orxPyramidLevel_v2* pyramid) {
  return buildHalved<slot::PyramidCreatef32_v2, float>(
      orvixdsp_orxPyramidCreatef32_v2Q, "Malloc Failure in orxPyramidCreatef32_v2Q", handle,
      orxPyramidLevel_v2{base, baseWidth, baseHeight, baseStride}, numLevels, pyramid);
}

// The levels keep the sizes and strides of the allocator, which the builder's rule reproduces; the DSP is told those.
orxStatus orxPyramidCreateu8_v3Q_abstractionLayer(uint64_t handle, const uint8_t* src, uint32_t srcWidth,
                                                  uint32_t srcHeight, uint32_t srcStride, uint32_t numLevels,
                                                  uint32_t quarterOctave, orxPyramidLevel_v2* pyramid) {
  using Slot = slot::PyramidCreateu8_v3;
  if (const auto answer =
          refusedByEntryOf<Slot>(src, srcWidth, srcHeight, srcStride, numLevels, quarterOctave, pyramid)) {
    return *answer;
  }
  orxPyramidLevel_v2& first = pyramid[0];
  if (first.ptr && (first.width != srcWidth || first.height != srcHeight || first.stride != srcStride)) {
    return ORVIX_FAILURE;
  }
  const auto onCpu = [&] {
    return fallBack<Slot>(src, srcWidth, srcHeight, srcStride, numLevels, quarterOctave, pyramid);
  };
  const Length above = Length{numLevels} - 1;
  if (!sendable(above)) return onCpu();
  LevelBlock<orxRemotePyramidLevel_v2> block(static_cast<uint32_t>(above));
  if (!block) {
    ORX_LOG_ERROR("Malloc Failure in orxPyramidCreateu8_v3Q");
    return static_cast<orxStatus>(-1);
  }
  for (uint32_t i = 0; i < block.count(); ++i) block.set(i, pyramid[i + 1]);
  const Length srcLen = imageLength(srcWidth, srcHeight, srcStride, 1);
  if (!sendable(srcLen) || !block.fits()) return onCpu();

  auto status = ORVIX_FAILURE;
  const auto call = [&](uint64_t live) {
    return orvixdsp_orxPyramidCreateu8_v3Q(live, src, static_cast<uint32_t>(srcLen), srcWidth, srcHeight, srcStride,
                                           numLevels, quarterOctave, block.data(), block.count(), block.data(),
                                           block.count(), &status);
  };
  if (!deliver(handle, call)) return onCpu();
  // The DSP built from `src`; a level 0 with a buffer of its own receives a copy, as on the CPU.
  if (!first.ptr) {
    first = {src, srcWidth, srcHeight, srcStride};
  } else if (first.ptr != src) {
    copy({src, srcWidth, srcHeight, srcStride},
         Image<uint8_t>(static_cast<uint8_t*>(const_cast<void*>(first.ptr)), srcWidth, srcHeight, srcStride));
  }
  takeSizes(block, pyramid + 1);
  return status;
}

int32_t orxPyramidSobelGradientCreatei16Q_abstractionLayer(uint64_t handle, const orxPyramidLevel* imgPyr,
                                                           orxPyramidLevel* dxPyr, orxPyramidLevel* dyPyr,
                                                           uint32_t numLevels) {
  return sobelLevels<slot::PyramidSobelGradientCreatei16, int16_t>(
      orvixdsp_orxPyramidSobelGradientCreatei16Q, "Malloc Failure in orxPyramidSobelGradientCreatei16Q", handle, imgPyr,
      dxPyr, dyPyr, numLevels);
}

int32_t orxPyramidSobelGradientCreatei8Q_abstractionLayer(uint64_t handle, const orxPyramidLevel* imgPyr,
                                                          orxPyramidLevel* dxPyr, orxPyramidLevel* dyPyr,
                                                          uint32_t numLevels) {
  return sobelLevels<slot::PyramidSobelGradientCreatei8, int8_t>(orvixdsp_orxPyramidSobelGradientCreatei8Q,
                                                                 "Malloc Failure in orxPyramidSobelGradientCreatei8Q",
                                                                 handle, imgPyr, dxPyr, dyPyr, numLevels);
}

int32_t orxPyramidSobelGradientCreatef32Q_abstractionLayer(uint64_t handle, const orxPyramidLevel* imgPyr,
                                                           orxPyramidLevel* dxPyr, orxPyramidLevel* dyPyr,
                                                           uint32_t numLevels) {
  return sobelLevels<slot::PyramidSobelGradientCreatef32, float>(orvixdsp_orxPyramidSobelGradientCreatef32Q,
                                                                 "Malloc Failure in orxPyramidSobelGradientCreatef32Q",
                                                                 handle, imgPyr, dxPyr, dyPyr, numLevels);
}

}  // namespace orx
