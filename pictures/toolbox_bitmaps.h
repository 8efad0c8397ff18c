#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/image.h"
#include "pictures/dib.h"

namespace corvane::pictures {

// Resource numbers of the two toolbox pictures.
inline constexpr int kHTMLTextBoxBitmap = 30000;
inline constexpr int kVelloraBitmap = 30001;

// The toolbox picture as a 16 x 15 image (opaque); error 5 for another resource number.
Image toolboxPicture(int resource);

// The resource as stored: a device-independent bitmap without file header, 760 bytes: a 40-byte
// information header (16 x 15, one plane, 24 bits, no compression, image size 720) and 15 rows of
// 16 pixels bottom-up, 3 bytes per pixel in blue, green, red order.
std::vector<uint8_t> toolboxBitmap(int resource);

// The picture as a 16 x 16 image, its bottom row repeated: how the about page shows it.
Image toolboxPicture16(int resource);

}  // namespace corvane::pictures
