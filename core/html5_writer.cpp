// The standards HTML writer: a document of paragraphs and runs to a page or a fragment.
#include "core/html5_writer.h"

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
Html5Format baseFormat(const std::vector<Html5Paragraph>& paragraphs) {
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

// A colour value 0x00BBGGRR as #rrggbb.
void appendColor(std::string& out, int32_t color) {
  const auto value = static_cast<uint32_t>(color) & 0xFFFFFF;
  const uint32_t channels[3] = {value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF};
  out += '#';
  for (const uint32_t channel : channels) {
    out += kHexDigits[channel >> 4];
    out += kHexDigits[channel & 0xF];
  }
}

// The base format of the runs, and the CSS text of the last face and size written: neighbouring
// runs mostly share them.
struct RunStyle {
  explicit RunStyle(const Html5Format& baseFormat) : base(baseFormat) {}
  const std::string& face(const std::string& name) {
    if (!hasFace || name != faceName) {
      faceName = name;
      faceCss.clear();
      appendCssString(faceCss, name);
      hasFace = true;
    }
    return faceCss;
  }
  const std::string& size(float points) {
    if (points != sizePoints || sizeCss.empty()) {
      sizePoints = points;
      sizeCss.clear();
      appendPoints(sizeCss, points);
    }
    return sizeCss;
  }

  const Html5Format& base;
  bool hasFace = false;
  std::string faceName, faceCss;
  float sizePoints = 0;
  std::string sizeCss;
};

template <typename Declaration>
void appendDecorations(Declaration& declaration, std::string& out, const Html5Format& format) {
  if (!format.underline && !format.strikeThru) return;
  declaration("text-decoration");
  if (format.underline) out += "underline";
  if (format.underline && format.strikeThru) out += ' ';
  if (format.strikeThru) out += "line-through";
}

// The declarations of the properties in which a format differs from the base.
void appendFormatStyle(std::string& out, const Html5Format& format, RunStyle& css) {
  const Html5Format& base = css.base;
  bool first = true;
  const auto declaration = [&out, &first](std::string_view property) {
    if (!first) out += ';';
    first = false;
    out += property;
    out += ':';
  };
  // A new face and size together take the shorter font shorthand, with the style and weight
  // (it sets the others to their initial values, which the base has too).
  if (format.fontName != base.fontName && format.size != base.size) {
    declaration("font");
    if (format.italic) out += "italic ";
    if (format.bold) out += "bold ";
    out += css.size(format.size);
    out += ' ';
    out += css.face(format.fontName);
    if (format.color != base.color) {
      declaration("color");
      appendColor(out, format.color);
    }
    appendDecorations(declaration, out, format);
    return;
  }
  if (format.fontName != base.fontName) {
    declaration("font-family");
    out += css.face(format.fontName);
  }
  if (format.size != base.size) {
    declaration("font-size");
    out += css.size(format.size);
  }
  if (format.color != base.color) {
    declaration("color");
    appendColor(out, format.color);
  }
  if (format.bold) {
    declaration("font-weight");
    out += "bold";
  }
  if (format.italic) {
    declaration("font-style");
    out += "italic";
  }
  appendDecorations(declaration, out, format);
}

// One run as one element: none for the base format, <b>, <i>, <u> or <s> when a run differs
// from the base in that switch alone, else a <span> whose style names every difference.
// `markup` is appended as it is (an empty paragraph's <br>), `text` as character data.
void appendRun(std::string& out, const Html5Format& format, RunStyle& css, std::string_view text,
               std::string_view markup = {}) {
  const Html5Format& base = css.base;
  const bool sameFont =
      format.size == base.size && format.color == base.color && format.fontName == base.fontName;
  const int switches =
      int{format.bold} + int{format.italic} + int{format.underline} + int{format.strikeThru};
  const auto content = [&] {
    appendHtml5Text(out, text);
    out += markup;
  };
  if (sameFont && switches == 0) {
    content();
    return;
  }
  if (sameFont && switches == 1) {
    const char tag = format.bold ? 'b' : format.italic ? 'i' : format.underline ? 'u' : 's';
    out += '<';
    out += tag;
    out += '>';
    content();
    out += "</";
    out += tag;
    out += '>';
    return;
  }
  out += "<span style=\"";
  appendFormatStyle(out, format, css);
  out += "\">";
  content();
  out += "</span>";
}

void appendAlignment(std::string& out, int32_t alignment, bool bullet) {
  if (alignment == 2) out += ";text-align:center";
  if (alignment == 1) out += ";text-align:right";
  // The bullet of a centred or right-aligned item goes with its text, as the editor draws it.
  if (bullet && alignment != 0) out += ";list-style-position:inside";
}

void appendParagraph(std::string& out, const Html5Paragraph& paragraph, RunStyle& css) {
  if (paragraph.bullet) {
    out += "<li style=\"white-space:pre-wrap";
  } else {
    out += "<p style=\"margin:0;white-space:pre-wrap";
  }
  appendAlignment(out, paragraph.alignment, paragraph.bullet);
  out += "\">";
  if (paragraph.runs.empty()) {
    // An empty block has no height: the line break gives it its line, in its own format.
    appendRun(out, paragraph.endFormat, css, {}, "<br>");
  }
  for (const Html5Run& run : paragraph.runs) appendRun(out, run.format, css, run.text);
  out += paragraph.bullet ? "</li>\n" : "</p>\n";
}

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// A paragraph's text with its spaces and tabs collapsed, cut to kTitleLength code points; empty
// when it has none.
std::string titleOf(const Html5Paragraph& paragraph) {
  std::string line;
  for (const Html5Run& run : paragraph.runs) line += run.text;
  std::string title;
  size_t codePoints = 0;
  bool blank = false;
  for (size_t i = 0; i < line.size() && codePoints < kTitleLength;) {
    if (isBlank(line[i])) {
      blank = !title.empty();
      ++i;
      continue;
    }
    if (blank) {
      title += ' ';
      ++codePoints;
      blank = false;
    }
    utf8::append(title, utf8::next(line, i));
    ++codePoints;
  }
  return title;
}

size_t textBytes(const Html5Paragraph& paragraph) {
  size_t bytes = 1;  // the line end
  for (const Html5Run& run : paragraph.runs) bytes += run.text.size();
  return bytes;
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
    sample.empty() ? base.emplace(Html5Paragraph{}.endFormat) : base.emplace(baseFormat(sample));
    css.emplace(*base);
    body += "<div style=\"font-family:";
    appendCssString(body, base->fontName);
    body += ";font-size:";
    appendPoints(body, base->size);
    body += ";color:";
    appendColor(body, base->color);
    body += "\">\n";
    for (const Html5Paragraph& paragraph : sample) write(paragraph);
    sample.clear();
  }
  void write(const Html5Paragraph& paragraph) {
    if (title.empty()) title = titleOf(paragraph);
    if (paragraph.bullet != inList) {
      body += paragraph.bullet ? "<ul style=\"margin:0\">\n" : "</ul>\n";
      inList = paragraph.bullet;
    }
    appendParagraph(body, paragraph, *css);
  }

  Html5WriteOptions options;
  std::vector<Html5Paragraph> sample;  // the paragraphs the base is chosen from
  size_t sampled = 0;
  std::optional<Html5Format> base;
  std::optional<RunStyle> css;
  std::string body;
  bool inList = false;
  std::string title;
};

