/*
 * Scales images of bytes or byte pairs with four-tap filters in both directions, one destination
 * row at a time. scalePolyphase prepares the records once, then alternates two steps until the
 * target is full: scaleCombineSourceLines slides a window of row pointers down the source, and the
 * driver makes the rows that the window covers. Each row is combined vertically into a padded line
 * and then filtered along it. The two steps share their progress through the state and the row
 * counters of source and target, so they have to take turns in this order.
 */
#include "cpu/scaling/polyphase.h"

#include "catalogue/scaling.h"

namespace orx {
namespace scaling {
namespace {

constexpr int64_t kOnePixel = int64_t{1} << kPositionBits;
constexpr Index kTaps = std::tuple_size_v<CubicTaps>;

// Aligns the pixel centres of source and destination.
ScalingAxis centredAxis(uint32_t srcSize, uint32_t dstSize) {
  const int64_t step = srcSize * kOnePixel / dstSize;
  // The exact place of the first centre is (step - kOnePixel) / 2. One pixel is added so that it
  // cannot be negative: from 4 to 8 pixels, step is half a pixel and the start 0.75 instead of
  // -0.25.
  return {(step + kOnePixel) >> 1, step};
}

void initialise(Index channels, ScalingBorder& border, ScalingState& state, const ScalingSource& source,
                const ScalingTarget& target) {
  // At any ratio a tap index lies in 0 .. size, so the taps reach at most two pixels beyond each edge.
  border = {2, 2, 2, 2};
  state = {};
  state.batch = 16 / channels;
  // The source row that window entry 0 stands for; the window opens with the repeats above the
  // image.
  state.origin = -Index{border.top};
  state.horizontal = centredAxis(source.width, target.width);
  state.vertical = centredAxis(source.height, target.height);
  state.line = borrowZeroed<uint8_t>((Index{source.width} + border.left + border.right) * channels);
}

void repeatEdgePixels(uint8_t* pixels, Index width, Index channels, const ScalingBorder& border) {
  uint8_t* const end = pixels + width * channels;
  // Each byte copies the one a pixel further in, so channels stay apart, and going outwards lets
  // the second border pixel copy the first.
  for (Index i = -1; i >= -(border.left * channels); --i) pixels[i] = pixels[i + channels];
  for (Index i = 0; i < border.right * channels; ++i) end[i] = end[i - channels];
}

template <Index kChannels>
void filterLine(const ScalingAxis* axis, uint8_t* out, uint32_t count, const uint8_t* line) {
  if (!axis || !out || !line) return;
  const auto [first, step] = *axis;
  for (Index x = 0; x < count; ++x) {
    const int64_t position = first + x * step;
    // The line begins with its left border of two pixels, so index 0 puts the first tap on pixel
    // -2.
    const uint8_t* in = line + tapIndex(position) * kChannels;
    for (Index c = 0; c < kChannels; ++c, ++in) {
      *out++ = applyTaps(tapsAt(position), in[0], in[kChannels], in[2 * kChannels], in[3 * kChannels]);
    }
  }
}

}  // namespace

void scalingInit(ScalingBorder* border, ScalingState* state, ScalingSource* source, ScalingTarget* target,
                 const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                 uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride) {
  *source = {src, srcWidth, srcHeight, srcStride, 0};
  *target = {dst, dstWidth, dstHeight, dstStride, 0};
  initialise(1, *border, *state, *source, *target);
}

void scalingInitInterleave(ScalingBorder* border, ScalingState* state, ScalingSource* source, ScalingTarget* target,
                           const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride) {
  *source = {src, srcWidth, srcHeight, srcStride, 0};
  *target = {dst, dstWidth, dstHeight, dstStride, 0};
  initialise(2, *border, *state, *source, *target);

  // Rows of pairs are sampled higher up: at equal heights by half a row. This can be negative, though not below -0.26.
  ScalingAxis& rows = state->vertical;
  // Counted in rows, equal heights turn a start of 1 into (1 + 1 - 1 - 1/64) / 2, about 0.49.
  rows.first = (rows.step + rows.first - (kOnePixel + kOnePixel / 64)) >> 1;
}

void scaleCombineSourceLines(const ScalingBorder* border, ScalingState* state, ScalingSource* source,
                             const ScalingTarget* /*target*/) {
  const uint8_t** const window = state->window;
  const uint32_t dropped = state->entries - state->kept;
  // Only pointers move. If a first call left 18 entries and 3 are kept, 15 drop out, origin goes
  // from -2 to 13, and entry 0 now stands for row 13.
  const uint8_t** end = std::shift_left(window, window + state->entries, dropped);
  state->origin += dropped;

  const auto rowAt = [&](Index y) { return source->data + y * source->stride; };
  if (source->row == 0) end = std::fill_n(end, border->top, rowAt(0));
  const uint32_t batch = std::min(state->batch, source->height - source->row);
  end = std::generate_n(end, batch, [&] { return rowAt(source->row++); });
  if (source->row == source->height) end = std::fill_n(end, border->bottom, rowAt(source->height - 1));
  state->entries = end - window;
}

// Makes destination rows until one needs an entry that the window lacks. target.row carries over,
// so the next call resumes with that row; when shrinking strongly, a call may make none.
void makeRowsOfWindow(const PolyphaseKernels& kernels, const ScalingBorder& border, ScalingState& state,
                      uint32_t srcWidth, ScalingTarget& target, uint32_t entries) {
  uint8_t* const pixels = state.line + border.left * kernels.channels;
  for (; target.row < target.height; ++target.row) {
    const int64_t position = state.vertical.first + target.row * state.vertical.step;
    // The start of paired rows can be negative, and without the clamp the entry could lie before
    // the window.
    const Index index = position < 0 ? 0 : tapIndex(position);
    const Index entry = index - 2 - state.origin;
    if (entry + kTaps > entries) break;

    // The order is fixed: the edges repeat pixels that the vertical pass has just written, and the
    // horizontal pass reads those edges from the start of the padded line.
    kernels.vertical(position, pixels, srcWidth, state.window + entry);
    repeatEdgePixels(pixels, srcWidth, kernels.channels, border);
    kernels.horizontal(&state.horizontal, target.data + Index{target.row} * target.stride, target.width, state.line);
  }
  // The next row needs at least one entry that is still to come.
  state.kept = std::min<Index>(entries, kTaps - 1);
}

void scalePolyphase(Index channels, PolyphaseDriver* driver, ScalingSource source, ScalingTarget target) {
  // A stride of 0 means packed rows. Strides count bytes, so pairs take twice the width.
  if (source.stride == 0) source.stride = source.width * channels;
  if (target.stride == 0) target.stride = target.width * channels;

  ScalingBorder border;
  ScalingState state;
  PolyphaseInit* const init = channels == 1 ? scalingInit : scalingInitInterleave;
  init(&border, &state, &source, &target, source.data, source.width, source.height, source.stride, target.data,
       target.width, target.height, target.stride);
  // Takes over the line that init borrowed, and gives it back on either return.
  const LentMemory line(state.line);
  if (!line) return;

  // The repeated last row supplies the lowest taps, so the driver can finish once the source is
  // used up.
  while (target.row < target.height) {
    scaleCombineSourceLines(&border, &state, &source, &target);
    driver(&border, &state, &source, &target, state.entries);
  }
}

void combineRows(const CubicTaps& taps, const uint8_t* const* rows, uint8_t* line, Index count) {
  // Copies, because a byte stored through `line` might alias the taps or the row pointers, and the
  // compiler would have to load them again for each pixel.
  const CubicTaps weights = taps;
  const uint8_t *const a = rows[0], *const b = rows[1], *const c = rows[2], *const d = rows[3];
  for (Index x = 0; x < count; ++x) line[x] = applyTaps(weights, a[x], b[x], c[x], d[x]);
}

void iorx_scale_polyphase_vscale_byte(uint32_t position, uint8_t* line, uint32_t count, const uint8_t* const* rows) {
  if (line && rows) combineRows(tapsAt(position), rows, line, count);
}

void iorx_scale_polyphase_vscale_2bytes(uint32_t position, uint8_t* line, uint32_t count, const uint8_t* const* rows) {
  // Both bytes of a pair take the same vertical weights, so a row of pairs is handled as twice as
  // many bytes.
  if (line && rows) combineRows(tapsAt(position), rows, line, 2 * Index{count});
}

void iorx_scale_polyphase_hscale_byte(const ScalingAxis* axis, uint8_t* out, uint32_t count, const uint8_t* line) {
  filterLine<1>(axis, out, count, line);
}

void iorx_scale_polyphase_hscale_2bytes(const ScalingAxis* axis, uint8_t* out, uint32_t count, const uint8_t* line) {
  filterLine<2>(axis, out, count, line);
}

void ppfScalePolyphaseFullScaleByte(const ScalingBorder* border, ScalingState* state, const ScalingSource* source,
                                    ScalingTarget* target, uint32_t entries) {
  makeRowsOfWindow({1, iorx_scale_polyphase_vscale_byte, iorx_scale_polyphase_hscale_byte}, *border, *state,
                   source->width, *target, entries);
}

void ppfScalePolyphaseFullScale2Byte(const ScalingBorder* border, ScalingState* state, const ScalingSource* source,
                                     ScalingTarget* target, uint32_t entries) {
  // The state must come from scalingInitInterleave, whose line has room for pairs.
  makeRowsOfWindow({2, iorx_scale_polyphase_vscale_2bytes, iorx_scale_polyphase_hscale_2bytes}, *border, *state,
                   source->width, *target, entries);
}

}  // namespace scaling

using namespace scaling;

void orxScaleUpPolyu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                       uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride) {
  scalePolyphase(1, ppfScalePolyphaseFullScaleByte, {src, srcWidth, srcHeight, srcStride, 0},
                 {dst, dstWidth, dstHeight, dstStride, 0});
}

void orxScaleUpPolyInterleaveu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride) {
  scalePolyphase(2, ppfScalePolyphaseFullScale2Byte, {src, srcWidth, srcHeight, srcStride, 0},
                 {dst, dstWidth, dstHeight, dstStride, 0});
}

}  // namespace orx
