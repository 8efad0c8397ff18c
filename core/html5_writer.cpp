// The standards HTML writer: a document of paragraphs and runs to a page or a fragment.
#include "core/html5_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/utf8.h"

namespace corvane {
namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr size_t kTitleLength = 80;  // code points of the first line kept for the title
// Bytes of text the base format is chosen from.
constexpr size_t kBaseSample = 4096;

// The most common face, size and colour, counted in bytes of text (the first met wins a tie,
// so the choice does not depend on the maps' order): the outer <div> sets them once and only
// the runs that differ name their own.
Html5Format chooseBase(const std::vector<Html5Paragraph>& paragraphs) {
  struct Count {
    size_t characters = 0;
    size_t first = 0;
  };
  std::unordered_map<std::string_view, Count> faces;
  std::unordered_map<float, Count> sizes;
  std::unordered_map<int32_t, Count> colors;
  size_t runs = 0;
  for (const Html5Paragraph& paragraph : paragraphs) runs += paragraph.runs.size();
  colors.reserve(runs + 1);
  size_t order = 0;
  const auto add = [&order](Count& count, size_t characters) {
    if (count.characters == 0) count.first = order++;
    count.characters += characters;
  };
  // Neighbouring runs mostly share a face or a size: the count of the run before is reused.
  const std::string* lastFace = nullptr;
  Count* faceCount = nullptr;
  float lastSize = -1;
  Count* sizeCount = nullptr;
  for (const Html5Paragraph& paragraph : paragraphs) {
    for (const Html5Run& run : paragraph.runs) {
      const size_t characters = run.text.size();  // bytes weigh alike for every format
      if (!lastFace || run.format.fontName != *lastFace) {
        faceCount = &faces[run.format.fontName];
        lastFace = &run.format.fontName;
      }
      add(*faceCount, characters);
      if (!sizeCount || run.format.size != lastSize) {
        sizeCount = &sizes[run.format.size];
        lastSize = run.format.size;
      }
      add(*sizeCount, characters);
      add(colors[run.format.color], characters);
    }
    if (paragraph.runs.empty()) {  // an empty paragraph shows its line's height in its format
      add(faces[paragraph.endFormat.fontName], 1);
      add(sizes[paragraph.endFormat.size], 1);
      add(colors[paragraph.endFormat.color], 1);
    }
  }
  const auto most = [](const auto& counts, auto fallback) {
    auto best = fallback;
    const Count* bestCount = nullptr;
    for (const auto& [value, count] : counts) {
      if (!bestCount || count.characters > bestCount->characters ||
          (count.characters == bestCount->characters && count.first < bestCount->first)) {
        best = value;
        bestCount = &count;
      }
    }
    return best;
  };
  const Html5Paragraph& first = paragraphs.front();
  Html5Format base;
  base.fontName = std::string(most(faces, std::string_view(first.endFormat.fontName)));
  base.size = most(sizes, first.endFormat.size);
  base.color = most(colors, first.endFormat.color);
  return base;
}

// A size in points as the shortest decimal that reads back as the same float.
void appendPoints(std::string& out, float points) {
  char buffer[48];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, points, std::chars_format::fixed);
  out.append(buffer, result.ptr);
  out += "pt";
}

// A colour value 0x00BBGGRR as #rgb when each channel's two digits are equal, else #rrggbb.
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

void appendParagraph(std::string& out, const Html5ParagraphView& paragraph, const FontContext& base,
                     CssCache& css) {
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
  if (paragraph.runs.empty()) {
    // An empty block has no height: the line break gives it its line, in its own format.
    appendRun(out, *paragraph.endFormat, own, css, {}, "<br>");
  }
  for (const Html5RunView& run : paragraph.runs) appendRun(out, *run.format, own, css, run.text);
  out += paragraph.bullet ? "</li>\n" : "</p>\n";
}

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// A paragraph's text with its spaces and tabs collapsed, cut to kTitleLength code points; empty
// when it has none.
std::string titleOf(const Html5ParagraphView& paragraph) {
  std::string title;
  size_t codePoints = 0;
  bool blank = false;
  for (const Html5RunView& run : paragraph.runs) {
    const std::string_view text = run.text;
    for (size_t i = 0; i < text.size() && codePoints < kTitleLength;) {
      if (isBlank(text[i])) {
        blank = !title.empty();
        ++i;
        continue;
      }
      if (blank) {
        title += ' ';
        ++codePoints;
        blank = false;
      }
      utf8::append(title, utf8::next(text, i));
      ++codePoints;
    }
  }
  return title;
}

