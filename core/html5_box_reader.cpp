// Reads a box into paragraphs and runs for the standards HTML writer: from the document of a box
// that hands it over, else by a walk through the selection.
#include "core/html5_box_reader.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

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

// Builds paragraphs from the content fed in order and hands each finished one on, as a view of
// storage it keeps for the next: a paragraph takes its alignment and bullet from its first
// stretch, and neighbouring stretches of one format make one run.
class ParagraphBuilder final : public Html5ContentSink {
 public:
  explicit ParagraphBuilder(const Html5ParagraphSink& sink) : sink_(sink) {}

  void text(std::string_view text, const Html5Format& format, int32_t alignment,
            bool bullet) override {
    if (text.empty()) return;
    open(alignment, bullet);
    if (runs_ == 0 || !(formats_[runs_ - 1] == format)) {
      if (runs_ == kRunsPerPiece) handOn(true);  // a long paragraph goes on in pieces
      if (runs_ == formats_.size()) {
        formats_.push_back(format);
        ends_.push_back(0);
      } else {
        formats_[runs_] = format;
      }
      ++runs_;
    }
    text_ += text;
    ends_[runs_ - 1] = text_.size();
  }
  void lineEnd(const Html5Format& format, int32_t alignment, bool bullet) override {
    open(alignment, bullet);
    endFormat_ = format;
    handOn(false);
  }
  // The empty selection at the end: the last paragraph's line format, and its paragraph
  // attributes when it has no character of its own.
  void end(const Html5Format& format, int32_t alignment, bool bullet) {
    lineEnd(format, alignment, bullet);
  }

 private:
  void open(int32_t alignment, bool bullet) {
    if (open_) return;
    alignment_ = alignment;
    bullet_ = bullet;
    open_ = true;
  }
  // The runs so far, as the paragraph's last piece or as one that `continues`.
  void handOn(bool continues) {
    views_.clear();
    size_t from = 0;
    for (size_t i = 0; i < runs_; ++i) {
      views_.push_back(
          Html5RunView{&formats_[i], std::string_view(text_).substr(from, ends_[i] - from)});
      from = ends_[i];
    }
    sink_(Html5ParagraphView{alignment_, bullet_, views_, continues ? nullptr : &endFormat_,
                             continues});
    runs_ = 0;
    text_.clear();
    open_ = continues;
  }

  // Runs a paragraph is handed on in at most, so that a paragraph of a million format changes
  // needs no more room than a few thousand.
  static constexpr size_t kRunsPerPiece = 4096;

  const Html5ParagraphSink& sink_;
  // The paragraph being built: its runs' formats and where each one's text ends in text_.
  std::vector<Html5Format> formats_;
  std::vector<size_t> ends_;
  size_t runs_ = 0;
  std::string text_;
  Html5Format endFormat_;
  int32_t alignment_ = 0;
  bool bullet_ = false;
  bool open_ = false;
  std::vector<Html5RunView> views_;
};

// Positions [start, end) whose nine attributes are equal, with their text ("\n" for a line end).
struct Stretch {
  int32_t start = 0;
  int32_t end = 0;
  NineAttributes attributes;
  std::string text;
};

// The walk through the selection, for a box that is no Html5ContentSource.
class BoxWalk {
 public:
  BoxWalk(RichTextBox& box, ParagraphBuilder& builder) : box_(box), builder_(builder) {}

  bool run(const Html5ReadProgress& progress);

 private:
  void read(int32_t position);
  void closeStretch();
  void readColors();
  void feed(std::string_view text, const Html5Format& format, const NineAttributes& attributes);
  void feedEachColor(const Stretch& stretch);

  RichTextBox& box_;
  SelectionAttributes read_;
  NineAttributes current_;
  Stretch stretch_;
  std::vector<Stretch> pending_;  // closed stretches waiting for their colour, reused
  size_t pendingCount_ = 0;
  Html5Format format_;  // scratch: the stretch's format with a colour
  ParagraphBuilder& builder_;
};

// The same stretches of positions and progress calls over a box that reads its own document.
bool readFromSource(RichTextBox& box, const Html5ContentSource& source, ParagraphBuilder& builder,
                    const Html5ReadProgress& progress) {
  const int32_t end = box.TextLength();
  int32_t position = 0;
  while (position < end) {
    const int32_t chunkEnd = std::min(end, position + kPositionsPerProgress);
    // The length is read again only where the host had a chance to change the content.
    const int32_t stop = std::min(chunkEnd, box.TextLength());
    source.readHtml5Content(position, stop, builder);
    position = stop;
    if (position < chunkEnd) break;  // the content shrank during the last progress call
    if (position < end && progress && !progress(position - 1, box.TextLength())) return false;
  }
  const int32_t last = std::min(end, box.TextLength());
  Html5Format format;
  int32_t alignment = 0;
  bool bullet = false;
  source.readHtml5End(last, format, alignment, bullet);
  builder.end(format, alignment, bullet);
  return !progress || progress(last, box.TextLength());
}

bool BoxWalk::run(const Html5ReadProgress& progress) {
  const int32_t end = box_.TextLength();
  int32_t position = 0;
  while (position < end) {
    const int32_t chunkEnd = std::min(end, position + kPositionsPerProgress);
    // The length is read again only where the host had a chance to change the content.
    const int32_t stop = std::min(chunkEnd, box_.TextLength());
    for (; position < stop; ++position) read(position);
    closeStretch();
    readColors();
    if (position < chunkEnd) break;  // the content shrank under the walk
    if (position < end && progress && !progress(position - 1, box_.TextLength())) return false;
  }
  // The empty selection at the end of the content.
  const int32_t last = std::min(end, box_.TextLength());
  box_.setSelStart(last);
  box_.setSelLength(0);
  box_.readSelectionAttributes(read_);
  convertRead(read_, current_);
  format_ = current_.format;
  format_.color = colorOf(box_.SelColor());
  builder_.end(format_, current_.alignment, current_.bullet);
  return !progress || progress(last, box_.TextLength());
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
  if (read_.text.size() == 1)
    stretch_.text.push_back(read_.text[0]);  // the usual character, without a copy call
  else if (!read_.text.empty())
    stretch_.text += read_.text;
  else if (box_.CharAt(position) == U'\n')
    stretch_.text += '\n';
}

