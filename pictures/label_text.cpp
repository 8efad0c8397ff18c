/*
 * Lays out and rasterises label text with FreeType, using Fontconfig to pick the font file.
 * drawLabelText takes a face from the shared FontCache, sets its size, has wrapLines split the
 * text by measured widths, and then blends each glyph into the canvas through drawGlyph. The
 * cached faces carry state that changes with each size and glyph, so the whole drawing runs under
 * the cache's mutex. A build without the font engine gets two stubs that return false.
 */
#include "pictures/label_text.h"

#if CORVANE_HAVE_FREETYPE

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

#include "core/utf8.h"

namespace corvane::pictures {
namespace {

// One FreeType library and the faces opened so far, for the life of the program: the about
// page is drawn with a handful of faces, and opening a face reads its file.
class FontCache {
 public:
  // The cache is built on the first call; the language makes that initialisation safe when several
  // threads arrive at once.
  static FontCache& instance() {
    static FontCache cache;
    return cache;
  }

  // The face the font configuration picks for the name, weight and slant (a metric-compatible
  // substitute where the name is not installed), or null when there is no font at all.
  FT_Face face(const LabelFont& font) {
    // The pixel size is not part of the key, so one face serves all sizes and must be given its
    // size before each use.
    const auto key = std::make_tuple(font.name, font.bold, font.italic);
    const auto found = faces_.find(key);
    if (found != faces_.end()) return found->second;
    FT_Face opened = open(font);
    // A null result is stored too, so a font that could not be opened is not searched for again.
    faces_.emplace(key, opened);
    return opened;
  }

  // The caller locks this, not face(): the lock has to last as long as the returned face is in
  // use, because its size and glyph slot are shared.
  std::mutex& mutex() { return mutex_; }
  bool ready() const { return library_ != nullptr; }

 private:
  FontCache() : configured_(FcInit() == FcTrue) {
    if (!configured_ || FT_Init_FreeType(&library_) != 0) library_ = nullptr;
  }
  // Faces go before the library, which would otherwise free them itself and leave the pointers
  // here dangling. FcFini runs only if FcInit succeeded.
  ~FontCache() {
    for (auto& [key, face] : faces_)
      if (face) FT_Done_Face(face);
    if (library_) FT_Done_FreeType(library_);
    if (configured_) FcFini();
  }

  FT_Face open(const LabelFont& font) {
    if (!library_) return nullptr;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(font.name.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, font.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Fontconfig expects both substitutions before a match: the first applies the configured rules
    // such as family aliases, the second fills in what the pattern leaves unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    FT_Face face = nullptr;
    // Points into match, which owns the string, so match may be destroyed only after FT_New_Face
    // has used the path.
    FcChar8* file = nullptr;
    // Selects a face within a font file that holds several; it stays 0 if the match names none.
    int index = 0;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      if (FT_New_Face(library_, reinterpret_cast<const char*>(file), index, &face) != 0)
        face = nullptr;
    }
    if (match) FcPatternDestroy(match);
    return face;
  }

  bool configured_ = false;
  FT_Library library_ = nullptr;
  std::map<std::tuple<std::string, bool, bool>, FT_Face> faces_;
  std::mutex mutex_;
};

// Advances are in 64ths of a pixel and are rounded to the nearest: 416 (6.5 pixels) gives 448 >> 6
// = 7. drawLabelText rounds the same way, so measured and drawn widths agree.
int advanceOf(FT_Face face, char32_t c) {
  if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) != 0) return 0;
  return static_cast<int>((face->glyph->advance.x + 32) >> 6);
}

