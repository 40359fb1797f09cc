/*
 * Derives three answers from a conversion's list of planes: whether accelerators suit it, whether
 * its arguments are valid, and the text of the matching conditions. A plane added to the list
 * therefore enters all three, and convert uses them in that order around the call.
 */
#include "api/colour/conversion.h"

#include <algorithm>
#include <string_view>

namespace orx::colour {

bool Conversion::suitsAccelerators() const {
  const auto suits = [](const Operand& plane) { return aligned<16>(plane.data) && plane.stride % 8 == 0; };
  return width % 8 == 0 && std::ranges::all_of(planes, suits);
}

bool Conversion::isValid() const {
  const auto valid = [pixels = uint64_t{width}](const Operand& plane) {
    // The half is rounded up so that an odd last pixel has its byte: 5 pixels need 3 bytes.
    const uint64_t bytes = plane.pixelBytes == Operand::kHalf ? (pixels + 1) / 2 : pixels * plane.pixelBytes;
    return plane.data && holdsOrIsPacked(plane.stride, bytes);
  };
  return width >= minWidth && height != 0 && std::ranges::all_of(planes, valid);
}

Conversion::Text Conversion::conditions() const {
  // Indexed by pixelBytes, so the order matters: kHalf is 0 and picks the first entry.
  constexpr const char* kRowLengths[] = {"(srcWidth+1)/2", "srcWidth", "srcWidth*2", "srcWidth*3", "srcWidth*4"};
  Text text{};
  size_t length = 0;
  const auto append = [&](std::initializer_list<std::string_view> pieces) {
    // A piece that does not fit is cut short. One byte is kept back, and as text starts out
    // zeroed, it ends the string.
    for (const std::string_view piece : pieces) length += piece.copy(&text[length], text.size() - 1 - length);
  };
  for (const Operand& plane : planes) append({plane.name, " && "});
  append({"srcWidth && srcHeight"});
  for (const Operand& plane : planes) {
    append({" && ( ", plane.name, "Stride == 0 || ", plane.name, "Stride >= "});
    append({plane.spelling.before, kRowLengths[plane.pixelBytes], plane.spelling.after, ")"});
  }
  append({textSuffix});
  return text;
}

}  // namespace orx::colour
