/*
 * Converts between an Image and the bytes of a 24-bit bitmap, and wraps such bytes as a file.
 * encodeDib writes the header fields in a fixed order, then the pixel rows; decodeDib reads the
 * same offsets back and checks them before it touches pixel data. Both take the row length from
 * rowBytes, so the padding agrees in the two directions. bitmapFile copies its input behind a file
 * header without checking it.
 */
#include "pictures/dib.h"

#include "core/error.h"

namespace corvane::pictures {
namespace {

constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kFileHeaderBytes = 14;
// At this limit the pixel data takes 49152 * 16384 = 805306368 bytes, which still fits the 32-bit
// size fields.
constexpr int32_t kMaxSide = 16384;

// Rounds up to a multiple of four: a width of 5 needs 15 bytes and gets 16, a width of 16 needs 48
// and stays at 48.
size_t rowBytes(int width) {
  return (size_t(width) * 3 + 3) & ~size_t(3);
}

void put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v & 0xFF));
  out.push_back(uint8_t(v >> 8));
}

// Lowest byte first, whatever the byte order of the machine; read32 is the inverse.
void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// Does no bounds check: the caller must make sure that at + 3 lies inside the data.
uint32_t read32(const std::vector<uint8_t>& in, size_t at) {
  return uint32_t(in[at]) | uint32_t(in[at + 1]) << 8 | uint32_t(in[at + 2]) << 16 |
         uint32_t(in[at + 3]) << 24;
}

}  // namespace

std::vector<uint8_t> encodeDib(const Image& image) {
  if (image.width <= 0 || image.height <= 0 || image.width > kMaxSide || image.height > kMaxSide)
    throw Error(err::kInvalidPropertyValue, "no bitmap of an image of " +
                                                std::to_string(image.width) + " x " +
                                                std::to_string(image.height) + " pixels");
  const size_t row = rowBytes(image.width);
  const uint32_t imageBytes = uint32_t(row * size_t(image.height));
  std::vector<uint8_t> out;
  out.reserve(kInfoHeaderBytes + imageBytes);
  put32(out, kInfoHeaderBytes);
  put32(out, uint32_t(image.width));
  put32(out, uint32_t(image.height));  // positive: rows bottom-up
  put16(out, 1);                       // planes
  put16(out, 24);                      // bits per pixel
  put32(out, 0);                       // no compression
  put32(out, imageBytes);
  put32(out, 0);  // horizontal resolution
  put32(out, 0);  // vertical resolution
  put32(out, 0);  // colours used: no colour table
  put32(out, 0);  // important colours
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      const uint32_t p = image.at(x, y);
      out.push_back(uint8_t(p & 0xFF));
      out.push_back(uint8_t((p >> 8) & 0xFF));
      out.push_back(uint8_t((p >> 16) & 0xFF));
    }
    // Appends the 0 to 3 zero bytes that bring this row to its full length.
    out.resize(out.size() + row - size_t(image.width) * 3, 0);
  }
  return out;
}

std::vector<uint8_t> bitmapFile(const std::vector<uint8_t>& dib) {
  std::vector<uint8_t> out{'B', 'M'};
  put32(out, uint32_t(kFileHeaderBytes + dib.size()));
  put32(out, 0);  // reserved
  // Offset of the pixels from the start of the file, 14 + 40 = 54; it holds only for a bitmap with
  // no colour table.
  put32(out, kFileHeaderBytes + kInfoHeaderBytes);
  out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

Image decodeDib(const std::vector<uint8_t>& dib) {
  // The length test must come first, since it keeps every header read below within the data.
  if (dib.size() < kInfoHeaderBytes || read32(dib, 0) != kInfoHeaderBytes)
    throw Error(err::kInvalidPropertyValue, "not a device-independent bitmap");
  const int32_t width = int32_t(read32(dib, 4));
  // Read as signed, so a top-down bitmap, which stores a negative height, is refused by the range
  // check below.
  const int32_t height = int32_t(read32(dib, 8));
  const uint16_t bits = uint16_t(dib[14] | dib[15] << 8);
  if (width <= 0 || width > kMaxSide || height <= 0 || height > kMaxSide)
    throw Error(err::kInvalidPropertyValue, "bitmap size " + std::to_string(width) + " x " +
                                                std::to_string(height) + " not supported");
  if (bits != 24 || read32(dib, 16) != 0)
    throw Error(err::kInvalidPropertyValue, "only 24-bit uncompressed bitmaps are supported");
  const size_t row = rowBytes(width);
  // Checked after the sides are known to be in range, so the product cannot overflow. Extra bytes
  // after the last row are accepted and ignored.
  if (dib.size() < kInfoHeaderBytes + row * size_t(height))
    throw Error(err::kInvalidPropertyValue, "bitmap data is truncated");
  Image image(width, height);
  for (int32_t r = 0; r < height; ++r) {
    const size_t base = kInfoHeaderBytes + row * size_t(r);
    for (int32_t x = 0; x < width; ++x) {
      const size_t at = base + size_t(x) * 3;
      // The first stored row is the bottom one: with a height of 15, r = 0 goes to y = 14.
      image.set(x, height - 1 - r,
                opaqueRgb(uint32_t(dib[at + 2]) << 16 | uint32_t(dib[at + 1]) << 8 | dib[at]));
    }
  }
  return image;
}

}  // namespace corvane::pictures