size_t textLength(const Html5ParagraphView& paragraph) {
  size_t bytes = 1;  // the line end
  for (const Html5RunView& run : paragraph.runs) bytes += run.text.size();
  return bytes;
}

// The paragraph's runs as views, into `views`.
Html5ParagraphView viewOf(const Html5Paragraph& paragraph, std::vector<Html5RunView>& views) {
  views.clear();
  for (const Html5Run& run : paragraph.runs) views.push_back(Html5RunView{&run.format, run.text});
  return Html5ParagraphView{paragraph.alignment, paragraph.bullet, views, &paragraph.endFormat};
}

}  // namespace

// The bytes that may need a reference: &, <, >, the control characters and the lead byte of
// the no-break space.
constexpr std::array<bool, 256> kMayNeedReference = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 0x20; ++c) table[static_cast<size_t>(c)] = c != '\t';
  table['&'] = table['<'] = table['>'] = table[0x7F] = table[0xC2] = true;
  return table;
}();

void appendHtml5Text(std::string& out, std::string_view text) {
  size_t plain = 0;  // start of the stretch that goes as it is
  const auto flush = [&](size_t end) { out.append(text.data() + plain, end - plain); };
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!kMayNeedReference[c]) continue;
    std::string_view reference;
    char numeric[16];
    if (c == '&') {
      reference = "&amp;";
    } else if (c == '<') {
      reference = "&lt;";
    } else if (c == '>') {
      reference = "&gt;";
    } else if (c == 0xC2 && i + 1 < text.size() &&
               static_cast<unsigned char>(text[i + 1]) == 0xA0) {
      flush(i);
      out += "&nbsp;";
      plain = ++i + 1;
      continue;
    } else if (c == 0) {
      reference = "&#xFFFD;";
    } else if ((c < 0x20 && c != '\t') || c == 0x7F) {
      const int length = std::snprintf(numeric, sizeof numeric, "&#x%X;", c);
      reference = std::string_view(numeric, static_cast<size_t>(length));
    } else {
      continue;
    }
    flush(i);
    out += reference;
    plain = i + 1;
  }
  flush(text.size());
}

void appendCssString(std::string& out, std::string_view text) {
  out += '\'';
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                       (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '_' || c == '.' ||
                       c == ',';
    if (plain && c != 0) {
      out += ch;
      continue;
    }
    // A hex escape ends at the space after it, so the next character cannot extend it.
    out += '\\';
    if (c >= 0x10) out += kHexDigits[c >> 4];
    out += kHexDigits[c & 0xF];
    out += ' ';
  }
  out += '\'';
}

struct Html5Writer::State {
  explicit State(Html5WriteOptions o) : options(std::move(o)) {}

  void start() {
    baseFormat = sample.empty() ? Html5Format(Html5Paragraph{}.endFormat) : chooseBase(sample);
    base = FontContext{baseFormat.fontName, baseFormat.size, baseFormat.color};
    for (const Html5Paragraph& paragraph : sample) {
      if (!title.empty()) break;
      title = titleOf(viewOf(paragraph, views));
    }
    // The page's head goes first once its title is known; otherwise finish() puts it there.
    if (!options.fragment && (!options.title.empty() || !title.empty())) appendHead();
    out += "<div style=\"font-family:";
    appendCssString(out, base.face);
    out += ";font-size:";
    appendPoints(out, base.size);
    out += ";color:";
    appendColor(out, base.color);
    out += "\">\n";
    started = true;
    for (const Html5Paragraph& paragraph : sample) write(viewOf(paragraph, views));
    sample = {};
    views = {};
    // Room for the rest at the rate of what is written so far.
    if (expectedText > written && written > 0) {
      const double rate = static_cast<double>(out.size()) / static_cast<double>(written);
      out.reserve(out.size() +
                  static_cast<size_t>(rate * 1.0625 * static_cast<double>(expectedText - written)) +
                  64);
    }
  }

