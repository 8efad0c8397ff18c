#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/html5_document.h"

namespace corvane {

struct Html5WriteOptions {
  // A fragment to embed (one <div>) instead of a whole page.
  bool fragment = false;
  // The page's title; empty takes the document's first line of text ("Document" when it has
  // none).
  std::string title;
};

// A paragraph as the writer takes it, its runs and formats seen where their owner keeps them.
struct Html5RunView {
  const Html5Format* format = nullptr;
  std::string_view text;  // UTF-8, no line ends
};
// A long paragraph may come in pieces: each but the last `continues`, holds some of its runs
// (at least one) and no end format; the last holds the rest and the end format. The paragraph's
// block takes its face, size and colour from its first piece.
struct Html5ParagraphView {
  int32_t alignment = 0;  // a surface alignment code: 0 left, 1 right, 2 centre
  bool bullet = false;
  std::span<const Html5RunView> runs;  // neighbours differ in format; none is empty
  const Html5Format* endFormat = nullptr;
  bool continues = false;
};

// Standards HTML that a browser shows as the document: every paragraph a block that keeps every
// space and tab (white-space: pre-wrap), empty ones holding a <br>, bulleted paragraphs as the
// items of one list per stretch of them. The face, size and colour go where most text shares
// them: the outer <div> sets the most common ones of the document's start (by length of text),
// a paragraph whose runs mostly share others sets those on its own block, and each run of equal
// format is one element whose style names only what differs from its paragraph. The same
// document always gives the same text.
std::string writeHtml5(const Html5Document& document, const Html5WriteOptions& options = {});

// The same writer, paragraph by paragraph as they come, so that a reader need not keep the whole
// document: the base is chosen from the first paragraphs up to 4096 bytes of text (all of them
// when the document is shorter), which wait (copied) until then; later paragraphs are written as
// they come, into the one buffer that finish() hands out.
class Html5Writer {
 public:
  explicit Html5Writer(Html5WriteOptions options = {});
  ~Html5Writer();
  Html5Writer(const Html5Writer&) = delete;
  Html5Writer& operator=(const Html5Writer&) = delete;

  // Room for the HTML, when the caller can tell its size.
  void reserve(size_t bytes);
  // The length of the text to come (line ends included), when the caller knows it: once the
  // first paragraphs are written, room is made for the rest at the rate they took.
  void expectTextLength(size_t characters);
  void add(const Html5ParagraphView& paragraph);
  void add(const Html5Paragraph& paragraph);
  // The page or the fragment; the writer is done after it.
  std::string finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Text as HTML character data: &, < and > as references, the no-break space as &nbsp;,
// control characters other than the tab as numeric references (NUL as U+FFFD, which is what a
// parser makes of it).
void appendHtml5Text(std::string& out, std::string_view text);

// A CSS string in single quotes that is also safe inside a double-quoted HTML attribute: every
// ASCII character other than letters, digits, space, "-", "_", "." and "," is written as a CSS
// escape (\27 for the quote), so no text can end the string, the declaration or the attribute.
void appendCssString(std::string& out, std::string_view text);

}  // namespace corvane
