// The standards HTML writer: a document of paragraphs and runs to a page or a fragment.
#include "core/html5_writer.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/html5_writer_blocks.h"
#include "core/utf8.h"

namespace corvane {
namespace {

using html5::appendColor;
using html5::appendParagraph;
using html5::appendPoints;
using html5::CssCache;
using html5::FontContext;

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