#pragma once

#include "core/html5_document.h"
#include "core/rich_text_box.h"

namespace corvane {

// Replaces the box's content with the document: its text in one write, then each attribute
// written once over every stretch where it differs from the document's first format (character
// attributes of the line ends included, from their paragraphs' line formats), then alignment
// and bullets per stretch of paragraphs that share them. The caret ends at the end of the text.
void writeHtml5Document(RichTextBox& box, const Html5Document& document);

// Writes a document to the box a batch of paragraphs at a time, so that only a batch is held:
// the box ends as writeHtml5Document of the whole document leaves it (text, character,
// line-end and paragraph formats, caret and its format), with one Change more for each batch
// after the first. The writes join one undo step as one writeHtml5Document's do; a redo of it
// may select another part of the text.
class Html5BatchWriter {
 public:
  explicit Html5BatchWriter(RichTextBox& box) : box_(box) {}
  // The next paragraphs in order. The first continues the previous batch's last when that one
  // was written without its line end. `lineEndAfterLast`: the last paragraph is complete and
  // its line end (in its endFormat) is written; else it goes on in the next batch.
  void write(const Html5Document& batch, bool lineEndAfterLast);
  // The rest of the document, whose last paragraph ends it; the only call for a document that
  // was never cut into batches.
  void finish(const Html5Document& rest);

 private:
  Html5Paragraph track(const Html5Paragraph& paragraph, bool emptyLast);

  RichTextBox& box_;
  bool started_ = false;
  int32_t end_ = 0;                  // the box's text length after the batches written
  Variant setTextFace_;              // the face setText gave the text
  Html5Paragraph setTextParagraph_;  // the paragraph format setText gave the text (no runs)
  // The first paragraph and whether every paragraph so far shares its alignment (bullet).
  bool tracking_ = false;
  Html5Paragraph first_;
  bool firstAlignment_ = true, firstBullet_ = true;
};

// Writes the document over the box's selection as a paste does, through SelText (which fails
// with error 70 over protected text), then its formats the same way; the paragraphs the pasted
// text starts take its alignment and bullets. The caret ends after the text.
void insertHtml5Document(RichTextBox& box, const Html5Document& document);

}  // namespace corvane
