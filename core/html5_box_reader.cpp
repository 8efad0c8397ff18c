// The walk that reads a box into paragraphs and runs for the standards HTML writer.
#include "core/html5_box_reader.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/utf8.h"

namespace corvane {
namespace {

// Positions read between two progress calls; the selection's colour is read once per stretch
// inside them, so a host that changes the content during a progress call is seen at the next.
constexpr int32_t kPositionsPerProgress = 4096;

// The attributes of the nine reads that the standards HTML shows (all but the text), in the
// form of the document.
struct NineAttributes {
  Html5Format format;  // without the colour
  int32_t alignment = 0;
  bool bullet = false;
  friend bool operator==(const NineAttributes&, const NineAttributes&) = default;
};

int32_t alignmentOf(int32_t surfaceCode) {
  return surfaceCode == 1 || surfaceCode == 2 ? surfaceCode : 0;
}

// A one-character read in the document's terms. Mixed answers (no single value) read as unset,
// and a face, size or alignment of another type converts as the single read would.
void convertRead(const SelectionAttributes& read, NineAttributes& out) {
  const auto set = [](SelectionSwitch s) { return s == SelectionSwitch::kSet; };
  out.format.bold = set(read.bold);
  out.format.italic = set(read.italic);
  out.format.underline = set(read.underline);
  out.format.strikeThru = set(read.strikeThru);
  out.bullet = set(read.bullet);
  if (read.fontNameKind == SelectionValue::kValue)
    out.format.fontName.assign(read.fontName);
  else
    out.format.fontName =
        read.fontNameKind == SelectionValue::kOther ? read.otherFontName.toText() : std::string();
  if (read.fontSizeKind == SelectionValue::kValue)
    out.format.size = read.fontSize;
  else if (read.fontSizeKind == SelectionValue::kOther)
    out.format.size = static_cast<float>(read.otherFontSize.toDouble());
  if (read.alignmentKind == SelectionValue::kValue)
    out.alignment = alignmentOf(read.alignment);
  else if (read.alignmentKind == SelectionValue::kOther)
    out.alignment = alignmentOf(read.otherAlignment.toLong());
}

int32_t colorOf(const Variant& read) {
  return read.isNull() || read.isEmpty() ? 0 : read.toLong();
}

// Builds the document from characters fed in order; a paragraph takes its alignment and bullet
// from its first position.
class DocumentBuilder {
 public:
  DocumentBuilder() { document_.paragraphs.clear(); }

  void text(std::string_view text, const Html5Format& format, const NineAttributes& attributes) {
    if (text.empty()) return;
    appendRun(paragraph(attributes), format, text);
  }
  // The same for text the builder may keep: a new run takes it without a copy.
  void text(std::string&& text, const Html5Format& format, const NineAttributes& attributes) {
    if (text.empty()) return;
    Html5Paragraph& p = paragraph(attributes);
    if (!p.runs.empty() && p.runs.back().format == format) {
      p.runs.back().text += text;
      return;
    }
    p.runs.push_back(Html5Run{format, std::move(text)});
  }
  void lineEnd(const Html5Format& format, const NineAttributes& attributes) {
    paragraph(attributes).endFormat = format;
    open_ = false;
  }
  // The empty selection at the end: the last paragraph's line format, and its paragraph
  // attributes when it has no character of its own.
  void end(const Html5Format& format, const NineAttributes& attributes) {
    paragraph(attributes).endFormat = format;
  }
  Html5Document take() { return std::move(document_); }

 private:
  Html5Paragraph& paragraph(const NineAttributes& attributes) {
    if (!open_) {
      Html5Paragraph& p = document_.paragraphs.emplace_back();
      p.alignment = attributes.alignment;
      p.bullet = attributes.bullet;
      open_ = true;
    }
    return document_.paragraphs.back();
  }

  Html5Document document_;
  bool open_ = false;
};

// Positions [start, end) whose nine attributes are equal, with their text ("\n" for a line end).
struct Stretch {
  int32_t start = 0;
  int32_t end = 0;
  NineAttributes attributes;
  std::string text;
};

class BoxWalk {
 public:
  explicit BoxWalk(RichTextBox& box) : box_(box) {}

  std::optional<Html5Document> run(const Html5ReadProgress& progress);

