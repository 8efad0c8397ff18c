#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "richtext/code_pages.h"
#include "richtext/rtf_keywords.h"
#include "richtext/rtf_reader_state.h"
#include "richtext/rtf_script.h"
#include "richtext/rtf_tables.h"
#include "richtext/rtf_text_builder.h"
#include "richtext/rtf_tokenizer.h"
#include "richtext/styled_text.h"

namespace corvane::richtext {

// One pass over one RTF file (readRtf in rtf.h is the way to use it). Groups are a stack of
// states; text bytes collect until the next control word or brace and are then decoded in the
// code page of the font they were written in.
class RtfReader {
 public:
  explicit RtfReader(std::string_view file) : tokenizer_(file) {}

  StyledText read();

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
  void handleText(std::string_view bytes);
  void handleByte(unsigned char byte);
  void handleUnicode(int32_t value);
  void flushBytes();
  void flushHighSurrogate();
  void emit(char32_t codePoint);
  void emitBody(char32_t codePoint);
  void endParagraph();
  int codePage() const;

  // rtf_reader_format.cpp
  RtfFormatKey keyFor(const RtfGroupState& group, RtfScript script) const;
  CharFormat resolve(const RtfFormatKey& key) const;
  ParagraphFormat paragraphFormat(const RtfGroupState& group) const;
  const RtfFont* fontFor(int number) const;

  RtfTokenizer tokenizer_;
  std::vector<RtfGroupState> stack_;
  RtfGroupState lastRoot_;  // the outermost group's state when it closed
  size_t excessDepth_ = 0;
  bool finished_ = false;
  bool optionalNext_ = false;  // after \*
  int fallbackLeft_ = 0;       // \ucN characters still to skip after a \uN
  char32_t highSurrogate_ = 0;

  std::string bytes_;
  int bytesCodePage_ = 0;
  std::u32string decoded_;
  CodePageDecoder decoder_;

  int ansiCodePage_ = 1252;
  int defaultFont_ = 0;
  RtfFontTable fonts_;
  RtfColorTable colors_;
  RtfListTable lists_;

  RtfTextBuilder builder_;
  RtfFormatKey lastKey_;
  bool haveKey_ = false;
};

}  // namespace corvane::richtext
