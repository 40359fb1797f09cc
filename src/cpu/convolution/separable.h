// The driver of the separable convolution: a vertical pass into an intermediate image, then a horizontal pass.
// Its parameter Column does the lines (see ScalarColumn).
//
// Intermediate samples and horizontal sums are as narrow as the kernels' worst case allows:
//
//   path    Sample   Sum
//   narrow  int16_t  int16_t
//   mixed   int16_t  int32_t
//   wide    int32_t  int32_t
#pragma once

#include <algorithm>
#include <numeric>
#include <optional>

#include "cpu/convolution/line.h"
#include "orvix/convolution.h"
#include "support/scratch.h"

namespace orx::convolution {

// The part of one axis where the window stays inside the image. In a small image it is empty.
struct Interior {
  Index begin, end;

  Interior(Index length, Index radius) : begin(std::min(radius, length)), end(std::max(begin, length - radius)) {}
  Index size() const { return end - begin; }
};

// The arguments of one call.
struct Job {
  Image<const uint8_t> src;
  Image<int16_t> dst;
  std::span<const int16_t> kernelX, kernelY;
  orxKernelSymmetry symmetryX, symmetryY;
  orxBorderType border;
  uint8_t borderValue;
  orxFilterRegion region;

  Interior columns() const { return {src.width, std::ssize(kernelX) / 2}; }
  Interior rows() const { return {src.height, std::ssize(kernelY) / 2}; }
  bool wantsInterior() const { return region == ORVIX_FILTER_REGION_WHOLE || region == ORVIX_FILTER_REGION_INTERIOR; }
  bool wantsFrame() const { return region == ORVIX_FILTER_REGION_WHOLE || region == ORVIX_FILTER_REGION_BORDER; }
  bool hasOutside() const { return border == ORVIX_BORDER_FILL || border == ORVIX_BORDER_CLAMP; }

  // The kernels for the interior, folded as promised; nothing when the symmetry is not one of that direction.
  std::optional<Kernel> foldedX() const;
  std::optional<Kernel> foldedY() const;
};

enum class Path { kNarrow, kMixed, kWide };
Path choosePath(const Job& job);

inline uint32_t sumOf(std::span<const int16_t> taps) { return std::accumulate(taps.begin(), taps.end(), uint32_t{0}); }

// The source rows under the kernel at a row near the top or the bottom. The table's memory has no alignment.
struct RowTable {
  std::byte* entries;

