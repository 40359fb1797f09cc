// The conversions among RGB formats and YCbCr layouts, against a model that works one sample at a time.
#include "tests/colour/conversions.h"

#include <string>
#include <string_view>

#include "catalogue/colour.h"
#include "tests/support/testing.h"

namespace orx::test::colour {
namespace {

using Pixel = std::array<int, 4>;  // R, G, B, A or Y, Cb, Cr.

struct Frame {
  Format format;
  uint32_t width, height, padding;
  std::array<Picture<uint8_t>, 3> planes;

  Frame(Format f, uint32_t columns, uint32_t rows, uint32_t extra, uint64_t seed)
      : format(f), width(columns), height(rows), padding(extra) {
    for (int i = 0; i < f.planes; ++i) {
      planes[i] = Picture<uint8_t>::random(f.rowBytes(i, width) + padding, f.rows(i, height), 0, 255, seed + i);
    }
  }

  Planes arguments() {
    Planes result;
    for (int i = 0; i < format.planes; ++i)
      result.data[i] = planes[i], result.strides[i] = padding ? planes[i].stride : 0;
    return result;
  }

  // Component 1 or 2 of chroma sample i in the row of pixels y; null where the row has no room for it.
  uint8_t* chromaByte(int component, Index i, Index y) {
    if (format.planes == 3) return &planes[component](i, y / format.stepY);
    const Index x = 2 * i + component - 1;
    return x < planes[1].width ? &planes[1](x, y / format.stepY) : nullptr;
  }
  int chroma(int component, Index i, Index y) {
    const uint8_t* byte = chromaByte(component, i, y);
    return byte ? *byte : i > 0 ? chroma(component, i - 1, y) : 128;
  }

  Pixel get(Index x, Index y) {
    const uint8_t* p = &planes[0](x * format.bytes, y);
    if (!format.isRgb()) return {*p, chroma(1, x / format.stepX, y), chroma(2, x / format.stepX, y)};
    Pixel pixel = format.bytes == 2 ? Pixel{p[0] % 32 * 8, (p[1] % 8 * 8 + p[0] / 32) * 4, p[1] / 8 * 8, 255}
                                    : Pixel{p[0], p[1], p[2], format.bytes == 4 ? p[3] : 255};
    if (!format.redFirst) std::swap(pixel[0], pixel[2]);
    return pixel;
  }

