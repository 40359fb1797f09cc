// The layouts of YCbCr images, and the views through which conversions see them.
#pragma once

#include "cpu/colour/pixels.h"
#include "support/arithmetic.h"

namespace orx::colour {

struct Chroma {
  uint8_t cb, cr;
};

inline constexpr uint8_t kNeutralChroma = 128;

// Two chroma planes, or one plane of pairs in either order.
enum class ChromaForm { kPlanar, kCbCr, kCrCb };

// One row of luma and the chroma that belongs to it: one sample for every kStep pixels.
template <class Byte, ChromaForm kChromaForm, int kChromaStep>
struct YCbCrRow {
  static constexpr ChromaForm kForm = kChromaForm;
  static constexpr int kStep = kChromaStep;

  Byte* y = nullptr;
  Byte* first = nullptr;   // The Cb row, or the row of pairs.
  Byte* second = nullptr;  // The Cr row.

  Byte& luma(Index x) const { return y[x]; }
  Byte& cb(Index i) const {
    return kForm == ChromaForm::kPlanar ? first[i] : first[2 * i + (kForm == ChromaForm::kCrCb)];
  }
  Byte& cr(Index i) const {
    return kForm == ChromaForm::kPlanar ? second[i] : first[2 * i + (kForm == ChromaForm::kCbCr)];
  }

  Chroma chroma(Index i) const { return {cb(i), cr(i)}; }
  void setChroma(Index i, Chroma value) const { cb(i) = value.cb, cr(i) = value.cr; }
};

// A chroma sample serves kStepX by kStepY pixels.
template <ChromaForm kForm, int kAcross, int kDown>
struct Layout {
  static constexpr bool kPlanar = kForm == ChromaForm::kPlanar;
  static constexpr int kStepX = kAcross, kStepY = kDown;

  template <class Byte>
  using Row = YCbCrRow<Byte, kForm, kStepX>;
};

using Planar444 = Layout<ChromaForm::kPlanar, 1, 1>;
using Planar422 = Layout<ChromaForm::kPlanar, 2, 1>;
using Planar420 = Layout<ChromaForm::kPlanar, 2, 2>;
using PseudoPlanar444 = Layout<ChromaForm::kCbCr, 1, 1>;
using PseudoPlanar422 = Layout<ChromaForm::kCbCr, 2, 1>;
using PseudoPlanar420 = Layout<ChromaForm::kCbCr, 2, 2>;
using CrCbPseudoPlanar420 = Layout<ChromaForm::kCrCb, 2, 2>;

template <class Layout>
using SourceRow = typename Layout::template Row<const uint8_t>;
template <class Layout>
using DestinationRow = typename Layout::template Row<uint8_t>;

// The planes of an image. Their widths are in bytes.
//
// The last pixel of an odd width has a chroma sample to itself. But a packed row of pairs is only `width` bytes long,
// so unless the stride leaves room the last pair is cut short: its second byte is not written, and a reader takes it
// from the pair before.
template <class Layout, class Byte>
struct YCbCrImage {
  using Row = typename Layout::template Row<Byte>;

  Image<Byte> luma, first, second;

  YCbCrImage(uint32_t width, uint32_t height, Plane<Byte> y, Plane<Byte> cbOrPairs, Plane<Byte> cr = {})
      : luma(y.rows(width, height)) {
    const Index samples = divideRoundingUp(luma.width, Layout::kStepX);
    const Index rows = divideRoundingUp(luma.height, Layout::kStepY);
    if constexpr (Layout::kPlanar) {
      first = cbOrPairs.rows(samples, rows);
      second = cr.rows(samples, rows);
    } else {
      first = cbOrPairs.rows(Layout::kStepX == 1 || cbOrPairs.stride > width ? 2 * samples : width, rows);
    }
  }

  Row row(Index y) const { return {luma.row(y), first.row(y / Layout::kStepY), second.row(y / Layout::kStepY)}; }

  bool lastPairIsCut() const { return !Layout::kPlanar && first.width % 2 != 0; }

  // The chroma of the last pixel of row y.
  Chroma lastChroma(Index y) const {
    const Index i = (luma.width - 1) / Layout::kStepX;
    if (!lastPairIsCut()) return row(y).chroma(i);
    const uint8_t* const cut = row(y).first + 2 * i;
    const uint8_t pair[] = {cut[0], i > 0 ? cut[-1] : kNeutralChroma};
    return SourceRow<Layout>{.first = pair}.chroma(0);
  }

  void setLastChroma(Index y, Chroma value) const {
    static_assert(Row::kForm != ChromaForm::kCrCb);
    const Index i = (luma.width - 1) / Layout::kStepX;
    row(y).cb(i) = value.cb;
    if (!lastPairIsCut()) row(y).cr(i) = value.cr;
  }
};

template <class Layout>
using YCbCrSource = YCbCrImage<Layout, const uint8_t>;
template <class Layout>
using YCbCrDestination = YCbCrImage<Layout, uint8_t>;

}  // namespace orx::colour
