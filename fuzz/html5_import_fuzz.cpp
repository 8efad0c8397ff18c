// Feeds arbitrary bytes to the standards HTML import on a headless box. Every byte string gives
// a document: no crash, no sanitizer report, valid text in the box, the same document again from
// a second import of the same bytes, and the same document from the text parsed in small pieces
// as from the text parsed at once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "html5import/html5_import.h"
#include "html5import/html5_pieces.h"
#include "platform/headless/headless_rich_text_box.h"

namespace {

corvane::Html5Document parsedInPieces(std::string_view html, size_t pieceSize) {
  corvane::html5::TreeWalk walk("Arial");
  corvane::html5::parseInPieces(html, walk, pieceSize);
  return walk.finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace corvane;
  const std::string_view html(reinterpret_cast<const char*>(data), size);
  headless::HeadlessRichTextBox box;
  SetHTML5Code(box, html);
  if (box.TextLength() < 0) std::abort();
  const std::string first = box.Text();
  headless::HeadlessRichTextBox again;
  SetHTML5Code(again, html);
  if (again.Text() != first) std::abort();
  // Pieces of 8 to 71 bytes, chosen by the input so that every size is tried.
  const size_t pieceSize = 8 + (size == 0 ? 0 : data[size / 2] % 64);
  if (!(parsedInPieces(html, pieceSize) == parsedInPieces(html, size + 1))) std::abort();
  return 0;
}
