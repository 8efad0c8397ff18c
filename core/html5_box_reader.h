#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "core/html5_document.h"
#include "core/html5_writer.h"
#include "core/rich_text_box.h"

namespace corvane {

// Called after each stretch of positions read (and after the last): the last position read and
// the box's length now. False stops the reading.
using Html5ReadProgress = std::function<bool(int32_t position, int32_t total)>;

// Receives each paragraph read, in order (a long one in pieces, see Html5ParagraphView); the
// view holds until the call returns.
using Html5ParagraphSink = std::function<void(const Html5ParagraphView&)>;

// Takes a box's content in order: stretches of text in one format, and line ends, each with the
// attributes of its paragraph (a paragraph takes them from its first stretch or line end).
class Html5ContentSink {
 public:
  // Text without line ends; never empty.
  virtual void text(std::string_view text, const Html5Format& format, int32_t alignment,
                    bool bullet) = 0;
  // The line end that closes a paragraph, in its own format.
  virtual void lineEnd(const Html5Format& format, int32_t alignment, bool bullet) = 0;

 protected:
  ~Html5ContentSink() = default;
};

// A box that hands its content to the reader straight from its document: the same text,
// formats and paragraph attributes that the walk through its selection reads, without moving
// the selection (so without its notifications, and a caret keeps the format written to it).
class Html5ContentSource {
 public:
  // Positions [start, end), clipped to the content, in order.
  virtual void readHtml5Content(int32_t start, int32_t end, Html5ContentSink& sink) const = 0;
  // What the empty selection at `position` (the end of what was read) reads once the walk has
  // moved the selection there: the last paragraph's line format and its paragraph attributes.
  virtual void readHtml5End(int32_t position, Html5Format& format, int32_t& alignment,
                            bool& bullet) const = 0;

 protected:
  ~Html5ContentSource() = default;
};

// Reads the box's formatted content, handing each paragraph to the sink as soon as it is
// complete (so a writer can go along and the reader keeps one paragraph). A box that is an
// Html5ContentSource gives it directly; any other is walked through its selection: the
// export's one-character step at each position (selectCharacterAndRead), and one SelColor read
// per stretch of positions whose other attributes are equal (one read per character only where
// such a stretch mixes colours), the box's selection put back as it was at the end, and a
// caret's insertion format with it. Either way the positions run from 0 to the length read at
// the start, in stretches of a few thousand with a progress call after each; the empty
// selection at the end gives the last paragraph's line format; content that shrinks during a
// progress call ends the reading early. False when progress said stop.
bool readHtml5Paragraphs(RichTextBox& box, const Html5ParagraphSink& sink,
                         const Html5ReadProgress& progress = {});

// The same, collected into a document; empty when progress said stop.
std::optional<Html5Document> readHtml5Document(RichTextBox& box,
                                               const Html5ReadProgress& progress = {});

}  // namespace corvane
