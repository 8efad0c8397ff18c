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

using html5::appendBlockEnd;
using html5::appendBlockStart;
using html5::appendColor;
using html5::appendPoints;
using html5::appendRuns;
using html5::CssCache;
using html5::FontContext;

constexpr size_t kTitleLength = 80;  // code points of the first line kept for the title
// Bytes of text the base format is chosen from.
constexpr size_t kBaseSample = 4096;

// The most common face, size and colour, counted in bytes of text (the first met wins a tie,
// so the choice does not depend on the maps' order): the outer <div> sets them once and only
// the runs that differ name their own.
Html5Format chooseBase(const std::vector<Html5Paragraph>& paragraphs,
                       const Html5ParagraphView* extra) {
  struct Count {
    size_t characters = 0;
    size_t first = 0;
  };
  std::unordered_map<std::string_view, Count> faces;
  std::unordered_map<float, Count> sizes;
  std::unordered_map<int32_t, Count> colors;
  size_t runs = extra ? extra->runs.size() : 0;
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
  const auto addRun = [&](const Html5Format& format, size_t characters) {
    if (!lastFace || format.fontName != *lastFace) {
      faceCount = &faces[format.fontName];
      lastFace = &format.fontName;
    }
    add(*faceCount, characters);
    if (!sizeCount || format.size != lastSize) {
      sizeCount = &sizes[format.size];
      lastSize = format.size;
    }
    add(*sizeCount, characters);
    add(colors[format.color], characters);
  };
  // An empty paragraph shows its line's height in its format.
  const auto addEmpty = [&](const Html5Format& format) {
    add(faces[format.fontName], 1);
    add(sizes[format.size], 1);
    add(colors[format.color], 1);
  };
  for (const Html5Paragraph& paragraph : paragraphs) {
    // Bytes weigh alike for every format.
    for (const Html5Run& run : paragraph.runs) addRun(run.format, run.text.size());
    if (paragraph.runs.empty()) addEmpty(paragraph.endFormat);
  }
  if (extra) {
    for (const Html5RunView& run : extra->runs) addRun(*run.format, run.text.size());
    if (extra->runs.empty()) addEmpty(*extra->endFormat);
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
  Html5Format base;  // the fallbacks are never taken: every paragraph counts something
  base.fontName = std::string(most(faces, std::string_view(base.fontName)));
  base.size = most(sizes, base.size);
  base.color = most(colors, base.color);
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
  size_t bytes = paragraph.continues ? 0 : 1;  // the line end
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

  // Chooses the base from the sample and `extra` (a paragraph given after it, not copied), and
  // writes the sample.
  void start(const Html5ParagraphView* extra = nullptr) {
    baseFormat = sample.empty() && !extra ? Html5Format(Html5Paragraph{}.endFormat)
                                          : chooseBase(sample, extra);
    base = FontContext{baseFormat.fontName, baseFormat.size, baseFormat.color};
    std::vector<Html5RunView> scratch;  // `views` may hold the runs of `extra`
    for (const Html5Paragraph& paragraph : sample) {
      if (!title.empty()) break;
      title = titleOf(viewOf(paragraph, scratch));
    }
    if (title.empty() && extra) title = titleOf(*extra);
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
    for (const Html5Paragraph& paragraph : sample) write(viewOf(paragraph, scratch));
    sample = {};
  }

  // Room for the rest at the rate of the first 4096 bytes of text or more.
  void reserveRest() {
    if (reserved || written < kBaseSample || expectedText <= written) return;
    const double rate = static_cast<double>(out.size()) / static_cast<double>(written);
    out.reserve(out.size() +
                static_cast<size_t>(rate * 1.0625 * static_cast<double>(expectedText - written)) +
                64);
    reserved = true;
  }

  void write(const Html5ParagraphView& paragraph) {
    written += textLength(paragraph);
    if (!inParagraph) {
      if (title.empty() && !headWritten) title = titleOf(paragraph);
      if (paragraph.bullet != inList) {
        out += paragraph.bullet ? "<ul style=\"margin:0\">\n" : "</ul>\n";
        inList = paragraph.bullet;
      }
      context = appendBlockStart(out, paragraph, base, css);
      // The context outlives this piece: it keeps its own copy of the face.
      contextFace.assign(context.face);
      context.face = contextFace;
      inParagraph = true;
      paragraphHasRuns = false;
    }
    appendRuns(out, paragraph.runs, context, css);
    paragraphHasRuns = paragraphHasRuns || !paragraph.runs.empty();
    if (paragraph.continues) {
      reserveRest();
      return;
    }
    appendBlockEnd(out, paragraphHasRuns ? nullptr : paragraph.endFormat, paragraph.bullet, context,
                   css);
    inParagraph = false;
    reserveRest();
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
  bool reserved = false;
  size_t written = 0;  // text of the paragraphs written, line ends included
  bool inList = false;
  // The paragraph being written, when it comes in pieces: its block's context.
  bool inParagraph = false;
  bool paragraphHasRuns = false;
  FontContext context;
  std::string contextFace;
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
  // A paragraph that completes the sample (or comes in pieces) takes part in the choice of the
  // base without a copy, and is written at once.
  if (paragraph.continues || s.sampled + textLength(paragraph) >= kBaseSample) {
    s.start(&paragraph);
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
}

void Html5Writer::add(const Html5Paragraph& paragraph) {
  State& s = *state_;
  const Html5ParagraphView view = viewOf(paragraph, s.views);
  if (s.started || s.sampled + textLength(view) < kBaseSample) {
    if (s.started) {
      s.write(view);
    } else {
      s.sampled += textLength(view);
      s.sample.push_back(paragraph);
    }
    return;
  }
  s.start(&view);
  s.write(view);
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