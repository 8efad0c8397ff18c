// The markup of one paragraph of the standards HTML: its block with the face, size and colour
// most of its runs share, and one element per run naming what differs.
#include "core/html5_writer_blocks.h"

#include <algorithm>
#include <charconv>

namespace corvane::html5 {
namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

}  // namespace

void appendPoints(std::string& out, float points) {
  char buffer[48];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, points, std::chars_format::fixed);
  out.append(buffer, result.ptr);
  out += "pt";
}

void appendColor(std::string& out, int32_t color) {
  const auto value = static_cast<uint32_t>(color) & 0xFFFFFF;
  const uint32_t channels[3] = {value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF};
  const bool doubled = channels[0] % 17 == 0 && channels[1] % 17 == 0 && channels[2] % 17 == 0;
  char text[7] = {'#'};
  if (doubled) {
    for (size_t i = 0; i < 3; ++i) text[1 + i] = kHexDigits[channels[i] & 0xF];
    out.append(text, 4);
    return;
  }
  for (size_t i = 0; i < 3; ++i) {
    text[1 + 2 * i] = kHexDigits[channels[i] >> 4];
    text[2 + 2 * i] = kHexDigits[channels[i] & 0xF];
  }
  out.append(text, sizeof text);
}

namespace {

// Appends CSS declarations, each written with the ';' that goes before it, which the first
// one of a style attribute leaves out.
class Declarations {
 public:
  Declarations(std::string& out, bool first) : out_(out), first_(first) {}
  // `declaration` starts with ';' and holds the property and its colon, and may hold the value.
  std::string& operator()(std::string_view declaration) {
    out_ += first_ ? declaration.substr(1) : declaration;
    first_ = false;
    return out_;
  }

 private:
  std::string& out_;
  bool first_;
};

// The face, size and colour of `format` where they differ from the context: a new face and size
// together as the shorter font shorthand (with the style and weight of `switches` when given;
// it sets the others to their initial values, which the context has too). True when the
// shorthand took the style and weight.
bool appendFontDeclarations(Declarations& declaration, std::string_view face, float size,
                            int32_t color, const Html5Format* switches, const FontContext& context,
                            CssCache& css) {
  const bool newFace = face != context.face;
  const bool newSize = size != context.size;
  bool tookSwitches = false;
  if (newFace && newSize) {
    const bool italic = switches && switches->italic;
    const bool bold = switches && switches->bold;
    std::string& out = declaration(italic && bold ? ";font:italic bold "
                                   : italic       ? ";font:italic "
                                   : bold         ? ";font:bold "
                                                  : ";font:");
    out += css.size(size);
    out += ' ';
    out += css.face(face);
    tookSwitches = true;
  } else if (newFace) {
    declaration(";font-family:") += css.face(face);
  } else if (newSize) {
    declaration(";font-size:") += css.size(size);
  }
  if (color != context.color) appendColor(declaration(";color:"), color);
  return tookSwitches;
}

// The element a run that needs one takes: that of its first switch (bold, italic, underline,
// strike-through), which shows that switch itself, else a <span>.
struct RunElement {
  char name;  // 'b', 'i', 'u', 's', or 0 for a <span>
  std::string_view open;
  std::string_view openWithStyle;
  std::string_view close;
};
constexpr RunElement kBold{'b', "<b>", "<b style=\"", "</b>"};
constexpr RunElement kItalic{'i', "<i>", "<i style=\"", "</i>"};
constexpr RunElement kUnderline{'u', "<u>", "<u style=\"", "</u>"};
constexpr RunElement kStrike{'s', "<s>", "<s style=\"", "</s>"};
constexpr RunElement kSpan{0, "<span>", "<span style=\"", "</span>"};

const RunElement& runElement(const Html5Format& format) {
  return format.bold         ? kBold
         : format.italic     ? kItalic
         : format.underline  ? kUnderline
         : format.strikeThru ? kStrike
                             : kSpan;
}

// The declarations of the properties in which a run's format differs from its context and
// that its element does not show.
void appendFormatStyle(std::string& out, const Html5Format& format, const RunElement& element,
                       const FontContext& context, CssCache& css) {
  Declarations declaration(out, true);
  const bool tookSwitches = appendFontDeclarations(declaration, format.fontName, format.size,
                                                   format.color, &format, context, css);
  if (!tookSwitches && format.bold && element.name != 'b') declaration(";font-weight:bold");
  if (!tookSwitches && format.italic && element.name != 'i') declaration(";font-style:italic");
  // A decoration the element draws alone needs no declaration; one beside the other is
  // declared whole, since the declaration takes the element's place.
  if (format.underline && format.strikeThru) {
    declaration(";text-decoration:underline line-through");
  } else if (format.underline && element.name != 'u') {
    declaration(";text-decoration:underline");
  } else if (format.strikeThru && element.name != 's') {
    declaration(";text-decoration:line-through");
  }
}

// One run as one element: none for the context's format, <b>, <i>, <u> or <s> alone when a run
// differs from it in that switch alone, else the element of its first switch (or a <span>)
// whose style names every other difference. `markup` is appended as it is (an empty
// paragraph's <br>), `text` as character data.
void appendRun(std::string& out, const Html5Format& format, const FontContext& context,
               CssCache& css, std::string_view text, std::string_view markup = {}) {
  const bool sameFont = format.size == context.size && format.color == context.color &&
                        format.fontName == context.face;
  const int switches =
      int{format.bold} + int{format.italic} + int{format.underline} + int{format.strikeThru};
  if (sameFont && switches == 0) {
    appendHtml5Text(out, text);
    if (!markup.empty()) out += markup;
    return;
  }
  const RunElement& element = runElement(format);
  if (sameFont && switches == 1) {
    out += element.open;
  } else {
    out += element.openWithStyle;
    appendFormatStyle(out, format, element, context, css);
    out += "\">";
  }
  appendHtml5Text(out, text);
  if (!markup.empty()) out += markup;
  out += element.close;
}

// The values of one property among a paragraph's runs, each with the number of runs that have
// it. The first eight distinct values met are counted: a paragraph seldom has more, and a value
// left out is still written on each run that has it.
template <typename Value>
class RunTally {
 public:
  void add(const Value& value) {
    for (size_t i = 0; i < size_; ++i) {
      if (values_[i] == value) {
        ++counts_[i];
        return;
      }
    }
    if (size_ == kValues) return;
    values_[size_] = value;
    counts_[size_++] = 1;
  }
  // The value the paragraph's block sets: the one most runs have (the first met of a tie), when
  // that saves declarations (it has at least two runs more than the inherited value, whose runs
  // then name it) or when every run has it (no run needs an element for it); else the inherited
  // one.
  Value chosen(const Value& inherited, size_t runs) const {
    size_t inheritedCount = 0;
    size_t best = 0;
    for (size_t i = 0; i < size_; ++i) {
      if (values_[i] == inherited) inheritedCount = counts_[i];
      if (counts_[i] > counts_[best]) best = i;
    }
    if (size_ == 0 || values_[best] == inherited) return inherited;
    const bool saves = counts_[best] >= inheritedCount + 2 || counts_[best] == runs;
    return saves ? values_[best] : inherited;
  }

