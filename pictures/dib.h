#pragma once

#include <cstdint>
#include <vector>

#include "host/image.h"

namespace corvane::pictures {

// Device-independent bitmaps: the 24-bit uncompressed form the toolbox pictures are stored in
// and the .bmp file that wraps one for image viewers.

// An image as a DIB without file header: a 40-byte information header (one plane, 24 bits, no
// compression, resolution 0, no colour table) and the rows bottom-up, 3 bytes per pixel in blue,
// green, red order, each row padded to a multiple of four bytes. Alpha is dropped.
std::vector<uint8_t> encodeDib(const Image& image);

// The same bitmap as a .bmp file (a 14-byte file header in front).
std::vector<uint8_t> bitmapFile(const std::vector<uint8_t>& dib);

// Decodes a 24-bit uncompressed bottom-up DIB as written above back into an opaque image;
// error 380 naming what is wrong for anything else (other depths, compression, truncation).
Image decodeDib(const std::vector<uint8_t>& dib);

}  // namespace corvane::pictures
