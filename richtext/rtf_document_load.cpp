#include "richtext/rtf_document_load.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/error.h"
#include "richtext/file_access.h"
#include "richtext/rtf.h"

namespace corvane::richtext {
namespace {

// Empties the document at the reader's first word (the reader has seen the file is RTF by then)
// and appends what it reads at the end. A paragraph's line end goes in when more follows it:
// the last paragraph of the file ends without one, as the reader's formatted text has it.
class DocumentSink final : public RtfSink {
 public:
  DocumentSink(Document& document, std::string_view file) : document_(document), file_(file) {}

  // The paragraph's text collects here and goes into the document at its end, in one piece.
  void appendText(std::u32string_view text, uint32_t number, const CharFormat& format) override {
    start();
    putPendingLineEnd();
    const FormatId id = formatId(number, format);
    const auto count = static_cast<int32_t>(text.size());
    if (!runs_.empty() && runs_.back().second == id) {
      runs_.back().first += count;
    } else {
      runs_.emplace_back(count, id);
    }
    text_.append(text);
    openHasText_ = true;
  }

  void endParagraph(const ParagraphFormat& format, uint32_t endNumber,
                    const CharFormat& endFormat) override {
    start();
    putPendingLineEnd();
    putText();
    document_.setParagraphFormat(document_.paragraphCount() - 1, format);
    pendingLineEnd_ = formatId(endNumber, endFormat);
    lastEnd_ = pendingLineEnd_;
    openHasText_ = false;
  }

  // The format an empty document reports is the last paragraph's end format.
  void finish(const ParagraphFormat& format, uint32_t, const CharFormat& endFormat) override {
    start();
    CharFormat emptyFormat = endFormat;
    if (openHasText_ || !lastEnd_) {
      putPendingLineEnd();
      putText();
      document_.setParagraphFormat(document_.paragraphCount() - 1, format);
    } else {
      emptyFormat = document_.format(*lastEnd_);  // the open paragraph is left out
    }
    // An empty document holds that format in its single run too, as clear() sets it.
    if (document_.length() == 0) {
      document_.clear(emptyFormat, document_.paragraphFormat(0));
    } else {
      document_.setEmptyFormat(emptyFormat);
    }
  }

 private:
  // The document keeps its revision counting up, so that whatever its users keep by revision
  // is seen to be out of date. Room is made at once for what the file can hold at most, so that
  // the buffers never grow and copy while it loads: a character takes at least a byte of the
  // file, and every token that begins with a backslash or is a brace takes a byte more than the
  // character it may stand for; a new run needs a new format, which only such a token gives.
  void start() {
    if (started_) return;
    document_.clear();
    const size_t tokens = markupBytes(file_);
    const auto most = [](size_t n) { return static_cast<int32_t>(std::min<size_t>(n, INT32_MAX)); };
    document_.reserveForAppend(most(file_.size() - tokens), most(tokens + 1), 0);
    started_ = true;
  }

  // The backslashes and braces of a file, counted in one pass without a branch: in blocks of
  // 255 bytes, whose counts fit a byte, so that the compiler counts many bytes at once.
  static size_t markupBytes(std::string_view file) {
    size_t count = 0;
    for (size_t at = 0; at < file.size();) {
      const size_t end = std::min(file.size(), at + 255);
      uint8_t block = 0;
      for (; at < end; ++at) {
        const char c = file[at];
        block = static_cast<uint8_t>(block + ((c == '\\') | (c == '{') | (c == '}')));
      }
      count += block;
    }
    return count;
  }

  FormatId formatId(uint32_t number, const CharFormat& format) {
    if (number >= ids_.size()) ids_.resize(number + 1, kNotInterned);
    FormatId& id = ids_[number];
    if (id == kNotInterned) id = document_.internFormat(format);
    return id;
  }

  void putText() {
    if (text_.empty()) return;
    document_.appendText(text_, runs_);
    text_.clear();
    runs_.clear();
  }

  void putPendingLineEnd() {
    if (!pendingLineEnd_) return;
    document_.appendLineEnd(*pendingLineEnd_);
    pendingLineEnd_.reset();
  }

  static constexpr FormatId kNotInterned = ~FormatId{0};

  Document& document_;
  std::string_view file_;
  std::vector<FormatId> ids_;  // by the reader's format number
  std::u32string text_;        // of the open paragraph, not yet in the document
  std::vector<std::pair<int32_t, FormatId>> runs_;  // text_'s formats
  std::optional<FormatId> pendingLineEnd_;
  std::optional<FormatId> lastEnd_;  // the line end format of the last paragraph ended
  bool openHasText_ = false;
  bool started_ = false;
};

}  // namespace

void loadRtf(std::string_view file, Document& document) {
  DocumentSink sink(document, file);
  readRtf(file, sink);
}

void loadRtfFile(const std::string& path, Document& document) {
  const std::string data = readWholeFile(path);
  try {
    loadRtf(data, document);
  } catch (const Error& e) {
    throw Error(e.number(), path + ": " + e.detail());
  }
}

}  // namespace corvane::richtext
