/*
 * Decodes text bytes of a given code page to UTF-32 and encodes single code points to cp1252.
 * CodePageDecoder::decode sends UTF-8 to the utf8 helper, cp1252 to a table and other pages to an
 * iconv converter, opened on first use and kept until the decoder is destroyed. A page that iconv
 * cannot open is read as cp1252. Decoded text is appended to the caller's string, so one string
 * can collect runs in different code pages.
 */
#include "richtext/code_pages.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <string>

#include "core/utf8.h"

namespace corvane::richtext {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Bytes 0x80..0x9F of cp1252; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The names glibc's iconv knows a Windows code page by, most specific first.
std::vector<std::string> iconvNames(int codePage) {
  switch (codePage) {
    case 10000:
      return {"MACINTOSH"};
    case 20866:
      return {"KOI8-R"};
    case 21866:
      return {"KOI8-U"};
    case 20127:
      return {"ASCII"};
    case 950:
      return {"CP950", "BIG5"};
    case 936:
      return {"CP936", "GBK"};
    case 949:
      return {"CP949", "UHC"};
    case 932:
      return {"CP932", "SHIFT_JIS"};
    case 1361:
      return {"JOHAB"};
    default:
      break;
  }
  if (codePage >= 28591 && codePage <= 28606) {
    // 28591 gives ISO-8859-1 and 28605 gives ISO-8859-15.
    return {"ISO-8859-" + std::to_string(codePage - 28590)};
  }
  return {"CP" + std::to_string(codePage), "WINDOWS-" + std::to_string(codePage)};
}

// Sized once and written in place: the reader decodes every text byte of a file through this.
void decodeCp1252Into(std::string_view bytes, std::u32string& out) {
  // The string may already hold text, so writing starts at its old end. The pointer is taken after
  // resize, which can move the storage.
  const size_t start = out.size();
  out.resize(start + bytes.size());
  char32_t* to = out.data() + start;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    *to++ = byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : char32_t{byte};
  }
}

}  // namespace

int codePageOfCharset(int charset) {
  switch (charset) {
    case 0:
      return 1252;
    case 77:
      return 10000;
    case 128:
      return 932;
    case 129:
      return 949;
    case 130:
      return 1361;
    case 134:
      return 936;
    case 136:
      return 950;
    case 161:
      return 1253;
    case 162:
      return 1254;
    case 163:
      return 1258;
    case 177:
      return 1255;
    case 178:
      return 1256;
    case 186:
      return 1257;
    case 204:
      return 1251;
    case 222:
      return 874;
    case 238:
      return 1250;
    case 254:
      return 437;
    case 255:
      return 850;
    default:
      // 0 tells the caller that the charset has no code page here.
      return 0;
  }
}

char32_t decodeCp1252(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kCp1252High[byte - 0x80];
  return byte;
}

// The inverse of decodeCp1252, or -1 when no byte stands for the code point. 0x20AC is found at
// index 0 and gives 0x80, while code point 0x80 itself gives -1.
int encodeCp1252(char32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    return static_cast<int>(codePoint);
  }
  for (size_t i = 0; i < kCp1252High.size(); ++i) {
    if (kCp1252High[i] == codePoint) return static_cast<int>(0x80 + i);
  }
  return -1;
}

CodePageDecoder::~CodePageDecoder() {
  for (auto& [codePage, converter] : converters_) {
    // Pages that failed to open are kept as null entries and have nothing to close.
    if (converter) iconv_close(static_cast<iconv_t>(converter));
  }
}

void CodePageDecoder::decode(int codePage, std::string_view bytes, std::u32string& out) {
  if (codePage == 65001) {
    out += utf8::decode(bytes);
    return;
  }
  if (codePage != 1252) {
    if (void* converter = converterFor(codePage)) {
      decodeWithIconv(converter, bytes, out);
      return;
    }
  }
  decodeCp1252Into(bytes, out);
}

void* CodePageDecoder::converterFor(int codePage) {
  for (auto& [known, converter] : converters_) {
    if (known == codePage) return converter;
  }
  void* opened = nullptr;
  for (const std::string& name : iconvNames(codePage)) {
    // The byte order is named so that the output carries no byte-order mark and has its low byte
    // first on every machine.
    iconv_t converter = iconv_open("UTF-32LE", name.c_str());
    if (converter != reinterpret_cast<iconv_t>(-1)) {
      opened = converter;
      break;
    }
  }
  // A failure is stored too, so a page without a converter is not looked up in iconv again for
  // each run of text.
  converters_.emplace_back(codePage, opened);
  return opened;
}

void CodePageDecoder::decodeWithIconv(void* handle, std::string_view bytes, std::u32string& out) {
  auto converter = static_cast<iconv_t>(handle);
  // The converter is reused between calls; this clears any shift state an earlier text left
  // behind.
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  std::array<char, 1024> buffer;
  while (inLeft > 0) {
    char* outPtr = buffer.data();
    size_t outLeft = buffer.size();
    size_t result = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
    // errno is read at once, before push_back or another call can change it.
    int failure = result == static_cast<size_t>(-1) ? errno : 0;
    // Runs after a failure as well: what was converted before the bad byte is already in the
    // buffer. A full buffer holds 256 characters.
    for (const char* p = buffer.data(); p + 4 <= outPtr; p += 4) {
      auto byte = [p](int i) { return static_cast<char32_t>(static_cast<unsigned char>(p[i])); };
      out.push_back(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24);
    }
    if (failure == EILSEQ || failure == EINVAL) {
      // An undefined or truncated sequence: one replacement for its first byte, then go on.
      out.push_back(kReplacement);
      // iconv leaves the input at the start of the bad sequence, so without this step the loop
      // would meet the same byte forever. The bytes after it are then tried afresh.
      ++in;
      --inLeft;
      iconv(converter, nullptr, nullptr, nullptr, nullptr);
    } else if (failure != 0 && failure != E2BIG) {
      // A full buffer (E2BIG) does not end up here: the next round empties it again and continues
      // where the input stopped. Other errors end the decoding and keep what was appended.
      break;
    }
  }
}

}  // namespace corvane::richtext
