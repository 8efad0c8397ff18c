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

}  // namespace

void writeHtml5Document(RichTextBox& box, const Html5Document& document) {
  std::string text;
  std::vector<Span> spans;
  struct ParagraphSpan {
    int32_t start;
    int32_t length;
    const Html5Paragraph* paragraph;
  };
  std::vector<ParagraphSpan> paragraphs;
  int32_t position = 0;
  for (size_t p = 0; p < document.paragraphs.size(); ++p) {
    const Html5Paragraph& paragraph = document.paragraphs[p];
    const int32_t start = position;
    for (const Html5Run& run : paragraph.runs) {
      const auto length = static_cast<int32_t>(utf8::length(run.text));
      text += run.text;
      spans.push_back(Span{position, length, &run.format});
      position += length;
    }
    const bool last = p + 1 == document.paragraphs.size();
    if (!last) {
      text += '\n';
      spans.push_back(Span{position, 1, &paragraph.endFormat});
      ++position;
    }
    paragraphs.push_back(ParagraphSpan{start, position - start, &paragraph});
  }

  box.setText(text);
  const Html5Format& endFormat = document.paragraphs.back().endFormat;
  if (spans.empty()) {
    // No character: the formats become the empty box's insertion format.
    box.setSelStart(0);
    box.setSelLength(0);
    writeFormat(box, endFormat);
  } else {
    box.setSelStart(0);
    box.setSelLength(position);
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

  // Paragraph attributes per stretch of paragraphs that share them; the first stretch is
  // written too, since the box's first paragraph keeps its earlier format through setText. An
  // empty last paragraph is a stretch of its own: only the empty selection at the end touches
  // it.
  const size_t joinable = paragraphs.back().length == 0 ? paragraphs.size() - 1 : paragraphs.size();
  const auto writeParagraphs = [&](auto get, auto write) {
    size_t i = 0;
    while (i < paragraphs.size()) {
      const auto value = get(*paragraphs[i].paragraph);
      size_t j = i + 1;
      while (j < joinable && get(*paragraphs[j].paragraph) == value) ++j;
      if (i == 0 || value != get(Html5Paragraph{})) {
        const int32_t end = paragraphs[j - 1].start + paragraphs[j - 1].length;
        box.setSelStart(paragraphs[i].start);
        box.setSelLength(end - paragraphs[i].start);
        write(value);
      }
      i = j;
    }
  };
  writeParagraphs([](const Html5Paragraph& p) { return p.alignment; },
                  [&box](int32_t v) { box.setSelAlignment(Variant(v)); });
  writeParagraphs([](const Html5Paragraph& p) { return p.bullet; },
                  [&box](bool v) { box.setSelBullet(Variant::boolean(v)); });
  box.setSelStart(position);
  box.setSelLength(0);
  if (!spans.empty()) writeFormat(box, endFormat);
}

}  // namespace corvane
