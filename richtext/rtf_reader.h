#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "richtext/code_pages.h"
#include "richtext/rtf_code_points.h"
#include "richtext/rtf_format_numbers.h"
#include "richtext/rtf_keywords.h"
#include "richtext/rtf_reader_state.h"
#include "richtext/rtf_script.h"
#include "richtext/rtf_sink.h"
#include "richtext/rtf_tables.h"
#include "richtext/rtf_tokenizer.h"
#include "richtext/styled_text.h"

namespace corvane::richtext {

// One pass over one RTF file into a sink (readRtf in rtf.h and loadRtf in rtf_document_load.h
// are the ways to use it). Groups are a stack of states; text bytes collect until the next
// control word or brace and are then decoded, all at once, in the code page of the font they
// were written in, and handed to the sink as one piece of one format.
class RtfReader {
 public:
  RtfReader(std::string_view file, RtfSink& sink) : tokenizer_(file), sink_(sink) {}

  void read();

 private:
  // Deeper groups than this share the state of the deepest one, so nesting costs no memory.
  static constexpr size_t kMaxDepth = 1000;

  RtfGroupState& state() { return stack_.back(); }
  const RtfGroupState& state() const { return stack_.back(); }

  void handleToken(const RtfToken& token);
  bool skipFallback(const RtfToken& token);
  void openGroup();
  void closeGroup();

  // rtf_reader_words.cpp
  void handleWord(std::string_view word, bool hasParam, int32_t param);
  bool enterDestination(RtfKeyword keyword, bool optional);
  void handleBodyWord(const RtfKeywordInfo& info, bool hasParam, int32_t param);
  void handleCharacterWord(RtfKeyword keyword, bool on, bool hasParam, int32_t param);
  void handleTableWord(RtfKeyword keyword, int32_t param);
  void handleSymbol(char symbol);

  // rtf_reader_text.cpp
  bool decodeBodyText();
  void handleText(std::string_view bytes);
  void handleByte(unsigned char byte);
  void handleUnicode(int32_t value);
  void flushBytes();
  bool hasPendingText() const { return !bytes_.empty() || !decoded_.empty(); }
  void flushHighSurrogate();
  void emit(char32_t codePoint);
  // `clean`: the text is known to hold no character the body drops.
  void emitText(std::u32string_view text, bool clean = false);
  void emitBody(std::u32string_view text, bool clean);
  void appendRun(std::u32string_view text, const RtfFormatKey& key);
  void endParagraph();
  int codePage();

  // rtf_reader_format.cpp
  RtfFormatKey keyFor(const RtfGroupState& group, RtfScript script) const;
  CharFormat resolve(const RtfFormatKey& key) const;
  // The number of the format a key resolves to with the tables as they are now.
  uint32_t formatNumber(const RtfFormatKey& key);
  ParagraphFormat paragraphFormat(const RtfGroupState& group) const;
  const RtfFont* fontFor(int number) const;
  // Forgets what was looked up in the font and colour tables when they changed since.
  void followTables() {
    if (fonts_.revision() != fontsSeen_ || colors_.revision() != colorsSeen_ ||
        defaultFont_ != defaultFontSeen_)
      forgetTables();
  }
  void forgetTables();

  RtfTokenizer tokenizer_;
  std::vector<RtfGroupState> stack_;
  RtfGroupState lastRoot_;  // the outermost group's state when it closed
  size_t excessDepth_ = 0;
  bool finished_ = false;
  bool optionalNext_ = false;  // after \*
  int fallbackLeft_ = 0;       // \ucN characters still to skip after a \uN
  char32_t highSurrogate_ = 0;

  // Text not yet handed over, all in one code page: bytes still to decode, and text decoded.
  std::string bytes_;
  int bytesCodePage_ = 0;
  RtfCodePoints decoded_;
  std::u32string wide_;         // bytes of other code pages decoded, on their way to decoded_
  bool decodedIsClean_ = true;  // decoded_ holds no character the body drops
  std::u32string kept_;         // decoded text without the characters the body drops
  CodePageDecoder decoder_;

  int ansiCodePage_ = 1252;
  int defaultFont_ = 0;
  RtfFontTable fonts_;
  RtfColorTable colors_;
  RtfListTable lists_;

  RtfSink& sink_;
  RtfFormatNumbers formats_;
  // The tables' revisions and \deff that the numbers' keys and the code page below were
  // looked up with.
  uint32_t fontsSeen_ = 0;
  uint32_t colorsSeen_ = 0;
  int defaultFontSeen_ = 0;
  // The format of the body text last handed over, by key: text of the same key goes with it.
  RtfFormatKey lastKey_;
  uint32_t lastNumber_ = 0;
  bool haveKey_ = false;
  // The code page of the last font looked up for text bytes.
  int codePageFont_ = kUnset;
  int codePageOfFont_ = 0;
  bool haveCodePage_ = false;
};

}  // namespace corvane::richtext
