#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane::richtext {

// The Windows code page that an RTF \fcharsetN stands for, or 0 when the charset means "the
// document's own code page" (default, symbol and unknown charsets). Charset 0 is Western
// (cp1252) whatever \ansicpg says, as Word and LibreOffice read it.
int codePageOfCharset(int charset);

// Windows-1252, built in so that the common case needs no converter: the five bytes the code page
// leaves undefined map to the C1 control of the same value, as Windows does.
char32_t decodeCp1252(unsigned char byte);
// The cp1252 byte for a code point, or -1 when cp1252 has no such character.
int encodeCp1252(char32_t codePoint);

// Decodes bytes in Windows code pages to code points: cp1252 and UTF-8 built in, every other code
// page through the C library's iconv. A code page iconv does not know falls back to cp1252.
// Converters are opened on first use and kept until the decoder goes.
class CodePageDecoder {
 public:
  CodePageDecoder() = default;
  CodePageDecoder(const CodePageDecoder&) = delete;
  CodePageDecoder& operator=(const CodePageDecoder&) = delete;
  ~CodePageDecoder();

  // Appends the text of bytes to out; a byte sequence the code page does not define becomes
  // U+FFFD, one per bad byte.
  void decode(int codePage, std::string_view bytes, std::u32string& out);

 private:
  // An iconv descriptor for the code page, or nullptr when none can be opened.
  void* converterFor(int codePage);
  void decodeWithIconv(void* converter, std::string_view bytes, std::u32string& out);

  std::vector<std::pair<int, void*>> converters_;
};

}  // namespace corvane::richtext
