// The frame of the conversions whose strides may be 0. They differ only in their planes, from which one rule gives the
// accelerators' conditions, the argument check and the text of its assertion line.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "cpu/colour/ycbcr.h"
#include "dispatch/call.h"

namespace orx::colour {

// How the assertion line writes the length of a row. The blanks are part of the interface.
struct Spelling {
  const char *before, *after;
};
inline constexpr Spelling kBare{"", " "}, kBracketed{"(", ") "}, kTight{"(", ")"};
inline constexpr Spelling kSized{"(", "*sizeof(uint8_t)) "}, kSizedTight{"(", "*sizeof(uint8_t))"};

// One plane of a call.
struct Operand {
  static constexpr int kHalf = 0;  // A byte for every two pixels.

  const char* name;
  const void* data;
  uint32_t stride;
  int pixelBytes = 1;  // 1 to 4, or kHalf.
  Spelling spelling = pixelBytes == 1 ? kBare : kBracketed;
};

// The pixelBytes of a chroma plane.
template <class Layout>
inline constexpr int kChromaBytes = (Layout::kPlanar ? 1 : 2) / Layout::kStepX;

struct Conversion {
  uint32_t width, height;
  std::initializer_list<Operand> planes;
  uint32_t minWidth = 1;
  const char* textSuffix = "";

  bool suitsAccelerators() const;
  bool isValid() const;

  using Text = std::array<char, 512>;
  Text conditions() const;
};

template <class Slot, class... Arguments>
void convert(const char* entry, const Conversion& conversion, Arguments... arguments) {
  Call<Slot> call(entry);
  call.acceleratorNeeds(conversion.suitsAccelerators());
  call.trace();
  ORX_REQUIRE_AS(conversion.conditions().data(), conversion.isValid());
  call(arguments...);
}

// Whether `stride` holds a row of that many bytes; a stride of 0 holds any that fits 32 bits.
constexpr bool holdsOrIsPacked(uint32_t stride, uint64_t bytes) { return bytes <= (stride ? stride : UINT32_MAX); }

}  // namespace orx::colour
