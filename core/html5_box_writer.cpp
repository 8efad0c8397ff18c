// Writes paragraphs and runs into a box through its interface, with as few selection writes as
// the formats allow: every attribute is written over whole stretches, never per character.
#include "core/html5_box_writer.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/utf8.h"

namespace corvane {
namespace {

// A stretch of positions in one character format.
struct Span {
  int32_t start;
  int32_t length;
  const Html5Format* format;
};

// Writes one attribute over every maximal stretch of spans that share a value other than the
// base's value, which the whole text already has.
template <typename Get, typename Write>
void writeAttribute(RichTextBox& box, const std::vector<Span>& spans, Get get, Write write) {
  const Html5Format& base = *spans.front().format;
  size_t i = 0;
  while (i < spans.size()) {
    const auto value = get(*spans[i].format);
    size_t j = i + 1;
    while (j < spans.size() && get(*spans[j].format) == value) ++j;
    if (!(value == get(base))) {
      const int32_t end = spans[j - 1].start + spans[j - 1].length;
      box.setSelStart(spans[i].start);
      box.setSelLength(end - spans[i].start);
      write(value);
    }
    i = j;
  }
}

void writeFormat(RichTextBox& box, const Html5Format& format) {
  box.setSelBold(Variant::boolean(format.bold));
  box.setSelItalic(Variant::boolean(format.italic));
  box.setSelUnderline(Variant::boolean(format.underline));
  box.setSelStrikeThru(Variant::boolean(format.strikeThru));
  if (!format.fontName.empty()) box.setSelFontName(Variant(format.fontName));
  box.setSelFontSize(Variant(format.size));
  box.setSelColor(Variant(format.color));
}

// Where the document's text, runs and paragraphs go in the box, from a position on.
struct Layout {
  struct ParagraphSpan {
    int32_t start;
    int32_t length;
    const Html5Paragraph* paragraph;
  };
  std::string text;
  std::vector<Span> spans;  // line ends included, each with its paragraph's line format
  std::vector<ParagraphSpan> paragraphs;
  int32_t end = 0;
};

Layout layoutOf(const Html5Document& document, int32_t from) {
  Layout layout;
  int32_t position = from;
  for (size_t p = 0; p < document.paragraphs.size(); ++p) {
    const Html5Paragraph& paragraph = document.paragraphs[p];
    const int32_t start = position;
    for (const Html5Run& run : paragraph.runs) {
      const auto length = static_cast<int32_t>(utf8::length(run.text));
      layout.text += run.text;
      layout.spans.push_back(Span{position, length, &run.format});
      position += length;
    }
    if (p + 1 < document.paragraphs.size()) {
      layout.text += '\n';
      layout.spans.push_back(Span{position, 1, &paragraph.endFormat});
      ++position;
    }
    layout.paragraphs.push_back(Layout::ParagraphSpan{start, position - start, &paragraph});
  }
  layout.end = position;
  return layout;
}

// The first span's format over all the text, then every attribute over the stretches where it
// differs from that.
void writeCharacterFormats(RichTextBox& box, const Layout& layout) {
  const std::vector<Span>& spans = layout.spans;
  box.setSelStart(spans.front().start);
  box.setSelLength(layout.end - spans.front().start);
  writeFormat(box, *spans.front().format);
  writeAttribute(
      box, spans, [](const Html5Format& f) { return f.bold; },
      [&box](bool v) { box.setSelBold(Variant::boolean(v)); });
  writeAttribute(
      box, spans, [](const Html5Format& f) { return f.italic; },
      [&box](bool v) { box.setSelItalic(Variant::boolean(v)); });
  writeAttribute(
      box, spans, [](const Html5Format& f) { return f.underline; },
      [&box](bool v) { box.setSelUnderline(Variant::boolean(v)); });
  writeAttribute(
      box, spans, [](const Html5Format& f) { return f.strikeThru; },
      [&box](bool v) { box.setSelStrikeThru(Variant::boolean(v)); });
  writeAttribute(
      box, spans, [](const Html5Format& f) -> const std::string& { return f.fontName; },
      [&box](const std::string& v) {
        if (!v.empty()) box.setSelFontName(Variant(v));
      });
  writeAttribute(
      box, spans, [](const Html5Format& f) { return f.size; },
      [&box](float v) { box.setSelFontSize(Variant(v)); });
  writeAttribute(
      box, spans, [](const Html5Format& f) { return f.color; },
      [&box](int32_t v) { box.setSelColor(Variant(v)); });
}

// Alignment and bullets per stretch of the paragraphs [first, count) that share them.
// `skipDefaults` leaves out stretches with the default values, which the box has already. An
// empty last paragraph is a stretch of its own: only the empty selection at its place touches
// it.
void writeParagraphFormats(RichTextBox& box, const Layout& layout, size_t first, size_t count,
                           bool skipDefaults) {
  const auto& paragraphs = layout.paragraphs;
  const size_t joinable = count > 0 && paragraphs[count - 1].length == 0 ? count - 1 : count;
  const auto writeStretches = [&](auto get, auto write) {
    size_t i = first;
    while (i < count) {
      const auto value = get(*paragraphs[i].paragraph);
      size_t j = i + 1;
      while (j < joinable && get(*paragraphs[j].paragraph) == value) ++j;
      if (!skipDefaults || i == first || value != get(Html5Paragraph{})) {
        const int32_t end = paragraphs[j - 1].start + paragraphs[j - 1].length;
        box.setSelStart(paragraphs[i].start);
        box.setSelLength(end - paragraphs[i].start);
        write(value);
      }
      i = j;
    }
  };
  writeStretches([](const Html5Paragraph& p) { return p.alignment; },
                 [&box](int32_t v) { box.setSelAlignment(Variant(v)); });
  writeStretches([](const Html5Paragraph& p) { return p.bullet; },
                 [&box](bool v) { box.setSelBullet(Variant::boolean(v)); });
}

}  // namespace

void writeHtml5Document(RichTextBox& box, const Html5Document& document) {
  const Layout layout = layoutOf(document, 0);
  box.setText(layout.text);
  const Html5Format& endFormat = document.paragraphs.back().endFormat;
  if (layout.spans.empty()) {
    // No character: the formats become the empty box's insertion format.
    box.setSelStart(0);
    box.setSelLength(0);
    writeFormat(box, endFormat);
  } else {
    writeCharacterFormats(box, layout);
  }
  // The first stretch is written too: the box's first paragraph keeps its earlier format
  // through setText.
  writeParagraphFormats(box, layout, 0, layout.paragraphs.size(), true);
  box.setSelStart(layout.end);
  box.setSelLength(0);
  if (!layout.spans.empty()) writeFormat(box, endFormat);
}

void insertHtml5Document(RichTextBox& box, const Html5Document& document) {
  const int32_t start = box.SelStart();
  const Layout layout = layoutOf(document, start);
  if (layout.text.empty()) return;
  const bool atParagraphStart = start == 0 || box.CharAt(start - 1) == U'\n';
  box.setSelText(layout.text);
  writeCharacterFormats(box, layout);
  // The paragraphs that the pasted text starts take its paragraph formats; one the paste began
  // in the middle of keeps its own, and so does the rest of the line after a final line end.
  size_t count = layout.paragraphs.size();
  if (count > 1 && layout.paragraphs.back().length == 0) --count;
  writeParagraphFormats(box, layout, atParagraphStart ? 0 : 1, count, false);
  box.setSelStart(layout.end);
  box.setSelLength(0);
}

}  // namespace corvane