 private:
  void read(int32_t position);
  void closeStretch();
  void feed(std::string_view text, const Html5Format& format, const NineAttributes& attributes);
  void feedEachColor();

  RichTextBox& box_;
  SelectionAttributes read_;
  NineAttributes current_;
  Stretch stretch_;
  Html5Format format_;  // scratch: the stretch's format with a colour
  DocumentBuilder builder_;
};

std::optional<Html5Document> BoxWalk::run(const Html5ReadProgress& progress) {
  const int32_t end = box_.TextLength();
  int32_t position = 0;
  while (position < end) {
    const int32_t chunkEnd = std::min(end, position + kPositionsPerProgress);
    // The length is read again only where the host had a chance to change the content.
    const int32_t stop = std::min(chunkEnd, box_.TextLength());
    for (; position < stop; ++position) read(position);
    closeStretch();
    if (position < chunkEnd) break;  // the content shrank under the walk
    if (position < end && progress && !progress(position - 1, box_.TextLength())) return {};
  }
  // The empty selection at the end of the content.
  const int32_t last = std::min(end, box_.TextLength());
  box_.setSelStart(last);
  box_.setSelLength(0);
  box_.readSelectionAttributes(read_);
  convertRead(read_, current_);
  format_ = current_.format;
  format_.color = colorOf(box_.SelColor());
  builder_.end(format_, current_);
  if (progress && !progress(last, box_.TextLength())) return {};
  return builder_.take();
}

void BoxWalk::read(int32_t position) {
  box_.selectCharacterAndRead(position, read_);
  const bool sameAsBefore =
      read_.attributesUnchanged && stretch_.end == position && stretch_.end > stretch_.start;
  if (!sameAsBefore) {
    convertRead(read_, current_);
    if (!(stretch_.end == position && stretch_.end > stretch_.start &&
          current_ == stretch_.attributes)) {
      closeStretch();
      stretch_.start = position;
      stretch_.attributes = current_;
    }
  }
  stretch_.end = position + 1;
  if (!read_.text.empty())
    stretch_.text += read_.text;
  else if (box_.CharAt(position) == U'\n')
    stretch_.text += '\n';
}

// One colour read for the whole stretch; a stretch of several colours is read per character.
void BoxWalk::closeStretch() {
  if (stretch_.end <= stretch_.start) return;
  box_.setSelStart(stretch_.start);
  box_.setSelLength(stretch_.end - stretch_.start);
  const Variant color = box_.SelColor();
  if (color.isNull()) {
    feedEachColor();
  } else {
    format_ = stretch_.attributes.format;
    format_.color = colorOf(color);
    if (stretch_.text.find('\n') == std::string::npos)
      builder_.text(std::move(stretch_.text), format_, stretch_.attributes);
    else
      feed(stretch_.text, format_, stretch_.attributes);
  }
  stretch_.text.clear();
  stretch_.start = stretch_.end;
}

// Text with line ends into the builder.
void BoxWalk::feed(std::string_view text, const Html5Format& format,
                   const NineAttributes& attributes) {
  for (size_t from = 0;;) {
    const size_t lineEnd = text.find('\n', from);
    builder_.text(text.substr(from, lineEnd - from), format, attributes);
    if (lineEnd == std::string_view::npos) return;
    builder_.lineEnd(format, attributes);
    from = lineEnd + 1;
  }
}

void BoxWalk::feedEachColor() {
  std::string character;
  for (int32_t position = stretch_.start; position < stretch_.end; ++position) {
    box_.setSelStart(position);
    box_.setSelLength(1);
    format_ = stretch_.attributes.format;
    format_.color = colorOf(box_.SelColor());
    const char32_t c = box_.CharAt(position);
    character.clear();
    if (c == U'\n') {
      character = "\n";
    } else if (c != 0) {
      utf8::append(character, c);
    }
    feed(character, format_, stretch_.attributes);
  }
}

}  // namespace

std::optional<Html5Document> readHtml5Document(RichTextBox& box,
                                               const Html5ReadProgress& progress) {
  const int32_t start = box.SelStart();
  const int32_t length = box.SelLength();
  std::optional<Html5Document> document = BoxWalk(box).run(progress);
  box.setSelStart(start);
  box.setSelLength(length);
  return document;
}

}  // namespace corvane