 private:
  static constexpr size_t kValues = 8;
  std::array<Value, kValues> values_{};
  std::array<size_t, kValues> counts_{};
  size_t size_ = 0;
};

// The face, size and colour a paragraph's block sets, from those of its runs (counted in runs,
// since each run that differs costs a declaration); an empty paragraph's are those of its line.
FontContext paragraphContext(const Html5ParagraphView& paragraph, const FontContext& base) {
  RunTally<std::string_view> faces;
  RunTally<float> sizes;
  RunTally<int32_t> colors;
  const auto add = [&](const Html5Format& format) {
    faces.add(format.fontName);
    sizes.add(format.size);
    colors.add(format.color);
  };
  for (const Html5RunView& run : paragraph.runs) add(*run.format);
  if (paragraph.runs.empty()) add(*paragraph.endFormat);
  const size_t runs = std::max<size_t>(paragraph.runs.size(), 1);
  return FontContext{faces.chosen(base.face, runs), sizes.chosen(base.size, runs),
                     colors.chosen(base.color, runs)};
}

}  // namespace

FontContext appendBlockStart(std::string& out, const Html5ParagraphView& paragraph,
                             const FontContext& base, CssCache& css) {
  out += paragraph.bullet ? "<li style=\"white-space:pre-wrap"
                          : "<p style=\"margin:0;white-space:pre-wrap";
  if (paragraph.alignment == 2) out += ";text-align:center";
  if (paragraph.alignment == 1) out += ";text-align:right";
  // The bullet of a centred or right-aligned item goes with its text, as the editor draws it.
  if (paragraph.bullet && paragraph.alignment != 0) out += ";list-style-position:inside";
  const FontContext own = paragraphContext(paragraph, base);
  Declarations declaration(out, false);
  appendFontDeclarations(declaration, own.face, own.size, own.color, nullptr, base, css);
  out += "\">";
  return own;
}

void appendRuns(std::string& out, std::span<const Html5RunView> runs, const FontContext& context,
                CssCache& css) {
  for (const Html5RunView& run : runs) appendRun(out, *run.format, context, css, run.text);
}

void appendBlockEnd(std::string& out, const Html5Format* emptyFormat, bool bullet,
                    const FontContext& context, CssCache& css) {
  // An empty block has no height: the line break gives it its line, in its own format.
  if (emptyFormat) appendRun(out, *emptyFormat, context, css, {}, "<br>");
  out += bullet ? "</li>\n" : "</p>\n";
}

}  // namespace corvane::html5
