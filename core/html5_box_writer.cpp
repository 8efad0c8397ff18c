// Writes paragraphs and runs into a box through its interface, with as few selection writes as
// the formats allow: every attribute is written over whole stretches, never per character.
#include "core/html5_box_writer.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/utf8.h"

namespace corvane {
namespace {

// A stretch of positions in one character format, with the format's values at hand: the passes
// over the spans, one per attribute, then read one array in order. Faces are numbered, the same
// number for the same name.
struct Span {
  int32_t start;
  int32_t length;
  const Html5Format* format;
  float size;
  int32_t color;
  uint32_t face;
  bool bold, italic, underline, strikeThru;
};

// Writes one attribute over every maximal stretch of spans that share a value other than the
// base's value, which the whole text already has.
template <typename Get, typename Write>
void writeAttribute(RichTextBox& box, const std::vector<Span>& spans, Get get, Write write) {
  const Span& base = spans.front();
  size_t i = 0;
  while (i < spans.size()) {
    const auto value = get(spans[i]);
    size_t j = i + 1;
    while (j < spans.size() && get(spans[j]) == value) ++j;
    if (!(value == get(base))) {
      const int32_t end = spans[j - 1].start + spans[j - 1].length;
      box.setSelStart(spans[i].start);
      box.setSelLength(end - spans[i].start);
      write(spans[i]);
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

// The positions of a text in a box: its code points as utf8::length counts them, the ASCII
// bytes without a call for each.
int32_t positionsIn(std::string_view text) {
  int32_t n = 0;
  for (size_t i = 0; i < text.size(); ++n) {
    if (static_cast<unsigned char>(text[i]) < 0x80)
      ++i;
    else
      utf8::next(text, i);
  }
  return n;
}

// A number for each face name, the same for equal names; neighbouring spans mostly share theirs.
class FaceNumbers {
 public:
  uint32_t of(const std::string& face) {
    if (last_ && *last_ == face) return lastNumber_;
    const auto [it, added] = numbers_.try_emplace(face, static_cast<uint32_t>(numbers_.size()));
    last_ = &face;
    lastNumber_ = it->second;
    return lastNumber_;
  }

 private:
  std::unordered_map<std::string_view, uint32_t> numbers_;  // views of the document's names
  const std::string* last_ = nullptr;
  uint32_t lastNumber_ = 0;
};

Span spanOf(int32_t start, int32_t length, const Html5Format& f, FaceNumbers& faces) {
  return Span{start,  length,   &f,          f.size,      f.color, faces.of(f.fontName),
              f.bold, f.italic, f.underline, f.strikeThru};
}

// `lineEndAfterLast`: the last paragraph goes on in a later batch of the same document, so it
// ends with its line end too.
Layout layoutOf(const Html5Document& document, int32_t from, bool lineEndAfterLast = false) {
  Layout layout;
  size_t bytes = 0, runs = 0;
  for (const Html5Paragraph& paragraph : document.paragraphs) {
    for (const Html5Run& run : paragraph.runs) bytes += run.text.size();
    runs += paragraph.runs.size() + 1;
  }
  layout.text.reserve(bytes + document.paragraphs.size());
  layout.spans.reserve(runs);
  layout.paragraphs.reserve(document.paragraphs.size());
  FaceNumbers faces;
  int32_t position = from;
  for (size_t p = 0; p < document.paragraphs.size(); ++p) {
    const Html5Paragraph& paragraph = document.paragraphs[p];
    const int32_t start = position;
    for (const Html5Run& run : paragraph.runs) {
      const int32_t length = positionsIn(run.text);
      layout.text += run.text;
      layout.spans.push_back(spanOf(position, length, run.format, faces));
      position += length;
    }
    if (p + 1 < document.paragraphs.size() || lineEndAfterLast) {
      layout.text += '\n';
      layout.spans.push_back(spanOf(position, 1, paragraph.endFormat, faces));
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
      box, spans, [](const Span& s) { return s.bold; },
      [&box](const Span& s) { box.setSelBold(Variant::boolean(s.bold)); });
  writeAttribute(
      box, spans, [](const Span& s) { return s.italic; },
      [&box](const Span& s) { box.setSelItalic(Variant::boolean(s.italic)); });
  writeAttribute(
      box, spans, [](const Span& s) { return s.underline; },
      [&box](const Span& s) { box.setSelUnderline(Variant::boolean(s.underline)); });
  writeAttribute(
      box, spans, [](const Span& s) { return s.strikeThru; },
      [&box](const Span& s) { box.setSelStrikeThru(Variant::boolean(s.strikeThru)); });
  writeAttribute(
      box, spans, [](const Span& s) { return s.face; },
      [&box](const Span& s) {
        if (!s.format->fontName.empty()) box.setSelFontName(Variant(s.format->fontName));
      });
  writeAttribute(
      box, spans, [](const Span& s) { return s.size; },
      [&box](const Span& s) { box.setSelFontSize(Variant(s.size)); });
  writeAttribute(
      box, spans, [](const Span& s) { return s.color; },
      [&box](const Span& s) { box.setSelColor(Variant(s.color)); });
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

void Html5BatchWriter::write(const Html5Document& batch, bool lineEndAfterLast) {
  Layout layout = layoutOf(batch, end_, lineEndAfterLast);
  if (!started_) {
    // As writeHtml5Document: the text replaces the box's, in the format setText leaves; a face
    // that is not named keeps that format's face, here and in every later batch.
    box_.setText(layout.text);
    if (!layout.spans.empty()) {
      box_.setSelStart(0);
      box_.setSelLength(1);
      setTextFace_ = box_.SelFontName();
      setTextParagraph_.alignment = static_cast<int32_t>(box_.SelAlignment().toDouble());
      setTextParagraph_.bullet = box_.SelBullet().toBoolean();
    }
  } else {
    box_.setSelStart(end_);
    box_.setSelLength(0);
    box_.setSelText(layout.text);
    const bool unnamedFace = std::any_of(layout.spans.begin(), layout.spans.end(),
                                         [](const Span& s) { return s.format->fontName.empty(); });
    if (unnamedFace && !setTextFace_.isNull()) {
      box_.setSelStart(end_);
      box_.setSelLength(layout.end - end_);
      box_.setSelFontName(setTextFace_);
    }
  }
  if (!layout.spans.empty()) writeCharacterFormats(box_, layout);
  if (!started_) {
    writeParagraphFormats(box_, layout, 0, layout.paragraphs.size(), true);
    for (const Layout::ParagraphSpan& span : layout.paragraphs) track(*span.paragraph, false);
  } else {
    // Paragraphs an appended text splits off take their neighbour's format: each is written
    // with the value it has after writeHtml5Document, where an unwritten one keeps setText's.
    std::vector<Html5Paragraph> values(layout.paragraphs.size());
    for (size_t p = 0; p < values.size(); ++p) {
      const bool emptyLast =
          !lineEndAfterLast && p + 1 == values.size() && layout.paragraphs[p].length == 0;
      values[p] = track(*layout.paragraphs[p].paragraph, emptyLast);
      layout.paragraphs[p].paragraph = &values[p];
    }
    writeParagraphFormats(box_, layout, 0, layout.paragraphs.size(), false);
  }
  started_ = true;
  end_ = layout.end;
}

// writeHtml5Document writes the first stretch of paragraphs that share the first one's value,
// then only the stretches with a value other than the default, apart from an empty last
// paragraph: the others keep the format setText gave them.
Html5Paragraph Html5BatchWriter::track(const Html5Paragraph& paragraph, bool emptyLast) {
  if (!tracking_) {
    tracking_ = true;
    first_.alignment = paragraph.alignment;
    first_.bullet = paragraph.bullet;
  } else if (emptyLast) {
    firstAlignment_ = firstBullet_ = false;
  }
  firstAlignment_ = firstAlignment_ && paragraph.alignment == first_.alignment;
  firstBullet_ = firstBullet_ && paragraph.bullet == first_.bullet;
  Html5Paragraph value;
  value.alignment = firstAlignment_ || paragraph.alignment != 0 ? paragraph.alignment
                                                                : setTextParagraph_.alignment;
  value.bullet = firstBullet_ || paragraph.bullet ? paragraph.bullet : setTextParagraph_.bullet;
  return value;
}

void Html5BatchWriter::finish(const Html5Document& rest) {
  if (!started_) {
    writeHtml5Document(box_, rest);
    return;
  }
  write(rest, false);
  box_.setSelStart(end_);
  box_.setSelLength(0);
  writeFormat(box_, rest.paragraphs.back().endFormat);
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
