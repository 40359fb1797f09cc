/*
 * Supplies 8-bit grey pictures, either drawn in memory or loaded from a file. The drawn scene uses
 * a fixed seed, so it has the same pixels in every run; the first request draws it and later ones
 * share it. A file that does not fit the accepted form, or ends early, gives an empty optional.
 */
#include "tests/support/picture.h"

#include <fstream>

#include "support/arithmetic.h"

namespace orx::test {
namespace {

Picture<uint8_t> drawScene() {
  constexpr int kWidth = 640, kHeight = 480, kShapes = 90;
  auto scene = Picture<uint8_t>::from(kWidth, kHeight, [](Index x, Index y) { return 60 + x / 8 + y / 10; });
  Random random(7);
  for (int shape = 0; shape < kShapes; ++shape) {
    const int centreX = random.between(0, kWidth), centreY = random.between(0, kHeight);
    const int radiusX = random.between(4, 50), radiusY = random.between(4, 50), level = random.between(0, 255);
    for (int dy = -radiusY; dy <= radiusY; ++dy) {
      for (int dx = -radiusX; dx <= radiusX; ++dx) {
        const double u = 1.0 * dx / radiusX, v = 1.0 * dy / radiusY;
        // Shapes 0, 3, 6 and so on are ellipses; the others fill their whole rectangle, which
        // gives the scene its corners.
        const bool inside = shape % 3 != 0 || u * u + v * v <= 1;
        if (inside && scene.view().contains(centreX + dx, centreY + dy)) {
          scene(centreX + dx, centreY + dy) = saturate<uint8_t>(level + (dx + dy) / 4);
        }
      }
    }
  }
  for (uint8_t& pixel : scene.pixels) pixel = saturate<uint8_t>(pixel + random.between(-3, 3));
  return scene;
}

}  // namespace

const Picture<uint8_t>& syntheticScene() {
  static const Picture<uint8_t> scene = drawScene();
  return scene;
}

std::optional<Picture<uint8_t>> readPgm(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const auto number = [&] {
    while ((file >> std::ws).peek() == '#') file.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    // Not a `uint8_t`, which `>>` would read as one character. A missing number leaves 0 and one
    // above 65535 fails the stream, so the check below refuses both.
    uint16_t value = 0;
    file >> value;
    return value;
  };
  std::string magic;
  file >> magic;
  const uint32_t width = number(), height = number(), largest = number();
  if (magic != "P5" || !width || !height || largest != 255) return std::nullopt;
  Picture<uint8_t> picture(width, height);
  // Skips exactly one separator byte, because the first pixels may themselves look like white
  // space.
  file.ignore().read(reinterpret_cast<char*>(picture.pixels.data()), std::ssize(picture.pixels));
  return file ? std::optional(picture) : std::nullopt;
}

}  // namespace orx::test
