#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/image.h"

namespace corvane::library {

// Resource numbers of the two toolbox pictures.
inline constexpr int kHTMLTextBoxBitmap = 30000;
inline constexpr int kVelloraBitmap = 30001;

// The toolbox picture as a 16 x 15 image (opaque).
Image toolboxPicture(int resource);

// The resource as stored: a device-independent bitmap without file header, 760 bytes: a 40-byte
// information header (16 x 15, one plane, 24 bits, no compression, image size 720) and 15 rows of
// 16 pixels bottom-up, 3 bytes per pixel in blue, green, red order.
std::vector<uint8_t> toolboxBitmap(int resource);

// The same bitmap as a .bmp file (a 14-byte file header in front), for image viewers.
std::vector<uint8_t> bitmapFile(const std::vector<uint8_t>& dib);

// Decodes a 24-bit uncompressed DIB as written above back into an image; error 380 for anything
// else.
Image decodeDib(const std::vector<uint8_t>& dib);

}  // namespace corvane::library
