#pragma once

// The markup of one paragraph of the standards HTML (see writeHtml5): its block, which carries
// the face, size and colour most of its runs share, and one element per run naming what
// differs from it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/html5_writer.h"

namespace corvane::html5 {

// A size in points as the shortest decimal that reads back as the same float, then "pt".
void appendPoints(std::string& out, float points);
// A colour value 0x00BBGGRR as #rgb when each channel's two digits are equal, else #rrggbb.
void appendColor(std::string& out, int32_t color);

// The face, size and colour that an element's text inherits: the outer <div>'s, or a
// paragraph's own where its runs mostly share others.
struct FontContext {
  std::string_view face;
  float size = 0;
  int32_t color = 0;
};

// The CSS text of the faces and sizes written last: a paragraph's runs mostly take a few of
// them in turn.
class CssCache {
 public:
  const std::string& face(std::string_view name) {
    for (Entry<std::string>& entry : faces_)
      if (entry.used && entry.value == name) return entry.css;
    Entry<std::string>& entry = faces_[nextFace_++ % kEntries];
    entry.value.assign(name);
    entry.css.clear();
    appendCssString(entry.css, name);
    entry.used = true;
    return entry.css;
  }
  const std::string& size(float points) {
    for (Entry<float>& entry : sizes_)
      if (entry.used && entry.value == points) return entry.css;
    Entry<float>& entry = sizes_[nextSize_++ % kEntries];
    entry.value = points;
    entry.css.clear();
    appendPoints(entry.css, points);
    entry.used = true;
    return entry.css;
  }

 private:
  static constexpr size_t kEntries = 8;
  template <typename Value>
  struct Entry {
    Value value{};
    std::string css;
    bool used = false;
  };
  std::array<Entry<std::string>, kEntries> faces_;
  std::array<Entry<float>, kEntries> sizes_;
  size_t nextFace_ = 0;
  size_t nextSize_ = 0;
};

// A paragraph's block (a <p>, or an <li> for a bullet) up to its content, with the face, size
// and colour that most runs of `paragraph` (its first piece) share where they differ from
// `base`; the context its runs are written in.
FontContext appendBlockStart(std::string& out, const Html5ParagraphView& paragraph,
                             const FontContext& base, CssCache& css);
// Runs of the paragraph, one element each, naming what differs from the context.
void appendRuns(std::string& out, std::span<const Html5RunView> runs, const FontContext& context,
                CssCache& css);
// The end of the block: a line break in `emptyFormat` first for a paragraph without text.
void appendBlockEnd(std::string& out, const Html5Format* emptyFormat, bool bullet,
                    const FontContext& context, CssCache& css);

}  // namespace corvane::html5