// One colour read for the whole stretch; a stretch of several colours is read per character.
// The stretch waits for its colour until the end of the walk's stretch of positions: the colour
// reads then go left to right, where the box finds each range next to the one before.
void BoxWalk::closeStretch() {
  if (stretch_.end <= stretch_.start) return;
  if (pendingCount_ == pending_.size()) pending_.emplace_back();
  Stretch& pending = pending_[pendingCount_++];
  pending.start = stretch_.start;
  pending.end = stretch_.end;
  // Swapped, not copied: the walk sets the stretch's attributes again before it grows.
  std::swap(pending.attributes, stretch_.attributes);
  pending.text.swap(stretch_.text);
  stretch_.text.clear();
  stretch_.start = stretch_.end;
}

// One colour read for each waiting stretch; a stretch of several colours is read per character.
void BoxWalk::readColors() {
  for (size_t i = 0; i < pendingCount_; ++i) {
    Stretch& stretch = pending_[i];
    box_.setSelStart(stretch.start);
    box_.setSelLength(stretch.end - stretch.start);
    const Variant color = box_.SelColor();
    if (color.isNull()) {
      feedEachColor(stretch);
      continue;
    }
    format_ = stretch.attributes.format;
    format_.color = colorOf(color);
    feed(stretch.text, format_, stretch.attributes);
    stretch.text.clear();
  }
  pendingCount_ = 0;
}

// Text with line ends into the builder.
void BoxWalk::feed(std::string_view text, const Html5Format& format,
                   const NineAttributes& attributes) {
  for (size_t from = 0;;) {
    const size_t lineEnd = text.find('\n', from);
    builder_.text(text.substr(from, lineEnd - from), format, attributes.alignment,
                  attributes.bullet);
    if (lineEnd == std::string_view::npos) return;
    builder_.lineEnd(format, attributes.alignment, attributes.bullet);
    from = lineEnd + 1;
  }
}

void BoxWalk::feedEachColor(const Stretch& stretch) {
  std::string character;
  for (int32_t position = stretch.start; position < stretch.end; ++position) {
    box_.setSelStart(position);
    box_.setSelLength(1);
    format_ = stretch.attributes.format;
    format_.color = colorOf(box_.SelColor());
    const char32_t c = box_.CharAt(position);
    character.clear();
    if (c == U'\n') {
      character.push_back('\n');
    } else if (c != 0) {
      utf8::append(character, c);
    }
    feed(character, format_, stretch.attributes);
  }
}

}  // namespace

namespace {

// The format the next typed character takes at a caret: moving the selection away drops a
// format written to the caret, so the walk writes it back when it puts the caret back.
struct CaretFormat {
  explicit CaretFormat(RichTextBox& box) {
    SelectionAttributes read;
    box.readSelectionAttributes(read);
    convertRead(read, attributes);
    color = box.SelColor();
  }
  void restore(RichTextBox& box) const {
    const Html5Format& f = attributes.format;
    box.setSelBold(Variant::boolean(f.bold));
    box.setSelItalic(Variant::boolean(f.italic));
    box.setSelUnderline(Variant::boolean(f.underline));
    box.setSelStrikeThru(Variant::boolean(f.strikeThru));
    if (!f.fontName.empty()) box.setSelFontName(Variant(f.fontName));
    if (f.size > 0) box.setSelFontSize(Variant(f.size));
    if (!color.isNull()) box.setSelColor(color);
  }

  NineAttributes attributes;
  Variant color;
};

}  // namespace

bool readHtml5Paragraphs(RichTextBox& box, const Html5ParagraphSink& sink,
                         const Html5ReadProgress& progress) {
  ParagraphBuilder builder(sink);
  if (const auto* source = dynamic_cast<const Html5ContentSource*>(&box))
    return readFromSource(box, *source, builder, progress);
  const int32_t start = box.SelStart();
  const int32_t length = box.SelLength();
  std::optional<CaretFormat> caret;
  if (length == 0) caret.emplace(box);
  const bool complete = BoxWalk(box, builder).run(progress);
  box.setSelStart(start);
  box.setSelLength(length);
  if (caret) caret->restore(box);
  return complete;
}

std::optional<Html5Document> readHtml5Document(RichTextBox& box,
                                               const Html5ReadProgress& progress) {
  Html5Document document;
  document.paragraphs.clear();
  bool continuing = false;  // the last paragraph collected has more pieces to come
  const Html5ParagraphSink collect = [&document, &continuing](const Html5ParagraphView& view) {
    if (!continuing) {
      Html5Paragraph& paragraph = document.paragraphs.emplace_back();
      paragraph.alignment = view.alignment;
      paragraph.bullet = view.bullet;
    }
    Html5Paragraph& paragraph = document.paragraphs.back();
    for (const Html5RunView& run : view.runs)
      paragraph.runs.push_back(Html5Run{*run.format, std::string(run.text)});
    continuing = view.continues;
    if (!view.continues) paragraph.endFormat = *view.endFormat;
  };
  if (!readHtml5Paragraphs(box, collect, progress)) return std::nullopt;
  return document;
}

}  // namespace corvane