// The lines of the text: words kept whole and moved to the next line when they pass the right
// edge, explicit line ends kept; a word longer than the line stands alone and is cut.
std::vector<std::u32string> wrapLines(FT_Face face, const std::u32string& text, int width) {
  // Starts with one line, so empty text yields a single empty line and lines.back() is valid.
  std::vector<std::u32string> lines(1);
  int lineWidth = 0;
  size_t at = 0;
  while (at < text.size()) {
    if (text[at] == U'\n') {
      lines.emplace_back();
      lineWidth = 0;
      ++at;
      continue;
    }
    size_t end = at;
    while (end < text.size() && text[end] != U' ' && text[end] != U'\n') ++end;
    while (end < text.size() && text[end] == U' ') ++end;  // a word with its trailing spaces
    std::u32string word = text.substr(at, end - at);
    // wordWidth includes trailing spaces, inkWidth stops at the last visible character. With 20
    // pixels used of 50, a word of 30 plus a 4 pixel space still fits, since only the ink is
    // tested.
    int wordWidth = 0, inkWidth = 0;
    for (char32_t c : word) {
      wordWidth += advanceOf(face, c);
      if (c != U' ') inkWidth = wordWidth;
    }
    // The lineWidth > 0 test keeps an overlong word from leaving an empty line above it.
    if (lineWidth > 0 && lineWidth + inkWidth > width) {
      lines.emplace_back();
      lineWidth = 0;
    }
    lines.back() += word;
    lineWidth += wordWidth;
    at = end;
  }
  return lines;
}

// Mixes one colour channel: coverage 0 keeps from, 255 gives to, and adding 127 rounds the
// division. From 255 to 0 at coverage 128 gives 32512 / 255 = 127.
uint8_t blend(uint32_t from, uint32_t to, int shift, unsigned coverage) {
  const unsigned a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
  return static_cast<uint8_t>((a * (255 - coverage) + b * coverage + 127) / 255);
}

void drawGlyph(Image& canvas, const PixelBox& box, const FT_GlyphSlot glyph, int penX, int baseline,
               uint32_t rgb) {
  const FT_Bitmap& bitmap = glyph->bitmap;
  // bitmap_top counts upwards from the baseline while canvas rows count downwards: baseline 20 and
  // bitmap_top 9 put the first row at 11.
  const int left = penX + glyph->bitmap_left, top = baseline - glyph->bitmap_top;
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const int y = top + static_cast<int>(row);
    if (y < box.top || y >= box.bottom) continue;
    for (unsigned column = 0; column < bitmap.width; ++column) {
      const int x = left + static_cast<int>(column);
      if (x < box.left || x >= box.right || !canvas.contains(x, y)) continue;
      // Rows are pitch bytes apart, which can be more than the width.
      const unsigned coverage = bitmap.buffer[row * bitmap.pitch + column];
      if (coverage == 0) continue;
      const uint32_t under = canvas.at(x, y);
      canvas.set(x, y,
                 opaqueRgb((uint32_t(blend(under, rgb, 16, coverage)) << 16) |
                           (uint32_t(blend(under, rgb, 8, coverage)) << 8) |
                           blend(under, rgb, 0, coverage)));
    }
  }
}

}  // namespace

// True means only that the libraries started; drawLabelText can still return false if no face
// opens for a font.
bool fontEngineAvailable() {
  return FontCache::instance().ready();
}

bool drawLabelText(Image& canvas, const PixelBox& box, const std::string& utf8,
                   const LabelFont& font, uint32_t rgb) {
  FontCache& cache = FontCache::instance();
  std::lock_guard<std::mutex> lock(cache.mutex());
  FT_Face face = cache.face(font);
  if (!face || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(font.pixelSize)) != 0) return false;
  const int ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
  // FreeType gives the descender as a negative number. It is negated and rounded up to whole
  // pixels, so -200 (3.125 pixels) becomes 4.
  const int descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
  const auto lines = wrapLines(face, utf8::decode(utf8), box.right - box.left);
  int baseline = box.top + ascent;
  for (const auto& line : lines) {
    // Stops at the first line whose top is at or below the box; a line that is partly inside is
    // still drawn and cut by drawGlyph.
    if (baseline - ascent >= box.bottom) break;
    int penX = box.left;
    for (char32_t c : line) {
      if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
      // Must run before the next FT_Load_Char, which overwrites the face's single glyph slot.
      drawGlyph(canvas, box, face->glyph, penX, baseline, rgb);
      penX += static_cast<int>((face->glyph->advance.x + 32) >> 6);
      if (penX >= box.right) break;
    }
    baseline += ascent + descent;
  }
  return true;
}

}  // namespace corvane::pictures

#else  // no font engine in this build

namespace corvane::pictures {

bool fontEngineAvailable() {
  return false;
}

// Returning false sends the caller to its own fallback drawing.
bool drawLabelText(Image&, const PixelBox&, const std::string&, const LabelFont&, uint32_t) {
  return false;
}

}  // namespace corvane::pictures

#endif