  void set(Index x, Index y, Pixel pixel) {
    if (format.isRgb() && !format.redFirst) std::swap(pixel[0], pixel[2]);
    if (format.bytes == 2) pixel = {pixel[1] / 4 % 8 * 32 + pixel[0] / 8, pixel[2] / 8 * 8 + pixel[1] / 32};
    std::copy_n(pixel.begin(), format.bytes, &planes[0](x * format.bytes, y));
    if (format.isRgb() || x % format.stepX != 0 || y % format.stepY != 0) return;
    for (int component : {1, 2}) {
      if (uint8_t* byte = chromaByte(component, x / format.stepX, y)) *byte = pixel[component];
    }
  }
};

Pixel modelPixel(Frame& src, const Format& to, Index x, Index y) {
  const auto byte = [](int q8) { return std::clamp((q8 + 128) >> 8, 0, 255); };
  Pixel p = src.get(x, y);
  if (src.format.isRgb() && !to.isRgb()) {
    return {byte(77 * p[0] + 150 * p[1] + 29 * p[2]), byte(32768 - 43 * p[0] - 85 * p[1] + 128 * p[2]),
            byte(32768 + 128 * p[0] - 107 * p[1] - 21 * p[2])};
  }
  if (!src.format.isRgb() && to.isRgb()) {
    const int luma = 256 * p[0], cb = p[1] - 128, cr = p[2] - 128;
    return {byte(luma + 359 * cr), byte(luma - 88 * cb - 183 * cr), byte(luma + 454 * cb), 255};
  }
  if (src.format.stepX > to.stepX && src.format.planes == to.planes) {
    const Pixel neighbour = src.get(std::clamp<Index>(x % 2 ? x + 1 : x - 1, 0, src.width - 1), y);
    for (int c : {1, 2}) p[c] = (3 * p[c] + neighbour[c] + 2) / 4;
  }
  return p;
}

ORX_TEST_COLUMNS(Conversions, MatchTheModel) {
  const struct {
    uint32_t width, height, padding;
  } cases[] = {{1, 3, 0}, {1, 2, 1}, {2, 1, 0}, {3, 3, 0}, {70, 4, 0}, {70, 3, 3}, {37, 5, 0}, {37, 4, 1}};
  for (const Conversion& conversion : allConversions()) {
    for (const auto& [width, height, padding] : cases) {
      if (width < conversion.minWidth()) continue;
      Frame src(conversion.from, width, height, padding, 1), dst(conversion.to, width, height, padding, 7);
      Frame expected = dst;
      for (Index y = 0; y < height; ++y) {
        for (Index x = 0; x < width; ++x) expected.set(x, y, modelPixel(src, conversion.to, x, y));
      }
      conversion.call({width, height, src.arguments(), dst.arguments()});
      ASSERT_EQ(dst.planes, expected.planes) << conversion.name << ", width " << width << ", padding " << padding;
    }
  }
}

ORX_TEST_COLUMNS(Conversions, RepackInPlaceWherePixelsDoNotGrow) {
  for (const Conversion& conversion : allConversions()) {
    if (!conversion.from.isRgb() || !conversion.to.isRgb() || conversion.to.bytes > conversion.from.bytes) continue;
    Frame image(conversion.from, 45, 2, 1, 1), expected = image;
    conversion.call({45, 2, image.arguments(), expected.arguments()});
    conversion.call({45, 2, image.arguments(), image.arguments()});
    EXPECT_EQ(image.planes, expected.planes) << conversion.name;
  }
}

TEST(Conversions, LeaveSharedLumaAloneWhateverItsStrides) {
  std::array<uint8_t, 6> luma = {1, 2, 3, 4, 5, 6}, chroma = {};
  const uint8_t cb = 7, cr = 8;
  orxColorYCbCr420PlanarToYCbCr420PseudoPlanaru8(luma.data(), &cb, &cr, 2, 2, 2, 0, 0, luma.data(), chroma.data(), 4,
                                                 0);
  EXPECT_EQ(luma, (std::array<uint8_t, 6>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(chroma, (std::array<uint8_t, 6>{7, 8}));
}

TEST(Conversions, ReadTheirHelperPointerForEveryRow) {
  static int calls;
  calls = 0;
  useCpuColumn(ORX_IMPL_REFERENCE);
  const Override first(rgb888_to_bgr888_, [](const uint8_t*, uint8_t*, uint32_t) {
    rgb888_to_bgr888_ = [](const uint8_t*, uint8_t*, uint32_t) { ++calls; };
  });
  orxColorRGB888ToBGR888u8(fakePointer(), 4, 5, 0, fakePointer(), 0);
  EXPECT_EQ(calls, 4);
}

// ---- Entry points ----

Arguments fakeArguments(uint32_t width, uint32_t height) {
  const Planes planes{{fakePointer(), fakePointer(), fakePointer()}};
  return {width, height, planes, planes};
}

// Adds copies of `valid` to `spoilt`, each with one plane changed by spoil(pointer, stride, packed row length).
template <class Spoil>
void spoilEachPlane(std::vector<Arguments>& spoilt, const Conversion& conversion, const Arguments& valid, Spoil spoil) {
  for (const auto& [format, side] : {std::pair(conversion.from, &Arguments::src), {conversion.to, &Arguments::dst}}) {
    for (int i = 0; i < format.planes; ++i) {
      Arguments& arguments = spoilt.emplace_back(valid);
      spoil((arguments.*side).data[i], (arguments.*side).strides[i], format.rowBytes(i, valid.width));
    }
  }
}

// The condition that the entry's assertion line quotes; empty if it writes no such line alone.
std::string conditionOf(const Conversion& conversion) {
  const Lines log = conversion(fakeArguments(0, 0)).run(ORX_IMPL_REFERENCE).log;
  const std::string prefix = assertionLine(conversion.entry, "");
  return log.size() == 1 && log[0].starts_with(prefix) ? log[0].substr(prefix.size()) : "";
}

TEST(ConversionEntries, RefuseBadPlanesAndSizes) {
  for (const Conversion& conversion : allConversions()) {
    SCOPED_TRACE(conversion.name);
    std::vector<Arguments> refused = {fakeArguments(conversion.minWidth() - 1, 2), fakeArguments(2, 0)};
    if (conversion.from.isRgb() || conversion.to.isRgb()) refused.push_back(fakeArguments(0x80000004, 1));
    const Arguments valid = fakeArguments(7, 2);
    spoilEachPlane(refused, conversion, valid, [](uint8_t*& data, uint32_t&, uint32_t) { data = nullptr; });
    spoilEachPlane(refused, conversion, valid, [](uint8_t*&, uint32_t& stride, uint32_t row) { stride = row - 1; });
    // Every conversion writes an assertion line, the same for each bad call.
    const std::string condition = conditionOf(conversion);
    ASSERT_NE(condition, "");
    std::vector<Refusal> refusals;
    for (const Arguments& arguments : refused) refusals.push_back({conversion(arguments), condition});
    expectRefusals(refusals);
    EXPECT_TRUE(isAccepted(conversion(valid)));
  }
}

TEST(ConversionEntries, KeepAnAcceleratorOnlyForAlignedPlanes) {
  for (const Conversion& conversion : allConversions()) {
    SCOPED_TRACE(conversion.name);
    const Arguments suitable = fakeArguments(16, 2);
    std::vector<Arguments> lowered = {fakeArguments(12, 2)};
    spoilEachPlane(lowered, conversion, suitable, [](uint8_t*& data, uint32_t&, uint32_t) { data += 8; });
    spoilEachPlane(lowered, conversion, suitable, [](uint8_t*&, uint32_t& stride, uint32_t) { stride = 68; });
    std::vector<ColumnRule> rules = {{conversion(suitable), kAlways, true}};
    for (const Arguments& arguments : lowered) rules.push_back({conversion(arguments), kNever, false});
    // One test serves every DSP column and the GPU, whatever the flag holds.
    expectColumnRules(rules, kEveryDspColumn);
  }
}

// A refused call is traced first, on the column that it would have run on.
TEST(ConversionEntries, TraceTheColumnBeforeTheyRefuse) {
  for (const Conversion& conversion : allConversions()) {
    const std::string condition = conditionOf(conversion);
    const Override tracing(libLogPrint, true);
    for (const auto& [width, label] : {std::pair(16u, "CDSP"), {12u, "SIRVEK"}}) {
      EXPECT_EQ(conversion(fakeArguments(width, 0)).run(ORX_IMPL_CDSP).log,
                (Lines{traceLine(conversion.entry, label), assertionLine(conversion.entry, condition)}));
    }
  }
}

// The texts of the conversions between RGB formats and to YCbCr, by the pixel sizes and the layout.
TEST(ConversionEntries, SpellTheirConditionsFromRgb) {
  // By the bytes of a source pixel and of a destination pixel, 2 to 4.
  const char* const repackings[3][3] = {
      {"src && dst && srcWidth && srcHeight && ( srcStride == 0 || srcStride >= (srcWidth*2) ) && "
       "( dstStride == 0 || dstStride >= (srcWidth*2))",
       "src && dst && srcWidth && srcHeight && ( srcStride == 0 || srcStride >= (srcWidth*2) ) && "
       "( dstStride == 0 || dstStride >= (srcWidth*3))",
       "src && dst && srcWidth && srcHeight && ( srcStride == 0 || srcStride >= (srcWidth*2) ) && "
       "( dstStride == 0 || dstStride >= (srcWidth*4))"},
      {"src && dst && srcWidth && srcHeight && ( srcStride == 0 || srcStride >= (srcWidth*3) ) && "
       "( dstStride == 0 || dstStride >= (srcWidth*2))",
       "src && dst && srcWidth && srcHeight && ( srcStride == 0 || srcStride >= (srcWidth*3) ) && "
       "( dstStride == 0 || dstStride >= (srcWidth*3))",
       "src && dst && srcWidth && srcHeight && ( srcStride == 0 || srcStride >= (srcWidth*3) ) && "
       "( dstStride == 0 || dstStride >= (srcWidth*4))"},
      {"src && dst && srcWidth && srcHeight && ( srcStride == 0 || srcStride >= (srcWidth*4) ) && "
       "( dstStride == 0 || dstStride >= (srcWidth*2))",
       "src && dst && srcWidth && srcHeight && ( srcStride == 0 || srcStride >= (srcWidth*4) ) && "
       "( dstStride == 0 || dstStride >= (srcWidth*3))",
       "src && dst && srcWidth && srcHeight && ( srcStride == 0 || srcStride >= (srcWidth*4) ) && "
       "( dstStride == 0 || dstStride >= (srcWidth*4))"},
  };
  // By the bytes of a source pixel, for planar and pseudo-planar results with full and with halved chroma.
  const char* const planar444[3] = {
      "src && dstY && dstCb && dstCr && srcWidth && srcHeight && ( srcStride == 0 || srcStride >= (srcWidth*2) ) && "
      "( dstYStride == 0 || dstYStride >= srcWidth ) && ( dstCbStride == 0 || dstCbStride >= srcWidth ) && "
      "( dstCrStride == 0 || dstCrStride >= srcWidth )",
      "src && dstY && dstCb && dstCr && srcWidth && srcHeight && ( srcStride == 0 || srcStride >= (srcWidth*3) ) && "
      "( dstYStride == 0 || dstYStride >= srcWidth ) && ( dstCbStride == 0 || dstCbStride >= srcWidth ) && "
      "( dstCrStride == 0 || dstCrStride >= srcWidth )",
      "src && dstY && dstCb && dstCr && srcWidth && srcHeight && ( srcStride == 0 || srcStride >= (srcWidth*4) ) && "
      "( dstYStride == 0 || dstYStride >= srcWidth ) && ( dstCbStride == 0 || dstCbStride >= srcWidth ) && "
      "( dstCrStride == 0 || dstCrStride >= srcWidth )",
  };
  const char* const planarHalved[3] = {
      "src && dstY && dstCb && dstCr && srcWidth && srcHeight && ( srcStride == 0 || srcStride >= (srcWidth*2)) && "
      "( dstYStride == 0 || dstYStride >= srcWidth ) && ( dstCbStride == 0 || dstCbStride >= ((srcWidth+1)/2) ) && "
      "( dstCrStride == 0 || dstCrStride >= ((srcWidth+1)/2) )",
      "src && dstY && dstCb && dstCr && srcWidth && srcHeight && ( srcStride == 0 || srcStride >= (srcWidth*3)) && "
      "( dstYStride == 0 || dstYStride >= srcWidth ) && ( dstCbStride == 0 || dstCbStride >= ((srcWidth+1)/2) ) && "
      "( dstCrStride == 0 || dstCrStride >= ((srcWidth+1)/2) )",
      "src && dstY && dstCb && dstCr && srcWidth && srcHeight && ( srcStride == 0 || srcStride >= (srcWidth*4)) && "
      "( dstYStride == 0 || dstYStride >= srcWidth ) && ( dstCbStride == 0 || dstCbStride >= ((srcWidth+1)/2) ) && "
      "( dstCrStride == 0 || dstCrStride >= ((srcWidth+1)/2) )",
  };
  const char* const pseudoPlanar444[3] = {
      "src && dstY && dstC && srcWidth && srcHeight && ( srcStride == 0 || srcStride >= (srcWidth*2) ) && "
      "( dstYStride == 0 || dstYStride >= srcWidth ) && ( dstCStride == 0 || dstCStride >= (srcWidth*2) )",
      "src && dstY && dstC && srcWidth && srcHeight && ( srcStride == 0 || srcStride >= (srcWidth*3) ) && "
      "( dstYStride == 0 || dstYStride >= srcWidth ) && ( dstCStride == 0 || dstCStride >= (srcWidth*2) )",
      "src && dstY && dstC && srcWidth && srcHeight && ( srcStride == 0 || srcStride >= (srcWidth*4) ) && "
      "( dstYStride == 0 || dstYStride >= srcWidth ) && ( dstCStride == 0 || dstCStride >= (srcWidth*2) )",
  };
  const char* const pseudoPlanarHalved[3] = {
      "src && dstY && dstC && srcWidth && srcHeight && ( srcStride == 0 || srcStride >= (srcWidth*2)) && "
      "( dstYStride == 0 || dstYStride >= srcWidth ) && ( dstCStride == 0 || dstCStride >= srcWidth )",
      "src && dstY && dstC && srcWidth && srcHeight && ( srcStride == 0 || srcStride >= (srcWidth*3)) && "
      "( dstYStride == 0 || dstYStride >= srcWidth ) && ( dstCStride == 0 || dstCStride >= srcWidth )",
      "src && dstY && dstC && srcWidth && srcHeight && ( srcStride == 0 || srcStride >= (srcWidth*4)) && "
      "( dstYStride == 0 || dstYStride >= srcWidth ) && ( dstCStride == 0 || dstCStride >= srcWidth )",
  };
  int spelt = 0;
  for (const Conversion& conversion : allConversions()) {
    if (!conversion.from.isRgb()) continue;
    SCOPED_TRACE(conversion.name);
    const uint32_t from = conversion.from.bytes - 2;
    const Format& to = conversion.to;
    const bool halved = to.stepX != 1;
    const char* const text = to.isRgb()       ? repackings[from][to.bytes - 2]
                             : to.planes == 3 ? (halved ? planarHalved : planar444)[from]
                                              : (halved ? pseudoPlanarHalved : pseudoPlanar444)[from];
    EXPECT_EQ(conditionOf(conversion), text);
    ++spelt;
  }
  EXPECT_EQ(spelt, 15 + 18);
}

// The conversions to RGB write one text, with the chroma bounds and the pixel size of the result put in.
TEST(ConversionEntries, SpellTheirConditionsToRgb) {
  const std::string luma = "( srcYStride == 0 || srcYStride >= (srcWidth*sizeof(uint8_t)) )";
  int spelt = 0;
  for (const Conversion& conversion : allConversions()) {
    if (conversion.from.isRgb() || !conversion.to.isRgb()) continue;
    SCOPED_TRACE(conversion.name);
    const bool halved = conversion.from.stepX != 1;
    const std::string result =
        "( dstStride == 0 || dstStride >= (srcWidth*" + std::to_string(conversion.to.bytes) + "*sizeof(uint8_t)))";
    std::string text;
    if (conversion.from.planes == 3) {
      const std::string chroma = halved ? "((srcWidth+1)/2*sizeof(uint8_t))" : "(srcWidth*sizeof(uint8_t))";
      text = "srcY && srcCb && srcCr && dst && srcWidth && srcHeight && " + luma +
             " && ( srcCbStride == 0 || srcCbStride >= " + chroma +
             " ) && ( srcCrStride == 0 || srcCrStride >= " + chroma + " ) && " + result;
    } else {
      const std::string chroma = halved ? "(srcWidth*sizeof(uint8_t))" : "(srcWidth*2*sizeof(uint8_t))";
      text = "srcY && srcC && dst && srcWidth && srcHeight && " + luma +
             " && ( srcCStride == 0 || srcCStride >= " + chroma + " ) && " + result;
    }
    // Only this one of them names its least width.
    if (std::string_view(conversion.name) == "ColorYCbCr422PseudoPlanarToRGB888u8") text += " && srcWidth > 1";
    EXPECT_EQ(conditionOf(conversion), text);
    ++spelt;
  }
  EXPECT_EQ(spelt, 18);
}

// The layout conversions name their planes, then give one term to each stride, with the least row of its plane.
TEST(ConversionEntries, SpellTheirConditionsBetweenLayouts) {
  int spelt = 0;
  for (const Conversion& conversion : allConversions()) {
    if (conversion.from.isRgb() || conversion.to.isRgb()) continue;
    SCOPED_TRACE(conversion.name);
    std::string planes, strides;
    for (const auto& [side, format] : {std::pair("src", conversion.from), {"dst", conversion.to}}) {
      const bool planar = format.planes == 3, halved = format.stepX != 1;
      const std::string chroma =
          planar ? (halved ? "((srcWidth+1)/2)" : "srcWidth") : (halved ? "srcWidth" : "(srcWidth*2)");
      const std::pair<std::string, std::string> named[] = {
          {"Y", "srcWidth"}, {planar ? "Cb" : "C", chroma}, {"Cr", chroma}};
      for (int i = 0; i < format.planes; ++i) {
        const std::string name = side + named[i].first;
        planes += name + " && ";
        strides += " && ( " + name + "Stride == 0 || " + name + "Stride >= " + named[i].second + " )";
      }
    }
    EXPECT_EQ(conditionOf(conversion), planes + "srcWidth && srcHeight" + strides);
    ++spelt;
  }
  EXPECT_EQ(spelt, 30);
}

TEST(ConversionEntries, SpellTheirConditionsFromYCbCr) {
  const std::pair<std::string, std::string> cases[] = {
      {"ColorYCbCr444PlanarToRGB565u8",
       "srcY && srcCb && srcCr && dst && srcWidth && srcHeight && "
       "( srcYStride == 0 || srcYStride >= (srcWidth*sizeof(uint8_t)) ) && "
       "( srcCbStride == 0 || srcCbStride >= (srcWidth*sizeof(uint8_t)) ) && "
       "( srcCrStride == 0 || srcCrStride >= (srcWidth*sizeof(uint8_t)) ) && "
       "( dstStride == 0 || dstStride >= (srcWidth*2*sizeof(uint8_t)))"},
      {"ColorYCbCr444PseudoPlanarToRGB565u8",
       "srcY && srcC && dst && srcWidth && srcHeight && "
       "( srcYStride == 0 || srcYStride >= (srcWidth*sizeof(uint8_t)) ) && "
       "( srcCStride == 0 || srcCStride >= (srcWidth*2*sizeof(uint8_t)) ) && "
       "( dstStride == 0 || dstStride >= (srcWidth*2*sizeof(uint8_t)))"},
      {"ColorYCbCr420PlanarToRGBA8888u8",
       "srcY && srcCb && srcCr && dst && srcWidth && srcHeight && "
       "( srcYStride == 0 || srcYStride >= (srcWidth*sizeof(uint8_t)) ) && "
       "( srcCbStride == 0 || srcCbStride >= ((srcWidth+1)/2*sizeof(uint8_t)) ) && "
       "( srcCrStride == 0 || srcCrStride >= ((srcWidth+1)/2*sizeof(uint8_t)) ) && "
       "( dstStride == 0 || dstStride >= (srcWidth*4*sizeof(uint8_t)))"},
      {"ColorYCbCr422PseudoPlanarToRGB888u8",
       "srcY && srcC && dst && srcWidth && srcHeight && "
       "( srcYStride == 0 || srcYStride >= (srcWidth*sizeof(uint8_t)) ) && "
       "( srcCStride == 0 || srcCStride >= (srcWidth*sizeof(uint8_t)) ) && "
       "( dstStride == 0 || dstStride >= (srcWidth*3*sizeof(uint8_t))) && srcWidth > 1"},
      {"ColorYCbCr444PlanarToYCbCr422Planaru8",
       "srcY && srcCb && srcCr && dstY && dstCb && dstCr && srcWidth && srcHeight && "
       "( srcYStride == 0 || srcYStride >= srcWidth ) && ( srcCbStride == 0 || srcCbStride >= srcWidth ) && "
       "( srcCrStride == 0 || srcCrStride >= srcWidth ) && ( dstYStride == 0 || dstYStride >= srcWidth ) && "
       "( dstCbStride == 0 || dstCbStride >= ((srcWidth+1)/2) ) && "
       "( dstCrStride == 0 || dstCrStride >= ((srcWidth+1)/2) )"},
      {"ColorYCbCr444PseudoPlanarToYCbCr422PseudoPlanaru8",
       "srcY && srcC && dstY && dstC && srcWidth && srcHeight && ( srcYStride == 0 || srcYStride >= srcWidth ) && "
       "( srcCStride == 0 || srcCStride >= (srcWidth*2) ) && ( dstYStride == 0 || dstYStride >= srcWidth ) && "
       "( dstCStride == 0 || dstCStride >= srcWidth )"},
      {"ColorYCbCr422PlanarToYCbCr420Planaru8",  // The longest.
       "srcY && srcCb && srcCr && dstY && dstCb && dstCr && srcWidth && srcHeight && "
       "( srcYStride == 0 || srcYStride >= srcWidth ) && ( srcCbStride == 0 || srcCbStride >= ((srcWidth+1)/2) ) && "
       "( srcCrStride == 0 || srcCrStride >= ((srcWidth+1)/2) ) && ( dstYStride == 0 || dstYStride >= srcWidth ) && "
       "( dstCbStride == 0 || dstCbStride >= ((srcWidth+1)/2) ) && "
       "( dstCrStride == 0 || dstCrStride >= ((srcWidth+1)/2) )"},
  };
  for (const auto& [name, text] : cases) {
    const auto conversion = std::ranges::find(allConversions(), name, &Conversion::name);
    ASSERT_NE(conversion, allConversions().end()) << name;
    EXPECT_EQ(conditionOf(*conversion), text);
  }
}

}  // namespace
}  // namespace orx::test::colour
