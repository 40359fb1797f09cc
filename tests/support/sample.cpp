/*
 * Builds the guarded buffers of one sample run, fills them, watches the call under test and
 * compares two finished runs. `add` lays out a block and has `makeUp` fill it if the call reads
 * it. `observe` copies the blocks, lets `around_` run the call and turns forbidden writes into
 * `problems`. `difference` pairs the blocks of two runs by index, so both runs must have made them
 * in the same order. Strides and contents derive from the trial's seed, which makes a run
 * repeatable.
 */
#include "tests/support/sample.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <sstream>

namespace orx::test {
namespace {

using Role = Block::Role;

// Counts a sweep's small sizes from the least one upwards, so that every size near it occurs.
uint32_t fit(uint32_t wanted, uint32_t least, uint32_t step, uint32_t most, bool nearest) {
  least = roundUp(least, step);
  most = most / step * step;
  if (nearest) return std::clamp(wanted / step * step, least, most);
  // Steps up from `least` and starts again after `most`. With least 16, step 8 and most 64, a
  // wanted 20 gives 16 + 16 = 32, and 60 gives 16 + 56 % 56 = 16.
  return least + (wanted - 1) / step * step % (most - least + step);
}

bool agree(double expected, double actual, const Tolerance& tolerance) {
  // Equality comes first because the difference of two equal infinities is NaN, which would fail
  // the comparison below.
  if (expected == actual || (std::isnan(expected) && std::isnan(actual))) return true;
  return std::abs(expected - actual) <= tolerance.absolute + tolerance.relative * std::abs(expected);
}

bool sameElement(const Block& block, const std::byte* expected, const std::byte* actual) {
  if (std::memcmp(expected, actual, block.element.size) == 0) return true;
  if (!block.element.read) return false;
  const double a = block.element.read(expected), b = block.element.read(actual);
  const bool exact = block.tolerance.absolute == 0 && block.tolerance.relative == 0;
  // Without a tolerance only NaNs may differ in their bytes; 0.0 and -0.0 count as different.
  return exact ? std::isnan(a) && std::isnan(b) : agree(a, b, block.tolerance);
}

std::string difference(const Block& expected, const Block& actual) {
  if (expected.memory->size() != actual.memory->size() || expected.compared != actual.compared) return "sizes differ";
  if (std::memcmp(expected.memory->data(), actual.memory->data(), actual.memory->size()) == 0) return {};

  // Where the function may touch the padding, the padding is compared too, as further elements of
  // the row.
  const size_t columns = expected.layout.wholeRows ? expected.stride / expected.element.size : expected.columns;
  const size_t count = std::min(columns * expected.rows, expected.compared);
  size_t wrong = 0;
  std::ostringstream first;
  first.precision(9);
  for (size_t i = 0; i < count; ++i) {
    const std::byte *a = expected.at(i % columns, i / columns), *b = actual.at(i % columns, i / columns);
    // `wrong` counts each mismatch, but only the first one gets past this line to be described.
    if (sameElement(expected, a, b) || wrong++ > 0) continue;
    first << "(" << i % columns << ", " << i / columns << ")";
    if (expected.element.read) first << ": " << expected.element.read(b) << " for " << expected.element.read(a);
  }
  // Rounded up, so a share of 0.001 lets 1 of 500 elements differ, while a share of 0 lets none.
  if (wrong <= std::ceil(expected.tolerance.outliers * count)) return {};
  return std::to_string(wrong) + " of " + std::to_string(count) + " elements differ, first at " + first.str();
}

bool paddingChanged(const Block& block, const std::vector<std::byte>& before) {
  const size_t rowBytes = block.columns * block.element.size;
  // Leaves out the last row, whose padding may not exist in the buffer. Writing `y + 1` keeps the
  // test right for 0 rows, where `rows - 1` would wrap.
  for (size_t y = 0; y + 1 < block.rows && block.stride > rowBytes; ++y) {
    const size_t offset = y * block.stride + rowBytes;
    if (std::memcmp(block.memory->data() + offset, &before[offset], block.stride - rowBytes) != 0) return true;
  }
  return false;
}

}  // namespace

Sample::Sample(const Trial& trial, Around around) : trial_(trial), around_(std::move(around)), random_(trial.seed) {}

Size Sample::size(SizeRule rule) {
  const bool nearest = trial_.typical || trial_.exactSize;
  const Size fitted{fit(trial_.size.width, rule.minWidth, rule.widthStep, rule.maxWidth, nearest),
                    fit(trial_.size.height, rule.minHeight, rule.heightStep, rule.maxHeight, nearest)};
  // Stays 0 unless the sample asks for a size, which marks an operation without an image.
  pixels = uint64_t{fitted.width} * fitted.height;
  return fitted;
}

uint32_t Sample::length(uint32_t typical, uint32_t least, uint32_t step) {
  return trial_.typical ? typical : fit(trial_.size.width, least, step, 1 << 16, false);
}

size_t Sample::strideFor(const Block::Element& element, size_t rowBytes, size_t rows, const Layout& layout) {
  if (layout.stride) return layout.stride;
  if (layout.packed) return rowBytes;
  const size_t step = std::lcm<size_t>(std::lcm(layout.strideStep, trial_.granule), element.alignment);
  // An odd number of steps, from 1 to 13. With step 4, a row of 64 bytes gets a stride of 68 to
  // 116 that is never a multiple of 8, so code that assumes a rounder stride shows itself.
  const size_t padding = trial_.packed || rows == 0 ? 0 : (2 * random_.between<size_t>(0, 6) + 1) * step;
  return roundUp(rowBytes, step) + padding;
}

Block& Sample::add(Role role, const Block::Element& element, size_t width, size_t height, const Layout& layout) {
  const size_t columns = width * layout.channels, rowBytes = columns * element.size;
  const size_t stride = strideFor(element, rowBytes, height, layout);
  // The last row normally ends with its last element: 3 rows of 10 bytes at stride 16 take 42
  // bytes, not 48. Height 0 is tested before `height - 1` could wrap.
  const size_t bytes =
      layout.wholeRows || trial_.padLastRow || height == 0 ? height * stride : (height - 1) * stride + rowBytes;
  const size_t alignment = std::max<size_t>({layout.alignment, element.alignment, trial_.granule});
  auto memory = std::make_unique<GuardedMemory>(bytes, alignment, trial_.guard);
  Block& block =
      *blocks.emplace_back(new Block{role, element, columns, height, stride, layout, inputs_, std::move(memory)});

  // Outputs get a fixed pattern instead, so that elements which the call leaves unwritten still
  // match between two runs.
  const bool garbageShows = role == Role::kWork || (role == Role::kInput && !layout.wholeRows);
  std::memset(block.memory->data(), garbageShows ? trial_.garbage : 0x5c, bytes);
  if (role == Role::kInput || role == Role::kInputOutput) {
    // Comes after the block took `inputs_` as its ordinal, so the first input has ordinal 0.
    ++inputs_;
    // A scene keeps its own levels in every type that can hold them.
    const bool ownLevels = trial_.content == Content::kScene && element.high >= 255;
    // An `int16_t` input thus shows a scene in 0 to 255, while an `int8_t` one, whose highest
    // value is 127, spreads it over its whole range.
    makeUp(block, ownLevels ? 0 : element.low, ownLevels ? 255 : element.high);
  }
  return block;
}

void Sample::makeUp(Block& block, double low, double high) {
  const Picture<uint8_t>& scene = *trial_.scene;
  // Generators of its own, so that filling a block again does not shift the later choices from
  // `random_`. The ordinal gives each input its own noise, but `place` leaves it out, so all
  // inputs of a run show the same part of the scene.
  Random source(trial_.seed * 31 + block.ordinal);
  Random place(trial_.seed);
  const size_t left = trial_.typical ? 0 : place.next() % scene.width;
  const size_t top = trial_.typical ? 0 : place.next() % scene.height;

  // Every second input shows the scene upside down; the channels show it from slightly different places.
  const auto sceneLevel = [&](size_t column, size_t y) {
    // Columns count elements, not pixels: with 3 channels, column 7 is channel 1 of pixel 2.
    const size_t channel = column % block.layout.channels, x = column / block.layout.channels;
    const size_t index = (top + y + 3 * channel) % scene.height * scene.width + (left + x + 5 * channel) % scene.width;
    return scene.pixels[block.ordinal % 2 ? scene.pixels.size() - 1 - index : index] / 255.0;
  };
  const auto level = [&](size_t x, size_t y) {
    if (trial_.content == Content::kScene) return sceneLevel(x, y);
    if (trial_.content == Content::kNoise || source.next() % 16 == 0) return source.unit();
    // Some runs are nearly all one extreme, so that sums reach their limits too.
    return trial_.seed % 4 < 2 ? static_cast<double>(trial_.seed % 2) : static_cast<double>(source.next() % 2);
  };

  for (size_t y = 0; y < block.rows; ++y) {
    for (size_t x = 0; x < block.columns; ++x) {
      if (block.element.write) {
        block.element.write(block.at(x, y), low + level(x, y) * (high - low));
      } else {
        // Records have no writer, so they start as zero bytes.
        std::memset(block.at(x, y), 0, block.element.size);
      }
    }
  }
}

void Sample::observe(const std::function<void()>& call) {
  ++calls;
  // Copied only now, after the sample's own set-up, so that what the sample wrote into its buffers
  // does not count as a change by the call.
  std::vector<std::vector<std::byte>> before;
  for (const auto& block : blocks) {
    before.emplace_back(block->memory->data(), block->memory->data() + block->memory->size());
  }

  around_(call);

  for (size_t i = 0; i < before.size(); ++i) {
    const Block& block = *blocks[i];
    const auto report = [&](const char* what) { problems.push_back("buffer " + std::to_string(i) + ": " + what); };
    // Changes are judged over the whole block, padding included. The test for an empty copy keeps
    // `memcmp` away from a block of 0 bytes.
    const bool changed = !before[i].empty() && std::memcmp(block.memory->data(), before[i].data(), before[i].size());
    if (changed && block.role == Role::kInput) report("an input was changed");
    if (changed && !block.layout.wholeRows && paddingChanged(block, before[i])) report("padding was written");
    if (!block.memory->surroundingsIntact()) report("bytes beside it were written");
    // Work buffers are left out, since a call may scribble on them even when it gives up before
    // producing a result.
    wroteOutputs |= changed && block.role != Role::kWork;
  }
}

std::string difference(const Sample& expected, const Sample& actual) {
  // The expected run supplies the tolerance. `value()` throws if the other run has no result, so
  // both must come from the same sample.
  if (expected.result && !agree(*expected.result, actual.result.value(), expected.resultTolerance)) {
    return "result " + std::to_string(*actual.result) + " for " + std::to_string(*expected.result);
  }
  if (expected.blocks.size() != actual.blocks.size()) return "the numbers of recorded values differ";
  for (size_t i = 0; i < expected.blocks.size(); ++i) {
    const Block& block = *expected.blocks[i];
    // Changed inputs are already reported by `observe`, and the contents of work buffers are no
    // result.
    if (block.role == Role::kInput || block.role == Role::kWork) continue;
    const std::string found = difference(block, *actual.blocks[i]);
    if (!found.empty()) return "buffer " + std::to_string(i) + ": " + found;
  }
  return {};
}

std::vector<SampleInfo>& allSamples() {
  // Local to the function because samples register themselves while other files' statics are being
  // initialised; the vector is then built at first use, whatever that order is.
  static std::vector<SampleInfo> samples;
  return samples;
}

}  // namespace orx::test