  void set(Index line, const uint8_t* row) const { storeUnaligned(entries + line * sizeof row, row); }
  const uint8_t* operator[](Index line) const { return loadUnaligned<const uint8_t*>(entries + line * sizeof(void*)); }
};

// Row y of the vertical pass, where the window leaves the image.
template <class Column, class Sample>
void convolveFrameRow(const Job& job, RowTable table, Index y, Sample* out) {
  const Index size = std::ssize(job.kernelY), top = y - size / 2;
  // Rows of the border value are left out of the window, and enter the sum as one constant.
  const bool clamps = job.border == ORVIX_BORDER_CLAMP;
  const Index begin = clamps ? 0 : std::max<Index>(-top, 0);
  const Index end = clamps ? size : std::min(size, job.src.height - top);
  const Kernel inside{job.kernelY.subspan(size - end, end - begin)};
  const uint32_t bias = (sumOf(job.kernelY) - sumOf(inside.taps)) * job.borderValue;

  for (Index line = begin; line < end; ++line) table.set(line - begin, &job.src.clamped(0, top + line));
  Column::template convolveLine<Sample>(inside, table, bias, out, job.src.width);
}

// The interior rows of the vertical pass, in `count` columns from `left` on.
template <class Column, class Sample>
[[gnu::flatten]] void convolveDown(const Job& job, const Kernel kernel, Index left, Index count, Image<Sample> mid) {
  const Interior rows = job.rows();
  const Image<const uint8_t> src = job.src;
  for (Index y = rows.begin; y < rows.end; ++y) {
    const EvenWindow<uint8_t> window{&src(left, y - kernel.radius()), src.stride};
    Column::template convolveLine<Sample>(kernel, window, 0, &mid(left, y), count);
  }
}

// Fills as much of the intermediate image as the region needs.
template <class Column, class Sample>
orxStatus verticalPass(const Job& job, Image<Sample> mid) {
  const auto table = Scratch<std::byte>::unaligned(job.kernelY.size() * sizeof(void*));
  if (!table) return ORVIX_NO_MEMORY;
  if (job.wantsFrame() && !job.hasOutside() && job.border != ORVIX_BORDER_DEFAULT) return ORVIX_BAD_ARGUMENT;

  if (job.wantsInterior()) {
    const std::optional<Kernel> kernel = job.foldedY();
    if (!kernel) return ORVIX_BAD_ARGUMENT;
    convolveDown<Column>(job, *kernel, 0, mid.width, mid);
  } else if (job.wantsFrame()) {
    // Only the columns that the left and the right frame read, but at least one vector.
    const Index strip = std::min(std::max<Index>(std::ssize(job.kernelX) - 1, 8), mid.width);
    for (const Index left : {Index{0}, mid.width - strip}) convolveDown<Column>(job, {job.kernelY}, left, strip, mid);
  }

  if (!job.wantsFrame()) return ORVIX_SUCCESS;
  const auto frameRow = [&](Index y) {
    if (job.hasOutside()) return convolveFrameRow<Column>(job, {table.data()}, y, mid.row(y));
    std::fill_n(mid.row(y), mid.width, 0);
  };
  for (Index y = 0; y < job.rows().begin; ++y) frameRow(y);
  for (Index y = job.rows().end; y < mid.height; ++y) frameRow(y);
  return ORVIX_SUCCESS;
}

// The columns begin .. end - 1 of the horizontal pass, where the window leaves the image.
template <class Sum, class Sample>
void convolveFrameColumns(const Job& job, Image<const Sample> mid, Index begin, Index end) {
  const Index size = std::ssize(job.kernelX);
  const bool clamps = job.border == ORVIX_BORDER_CLAMP;
  const uint32_t filledColumn = sumOf(job.kernelY) * job.borderValue;
  for (Index x = begin; x < end; ++x) {
    // Tap i weighs column `rightmost - i`. The taps beyond either edge all meet the same value.
    const Index rightmost = x + size / 2;
    const Index first = std::max<Index>(rightmost - mid.width + 1, 0), last = std::min(rightmost, size - 1);
    const uint32_t rightWeight = sumOf(job.kernelX.first(first)), leftWeight = sumOf(job.kernelX.subspan(last + 1));
    for (Index y = 0; y < mid.height; ++y) {
      const Sample* const row = mid.row(y);
      uint32_t sum =
          clamps ? leftWeight * row[0] + rightWeight * row[mid.width - 1] : (leftWeight + rightWeight) * filledColumn;
      for (Index i = first; i <= last; ++i) sum += job.kernelX[i] * static_cast<uint32_t>(row[rightmost - i]);
      job.dst(x, y) = narrowSum<Sum, int16_t>(sum);
    }
  }
}

// The interior columns of the horizontal pass, in the rows begin .. end - 1.
template <class Column, class Sum, class Sample, class Out>
void convolveAcross(const Kernel& kernel, Image<const Sample> mid, Index begin, Index end, Image<Out> out) {
  const Interior columns(mid.width, kernel.radius());
  for (Index y = begin; y < end; ++y) {
    const EvenWindow<Sample> window{mid.row(y), 1};
    Column::template convolveLine<Sum>(kernel, window, 0, out.row(y) + columns.begin, columns.size());
  }
}

// Whether the column leaves its sums in an image of their own, and saturates them in a second step.
template <class Column, class Sum>
constexpr bool kStagesSums = Column::kStagesWideSums && sizeof(Sum) > sizeof(int16_t);

template <class Column, class Sum, class Sample>
orxStatus convolveInteriorColumns(const Job& job, Image<const Sample> mid) {
  Scratch<Sum> sums;
  if constexpr (kStagesSums<Column, Sum>) {
    sums = Scratch<Sum>(sizeProduct(mid.width, mid.height));
    if (!sums) return ORVIX_NO_MEMORY;
  }
  std::optional<Kernel> kernel = job.foldedX();
  if (!kernel) return ORVIX_BAD_ARGUMENT;
  if (Column::kNarrowPathKeepsCentre && sizeof(Sum) == sizeof(int16_t)) kernel->centre = job.kernelX[kernel->radius()];

  const Interior rows = job.wantsFrame() ? Interior(mid.height, 0) : job.rows();
  if constexpr (kStagesSums<Column, Sum>) {
    const Image<Sum> staged = sums.image(mid.width, mid.height);
    const Interior columns = job.columns();
    for (Index y = rows.begin; y < rows.end; ++y) {
      convolveAcross<Column, Sum>(*kernel, mid, y, y + 1, staged);
      Column::saturateLine(staged.row(y) + columns.begin, job.dst.row(y) + columns.begin, columns.size());
    }
  } else {
    convolveAcross<Column, Sum>(*kernel, mid, rows.begin, rows.end, job.dst);
  }
  return ORVIX_SUCCESS;
}

template <class Column, class Sum, class Sample>
orxStatus horizontalPass(const Job& job, Image<const Sample> mid) {
  const bool framed = job.wantsFrame() && job.hasOutside();
  if (framed) convolveFrameColumns<Sum>(job, mid, 0, job.columns().begin);
  if (job.wantsInterior()) {
    const orxStatus status = convolveInteriorColumns<Column, Sum>(job, mid);
    if (status != ORVIX_SUCCESS) return status;
  } else if (framed) {
    // These few rows are not worth a buffer for their sums.
    using Direct = std::conditional_t<kStagesSums<Column, Sum>, ScalarColumn, Column>;
    convolveAcross<Direct, Sum>({job.kernelX}, mid, 0, job.rows().begin, job.dst);
    convolveAcross<Direct, Sum>({job.kernelX}, mid, job.rows().end, mid.height, job.dst);
  }
  if (framed) convolveFrameColumns<Sum>(job, mid, job.columns().end, mid.width);
  return ORVIX_SUCCESS;
}

template <class Column, class Sample, class Sum>
orxStatus runPath(const Job& job) {
  const Scratch<Sample> memory(sizeProduct(job.src.width, job.src.height));
  if (!memory) return ORVIX_NO_MEMORY;
  const Image<Sample> mid = memory.image(job.src.width, job.src.height);
  const orxStatus status = verticalPass<Column>(job, mid);
  return status == ORVIX_SUCCESS ? horizontalPass<Column, Sum, Sample>(job, mid) : status;
}

template <class Column>
orxStatus convolve(const Job& job) {
  if (job.border == ORVIX_BORDER_DEFAULT && job.region == ORVIX_FILTER_REGION_BORDER) return ORVIX_SUCCESS;
  const Path path = choosePath(job);
  if (path == Path::kNarrow) return runPath<Column, int16_t, int16_t>(job);
  if (path == Path::kMixed) return runPath<Column, int16_t, int32_t>(job);
  return runPath<Column, int32_t, int32_t>(job);
}

}  // namespace orx::convolution