  void write(const Html5ParagraphView& paragraph) {
    if (title.empty() && !headWritten) title = titleOf(paragraph);
    written += textLength(paragraph);
    if (paragraph.bullet != inList) {
      out += paragraph.bullet ? "<ul style=\"margin:0\">\n" : "</ul>\n";
      inList = paragraph.bullet;
    }
    appendParagraph(out, paragraph, base, css);
  }

  void appendHead() {
    out += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
    appendHtml5Text(out, !options.title.empty() ? options.title
                         : !title.empty()       ? std::string_view(title)
                                                : std::string_view("Document"));
    out += "</title>\n</head>\n<body>\n";
    headWritten = true;
  }

  Html5WriteOptions options;
  std::vector<Html5Paragraph> sample;  // the paragraphs the base is chosen from
  size_t sampled = 0;
  bool started = false;
  Html5Format baseFormat;
  FontContext base;
  CssCache css;
  std::string out;  // the page or the fragment
  bool headWritten = false;
  size_t expectedText = 0;
  size_t written = 0;  // text of the paragraphs written, line ends included
  bool inList = false;
  std::string title;
  std::vector<Html5RunView> views;  // scratch for a paragraph given whole
};

Html5Writer::Html5Writer(Html5WriteOptions options)
    : state_(std::make_unique<State>(std::move(options))) {}
Html5Writer::~Html5Writer() = default;

void Html5Writer::reserve(size_t bytes) {
  state_->out.reserve(bytes);
}

void Html5Writer::expectTextLength(size_t characters) {
  state_->expectedText = characters;
}

void Html5Writer::add(const Html5ParagraphView& paragraph) {
  State& s = *state_;
  if (s.started) {
    s.write(paragraph);
    return;
  }
  Html5Paragraph copy;
  copy.alignment = paragraph.alignment;
  copy.bullet = paragraph.bullet;
  copy.endFormat = *paragraph.endFormat;
  copy.runs.reserve(paragraph.runs.size());
  for (const Html5RunView& run : paragraph.runs)
    copy.runs.push_back(Html5Run{*run.format, std::string(run.text)});
  s.sampled += textLength(paragraph);
  s.sample.push_back(std::move(copy));
  if (s.sampled >= kBaseSample) s.start();
}

void Html5Writer::add(const Html5Paragraph& paragraph) {
  State& s = *state_;
  if (s.started) {
    s.write(viewOf(paragraph, s.views));
    return;
  }
  s.sampled += textLength(viewOf(paragraph, s.views));
  s.sample.push_back(paragraph);
  if (s.sampled >= kBaseSample) s.start();
}

std::string Html5Writer::finish() {
  State& s = *state_;
  if (!s.started) s.start();
  if (s.inList) s.out += "</ul>\n";
  s.inList = false;
  s.out += "</div>\n";
  if (s.options.fragment) return std::move(s.out);
  if (!s.headWritten) {
    std::string body = std::move(s.out);
    s.out.clear();
    s.out.reserve(body.size() + 256);
    s.appendHead();
    s.out += body;
  }
  s.out += "</body>\n</html>\n";
  return std::move(s.out);
}

std::string writeHtml5(const Html5Document& document, const Html5WriteOptions& options) {
  Html5Writer writer(options);
  size_t length = 0;
  for (const Html5Paragraph& paragraph : document.paragraphs) {
    length += 1;
    for (const Html5Run& run : paragraph.runs) length += run.text.size();
  }
  writer.expectTextLength(length);
  for (const Html5Paragraph& paragraph : document.paragraphs) writer.add(paragraph);
  return writer.finish();
}

}  // namespace corvane
