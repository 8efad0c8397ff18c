#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace corvane {

// A picture as 32-bit pixels 0xAARRGGBB, rows top to bottom. Alpha 0 is transparent.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  Image() = default;
  Image(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * h, fill) {}

  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  uint32_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
  void set(int x, int y, uint32_t argb) { pixels[size_t(y) * width + x] = argb; }
  friend bool operator==(const Image&, const Image&) = default;
};

// An opaque 0xAARRGGBB pixel from a #RRGGBB value.
constexpr uint32_t opaqueRgb(uint32_t rgb) {
  return 0xFF000000u | (rgb & 0xFFFFFFu);
}

// The colour value 0x00BBGGRR (red in the low byte) of a pixel, ignoring alpha.
constexpr int32_t colorValueOfPixel(uint32_t argb) {
  return int32_t(((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16));
}

// The opaque pixel of a colour value 0x00BBGGRR.
constexpr uint32_t pixelOfColorValue(int32_t color) {
  const uint32_t c = uint32_t(color);
  return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// A mouse pointer picture with its hot spot.
struct MousePointer {
  Image image;
  int hotX = 0;
  int hotY = 0;
};

}  // namespace corvane