Html5Writer::Html5Writer(Html5WriteOptions options)
    : state_(std::make_unique<State>(std::move(options))) {}
Html5Writer::~Html5Writer() = default;

void Html5Writer::reserve(size_t bytes) {
  state_->body.reserve(bytes);
}

void Html5Writer::add(Html5Paragraph&& paragraph) {
  State& s = *state_;
  if (s.base) {
    s.write(paragraph);
    return;
  }
  s.sampled += textBytes(paragraph);
  s.sample.push_back(std::move(paragraph));
  if (s.sampled >= kBaseSample) s.start();
}

void Html5Writer::add(const Html5Paragraph& paragraph) {
  if (state_->base) {
    state_->write(paragraph);
    return;
  }
  add(Html5Paragraph(paragraph));
}

std::string Html5Writer::finish() {
  State& s = *state_;
  if (!s.base) s.start();
  if (s.inList) s.body += "</ul>\n";
  s.inList = false;
  s.body += "</div>\n";
  if (s.options.fragment) return std::move(s.body);
  std::string page = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
  const std::string& title = !s.options.title.empty() ? s.options.title
                             : !s.title.empty()       ? s.title
                                                      : std::string("Document");
  appendHtml5Text(page, title);
  page += "</title>\n</head>\n<body>\n";
  page.reserve(page.size() + s.body.size() + 16);
  page += s.body;
  page += "</body>\n</html>\n";
  return page;
}

std::string writeHtml5(const Html5Document& document, const Html5WriteOptions& options) {
  Html5Writer writer(options);
  for (const Html5Paragraph& paragraph : document.paragraphs) writer.add(paragraph);
  return writer.finish();
}

}  // namespace corvane
