/*
 * Lists the colour conversions in one table and registers a sample for each as the table is built.
 * CONVERSION turns a name and two formats into a call of withSample(), which wraps the entry in a
 * function taking Arguments, whatever its number of planes. When a sample runs, sample() picks a
 * size, planesOf() sets up the planes on both sides, and callEntry() spreads them into the entry's
 * parameter list. Other code reaches the same table through allConversions().
 */
#include <string_view>
#include <tuple>

#include "catalogue/colour.h"
#include "tests/colour/conversions.h"

namespace orx::test::colour {
namespace {

// The first number is the count of planes: three, or two when both chroma channels share one. The
// first 2 at the end halves the chroma across, and a second one halves it down as well.
constexpr Format kPlanar444{3}, kPlanar422{3, 1, false, 2}, kPlanar420{3, 1, false, 2, 2};
constexpr Format kPseudoPlanar444{2}, kPseudoPlanar422{2, 1, false, 2}, kPseudoPlanar420{2, 1, false, 2, 2};

// Makes a tuple of the leading kCount values and drops the rest, so firstOf<2> of {a, b, c} is (a,
// b). The unused slots of a Planes thus never reach an entry.
template <int kCount, class T>
auto firstOf(const std::array<T, 3>& values) {
  return [&]<size_t... i>(std::index_sequence<i...>) {
    return std::tuple(values[i]...);
  }(std::make_index_sequence<kCount>());
}

// The entries share one order of parameters: source planes, width, height, source strides,
// destination planes, destination strides. From three planes to one that makes 3 + 2 + 3 + 1 + 1 =
// 10 arguments. A format whose plane count does not fit the entry's signature fails to compile.
template <auto kEntry, int kIn, int kOut>
void callEntry(const Arguments& a) {
  std::apply(kEntry,
             std::tuple_cat(firstOf<kIn>(a.src.data), std::tuple(a.width, a.height), firstOf<kIn>(a.src.strides),
                            firstOf<kOut>(a.dst.data), firstOf<kOut>(a.dst.strides)));
}

Planes planesOf(Sample& s, const Format& format, Size size, bool isInput) {
  Planes planes;
  for (int i = 0; i < format.planes; ++i) {
    // A row can end in the middle of a pair. Only then is there a choice to make, and s.pick() is
    // not called otherwise.
    const bool cut = format.cutsPair(i, size.width), packed = cut && s.pick({true, false});
    const uint32_t packedBytes = format.rowBytes(i, size.width), rows = format.rows(i, size.height);
    // A cut row is given either just its own bytes, marked as packed, or one more to complete the
    // pair: a row of 5 bytes gets 5 or 6.
    const uint32_t bytes = packedBytes + (cut && !packed);
    const Layout layout{.packed = packed};
    const auto buffer = isInput ? s.input<uint8_t>(bytes, rows, layout) : s.output<uint8_t>(bytes, rows, layout);
    planes.data[i] = buffer;
    // A stride of 0 stands for rows that follow each other without a gap. It may replace the real
    // stride only where that equals the bytes of a row; with padding, or with the completed pair,
    // the entry would look for the next row in the wrong place.
    planes.strides[i] = buffer.stride == packedBytes && s.pick({false, true}) ? 0 : buffer.stride;
  }
  return planes;
}

void sample(Sample& s, const Conversion& conversion) {
  const std::string_view name = conversion.name;
  if (name == "ColorYCbCr420PseudoPlanarToRGBA8888u8") s.budget(3.0);
  if (name == "ColorRGBA8888ToYCbCr420PseudoPlanaru8") s.budget(1.7);
  if (name == "ColorRGB888ToBGR888u8") s.budget(0.6);
  // These work row by row, so a few rows show all that many would.
  const Size size = s.size({.minWidth = conversion.minWidth(), .maxHeight = s.typical() ? 1u << 16 : 5});
  // The braces fix the order of evaluation, so the source planes are set up, and their choices
  // drawn, before those of the destination.
  s.call(conversion.call,
         {size.width, size.height, planesOf(s, conversion.from, size, true), planesOf(s, conversion.to, size, false)});
}

// Runs the conversion with the given column chosen and reports the outcome for its slot. The call
// is a template argument and not a parameter, which leaves a plain function that can be stored in
// a Conversion.
template <class Slot, auto kCall>
Outcome dispatch(const Arguments& a, ORX_IMPL chosen) {
  return outcomeOf<Slot>([&] { kCall(a); }, chosen);
}

// Builds the record of one conversion, registers its sample and returns a copy for the table. The
// formats are template arguments because their plane counts select the instance of callEntry at
// compile time.
template <class Slot, auto kEntry, Format kFrom, Format kTo>
Conversion withSample(const char* name, const char* entry) {
  constexpr auto kCall = callEntry<kEntry, kFrom.planes, kTo.planes>;
  // Has to be static: the sample runs long after this function has returned, and the lambda names
  // the record without capturing it. Each set of template arguments has a record of its own.
  static const Conversion conversion{name, entry, kFrom, kTo, kCall, dispatch<Slot, kCall>};
  registerSample<Slot>(name, [](Sample& s) { sample(s, conversion); });
  return conversion;
}

// One name gives the slot, the entry and both strings, so they cannot drift apart.
// ColorRGB888ToBGR888u8 becomes slot::ColorRGB888ToBGR888u8, orxColorRGB888ToBGR888u8 and the same
// two as text.
#define CONVERSION(name, from, to) withSample<slot::name, orx##name, from, to>(#name, "orx" #name)
// A new line here both registers a sample and adds to allConversions(). RGB in a name does not
// settle the format: it is blueFirst where RGB is the source or is made from another RGB layout,
// but redFirst where it is made from YCbCr. Take care when copying a line from one group to
// another.
const std::vector<Conversion> kConversions = {
    CONVERSION(ColorRGB565ToRGB888u8, blueFirst(2), blueFirst(3)),
    CONVERSION(ColorRGB565ToRGBA8888u8, blueFirst(2), blueFirst(4)),
    CONVERSION(ColorRGB565ToBGR565u8, blueFirst(2), redFirst(2)),
    CONVERSION(ColorRGB565ToBGR888u8, blueFirst(2), redFirst(3)),
    CONVERSION(ColorRGB565ToBGRA8888u8, blueFirst(2), redFirst(4)),
    CONVERSION(ColorRGB888ToRGB565u8, blueFirst(3), blueFirst(2)),
    CONVERSION(ColorRGB888ToRGBA8888u8, blueFirst(3), blueFirst(4)),
    CONVERSION(ColorRGB888ToBGR565u8, blueFirst(3), redFirst(2)),
    CONVERSION(ColorRGB888ToBGR888u8, blueFirst(3), redFirst(3)),
    CONVERSION(ColorRGB888ToBGRA8888u8, blueFirst(3), redFirst(4)),
    CONVERSION(ColorRGBA8888ToRGB565u8, blueFirst(4), blueFirst(2)),
    CONVERSION(ColorRGBA8888ToRGB888u8, blueFirst(4), blueFirst(3)),
    CONVERSION(ColorRGBA8888ToBGR565u8, blueFirst(4), redFirst(2)),
    CONVERSION(ColorRGBA8888ToBGR888u8, blueFirst(4), redFirst(3)),
    CONVERSION(ColorRGBA8888ToBGRA8888u8, blueFirst(4), redFirst(4)),
    CONVERSION(ColorRGB565ToYCbCr444Planaru8, blueFirst(2), kPlanar444),
    CONVERSION(ColorRGB565ToYCbCr422Planaru8, blueFirst(2), kPlanar422),
    CONVERSION(ColorRGB565ToYCbCr420Planaru8, blueFirst(2), kPlanar420),
    CONVERSION(ColorRGB565ToYCbCr444PseudoPlanaru8, blueFirst(2), kPseudoPlanar444),
    CONVERSION(ColorRGB565ToYCbCr422PseudoPlanaru8, blueFirst(2), kPseudoPlanar422),
    CONVERSION(ColorRGB565ToYCbCr420PseudoPlanaru8, blueFirst(2), kPseudoPlanar420),
    CONVERSION(ColorRGB888ToYCbCr444Planaru8, blueFirst(3), kPlanar444),
    CONVERSION(ColorRGB888ToYCbCr422Planaru8, blueFirst(3), kPlanar422),
    CONVERSION(ColorRGB888ToYCbCr420Planaru8, blueFirst(3), kPlanar420),
    CONVERSION(ColorRGB888ToYCbCr444PseudoPlanaru8, blueFirst(3), kPseudoPlanar444),
    CONVERSION(ColorRGB888ToYCbCr422PseudoPlanaru8, blueFirst(3), kPseudoPlanar422),
    CONVERSION(ColorRGB888ToYCbCr420PseudoPlanaru8, blueFirst(3), kPseudoPlanar420),
    CONVERSION(ColorRGBA8888ToYCbCr444Planaru8, blueFirst(4), kPlanar444),
    CONVERSION(ColorRGBA8888ToYCbCr422Planaru8, blueFirst(4), kPlanar422),
    CONVERSION(ColorRGBA8888ToYCbCr420Planaru8, blueFirst(4), kPlanar420),
    CONVERSION(ColorRGBA8888ToYCbCr444PseudoPlanaru8, blueFirst(4), kPseudoPlanar444),
    CONVERSION(ColorRGBA8888ToYCbCr422PseudoPlanaru8, blueFirst(4), kPseudoPlanar422),
    CONVERSION(ColorRGBA8888ToYCbCr420PseudoPlanaru8, blueFirst(4), kPseudoPlanar420),
    CONVERSION(ColorYCbCr444PlanarToRGB565u8, kPlanar444, redFirst(2)),
    CONVERSION(ColorYCbCr444PlanarToRGB888u8, kPlanar444, redFirst(3)),
    CONVERSION(ColorYCbCr444PlanarToRGBA8888u8, kPlanar444, redFirst(4)),
    CONVERSION(ColorYCbCr422PlanarToRGB565u8, kPlanar422, redFirst(2)),
    CONVERSION(ColorYCbCr422PlanarToRGB888u8, kPlanar422, redFirst(3)),
    CONVERSION(ColorYCbCr422PlanarToRGBA8888u8, kPlanar422, redFirst(4)),
    CONVERSION(ColorYCbCr420PlanarToRGB565u8, kPlanar420, redFirst(2)),
    CONVERSION(ColorYCbCr420PlanarToRGB888u8, kPlanar420, redFirst(3)),
    CONVERSION(ColorYCbCr420PlanarToRGBA8888u8, kPlanar420, redFirst(4)),
    CONVERSION(ColorYCbCr444PseudoPlanarToRGB565u8, kPseudoPlanar444, redFirst(2)),
    CONVERSION(ColorYCbCr444PseudoPlanarToRGB888u8, kPseudoPlanar444, redFirst(3)),
    CONVERSION(ColorYCbCr444PseudoPlanarToRGBA8888u8, kPseudoPlanar444, redFirst(4)),
    CONVERSION(ColorYCbCr422PseudoPlanarToRGB565u8, kPseudoPlanar422, redFirst(2)),
    CONVERSION(ColorYCbCr422PseudoPlanarToRGB888u8, kPseudoPlanar422, redFirst(3)),
    CONVERSION(ColorYCbCr422PseudoPlanarToRGBA8888u8, kPseudoPlanar422, redFirst(4)),
    CONVERSION(ColorYCbCr420PseudoPlanarToRGB565u8, kPseudoPlanar420, redFirst(2)),
    CONVERSION(ColorYCbCr420PseudoPlanarToRGB888u8, kPseudoPlanar420, redFirst(3)),
    CONVERSION(ColorYCbCr420PseudoPlanarToRGBA8888u8, kPseudoPlanar420, redFirst(4)),
    CONVERSION(ColorYCbCr444PlanarToYCbCr422Planaru8, kPlanar444, kPlanar422),
    CONVERSION(ColorYCbCr444PlanarToYCbCr420Planaru8, kPlanar444, kPlanar420),
    CONVERSION(ColorYCbCr444PlanarToYCbCr444PseudoPlanaru8, kPlanar444, kPseudoPlanar444),
    CONVERSION(ColorYCbCr444PlanarToYCbCr422PseudoPlanaru8, kPlanar444, kPseudoPlanar422),
    CONVERSION(ColorYCbCr444PlanarToYCbCr420PseudoPlanaru8, kPlanar444, kPseudoPlanar420),
    CONVERSION(ColorYCbCr422PlanarToYCbCr444Planaru8, kPlanar422, kPlanar444),
    CONVERSION(ColorYCbCr422PlanarToYCbCr420Planaru8, kPlanar422, kPlanar420),
    CONVERSION(ColorYCbCr422PlanarToYCbCr444PseudoPlanaru8, kPlanar422, kPseudoPlanar444),
    CONVERSION(ColorYCbCr422PlanarToYCbCr422PseudoPlanaru8, kPlanar422, kPseudoPlanar422),
    CONVERSION(ColorYCbCr422PlanarToYCbCr420PseudoPlanaru8, kPlanar422, kPseudoPlanar420),
    CONVERSION(ColorYCbCr420PlanarToYCbCr444Planaru8, kPlanar420, kPlanar444),
    CONVERSION(ColorYCbCr420PlanarToYCbCr422Planaru8, kPlanar420, kPlanar422),
    CONVERSION(ColorYCbCr420PlanarToYCbCr444PseudoPlanaru8, kPlanar420, kPseudoPlanar444),
    CONVERSION(ColorYCbCr420PlanarToYCbCr422PseudoPlanaru8, kPlanar420, kPseudoPlanar422),
    CONVERSION(ColorYCbCr420PlanarToYCbCr420PseudoPlanaru8, kPlanar420, kPseudoPlanar420),
    CONVERSION(ColorYCbCr444PseudoPlanarToYCbCr444Planaru8, kPseudoPlanar444, kPlanar444),
    CONVERSION(ColorYCbCr444PseudoPlanarToYCbCr422Planaru8, kPseudoPlanar444, kPlanar422),
    CONVERSION(ColorYCbCr444PseudoPlanarToYCbCr420Planaru8, kPseudoPlanar444, kPlanar420),
    CONVERSION(ColorYCbCr444PseudoPlanarToYCbCr422PseudoPlanaru8, kPseudoPlanar444, kPseudoPlanar422),
    CONVERSION(ColorYCbCr444PseudoPlanarToYCbCr420PseudoPlanaru8, kPseudoPlanar444, kPseudoPlanar420),
    CONVERSION(ColorYCbCr422PseudoPlanarToYCbCr444Planaru8, kPseudoPlanar422, kPlanar444),
    CONVERSION(ColorYCbCr422PseudoPlanarToYCbCr422Planaru8, kPseudoPlanar422, kPlanar422),
    CONVERSION(ColorYCbCr422PseudoPlanarToYCbCr420Planaru8, kPseudoPlanar422, kPlanar420),
    CONVERSION(ColorYCbCr422PseudoPlanarToYCbCr444PseudoPlanaru8, kPseudoPlanar422, kPseudoPlanar444),
    CONVERSION(ColorYCbCr422PseudoPlanarToYCbCr420PseudoPlanaru8, kPseudoPlanar422, kPseudoPlanar420),
    CONVERSION(ColorYCbCr420PseudoPlanarToYCbCr444Planaru8, kPseudoPlanar420, kPlanar444),
    CONVERSION(ColorYCbCr420PseudoPlanarToYCbCr422Planaru8, kPseudoPlanar420, kPlanar422),
    CONVERSION(ColorYCbCr420PseudoPlanarToYCbCr420Planaru8, kPseudoPlanar420, kPlanar420),
    CONVERSION(ColorYCbCr420PseudoPlanarToYCbCr444PseudoPlanaru8, kPseudoPlanar420, kPseudoPlanar444),
    CONVERSION(ColorYCbCr420PseudoPlanarToYCbCr422PseudoPlanaru8, kPseudoPlanar420, kPseudoPlanar422),
};

}  // namespace

// The table is filled during static initialisation, so call this only after that has finished. An
// initialiser in another source file could run first and find it not yet built.
const std::vector<Conversion>& allConversions() { return kConversions; }

}  // namespace orx::test::colour
