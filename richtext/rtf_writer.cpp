#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/utf8.h"
#include "richtext/rtf.h"
#include "richtext/rtf_file_writer.h"
#include "richtext/rtf_script.h"
#include "richtext/rtf_writer_text.h"

namespace corvane::richtext {
namespace {

using namespace std::string_view_literals;

// One bullet list, written both as a Word list (\listtable, \ls1, which LibreOffice and Word
// read) and as the older paragraph numbering (\pn, which WordPad reads). The label text groups
// are for readers that know neither.
constexpr std::string_view kListTables =
    "{\\*\\listtable{\\list\\listtemplateid1\\listsimple{\\listlevel\\levelnfc23\\levelnfcn23"
    "\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1{\\leveltext\\'01\\u8226\\'95;}"
    "{\\levelnumbers;}\\fi-360\\li720\\lin720 }{\\listname ;}\\listid1}}\n"
    "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}\n";
constexpr std::string_view kBulletParagraph =
    "{\\listtext\\u8226\\'95\\tab}\\ls1\\ilvl0\\fi-360\\li720"
    "{\\*\\pn\\pnlvlblt\\pnindent360{\\pntxtb\\u8226\\'95}}";

std::string_view familyOf(const std::string& name) {
  static const std::unordered_map<std::string, std::string_view> families = {
      {"Times New Roman", "\\froman"}, {"Times", "\\froman"},         {"Georgia", "\\froman"},
      {"Arial", "\\fswiss"},           {"Helvetica", "\\fswiss"},     {"Verdana", "\\fswiss"},
      {"Tahoma", "\\fswiss"},          {"MS Sans Serif", "\\fswiss"}, {"Courier New", "\\fmodern"},
      {"Courier", "\\fmodern"},
  };
  auto it = families.find(name);
  return it == families.end() ? "\\fnil" : it->second;
}

// Sizes go to the nearest half point, within what RTF readers and the box take.
int halfPoints(float points) {
  if (!std::isfinite(points)) return 24;
  return static_cast<int>(std::clamp(std::lround(points * 2), 2L, 3276L));
}

// Appends a control word with its number, without a temporary string.
void appendWord(std::string& out, std::string_view word, int number) {
  out += word;
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, number);
  out.append(digits, result.ptr);
}

// Below this every character is of the Western script class (see rtf_script.cpp).
constexpr char32_t kFirstSpecialScript = 0x0590;

}  // namespace

void RtfFileWriter::noteFormat(const CharFormat& format) {
  fontNumber(format.fontName);
  int32_t color = format.color & 0xFFFFFF;
  if (color != 0 && color != lastColor_ &&
      colorIndex_.try_emplace(color, static_cast<int>(colors_.size()) + 1).second) {
    colors_.push_back(color);
  }
  if (color != 0) lastColor_ = color;
}

// Runs after runs share a few faces, so the last one is answered without hashing.
int RtfFileWriter::fontNumber(const std::string& name) {
  if (lastFont_ >= 0 && fonts_[static_cast<size_t>(lastFont_)] == name) return lastFont_;
  const auto [it, added] = fontIndex_.try_emplace(name, static_cast<int>(fonts_.size()));
  if (added) fonts_.push_back(name);
  lastFont_ = it->second;
  return lastFont_;
}

void RtfFileWriter::writeHeader() {
  if (fonts_.empty()) noteFormat(CharFormat{});
  out_ += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"sv;
  writeFontTable();
  writeColorTable();
  if (hasBullets_) out_ += kListTables;
}

void RtfFileWriter::writeFontTable() {
  out_ += "{\\fonttbl"sv;
  for (size_t i = 0; i < fonts_.size(); ++i) {
    appendWord(out_, "{\\f", static_cast<int>(i));
    out_ += familyOf(fonts_[i]);
    out_ += "\\fcharset0 "sv;
    appendRtfFontName(utf8::decode(fonts_[i]), out_);
    out_ += ";}"sv;
  }
  out_ += "}\n"sv;
}

// Entry 0 is the automatic colour, which stands for colour 0 (black).
void RtfFileWriter::writeColorTable() {
  out_ += "{\\colortbl ;"sv;
  for (int32_t color : colors_) {
    appendWord(out_, "\\red", color & 0xFF);
    appendWord(out_, "\\green", (color >> 8) & 0xFF);
    appendWord(out_, "\\blue", (color >> 16) & 0xFF);
    out_ += ";"sv;
  }
  out_ += "}\n"sv;
}

void RtfFileWriter::beginParagraph(const ParagraphFormat& format) {
  out_ += "\\pard\\plain"sv;
  switch (format.alignment) {
    case Alignment::Left:
      out_ += "\\ql"sv;
      break;
    case Alignment::Right:
      out_ += "\\qr"sv;
      break;
    case Alignment::Center:
      out_ += "\\qc"sv;
      break;
  }
  if (format.bullet) out_ += kBulletParagraph;
}

void RtfFileWriter::writeRun(std::u32string_view text, const CharFormat& format) {
  writeFormat(format, scriptsIn(text));
  appendRtfText(text, out_);
}

void RtfFileWriter::writeRun(std::u32string_view text, const CharFormat& format, uint32_t id) {
  const Scripts scripts = scriptsIn(text);
  if (scripts.eastAsian || scripts.complex)
    writeFormat(format, scripts);
  else
    writePlainFormat(format, id);
  appendRtfText(text, out_);
}

void RtfFileWriter::appendLatin1(const uint8_t* bytes, size_t count) {
  appendRtfLatin1(bytes, count, out_);
  maybeSpill();
}

void RtfFileWriter::writeRunText(std::u32string_view text) {
  appendRtfText(text, out_);
  maybeSpill();
}

void RtfFileWriter::closeRun(bool endsParagraph) {
  out_ += endsParagraph ? "\\par}\n"sv : "}"sv;
  maybeSpill();
}

// The line end carries its own format (what an empty paragraph types in).
void RtfFileWriter::writeLineEnd(const CharFormat& endFormat) {
  writeFormat(endFormat, Scripts{});
  out_ += "\\par}\n"sv;
  maybeSpill();
}

void RtfFileWriter::writeLineEnd(const CharFormat& endFormat, uint32_t id) {
  writePlainFormat(endFormat, id);
  out_ += "\\par}\n"sv;
  maybeSpill();
}

std::string RtfFileWriter::finish() {
  out_ += "}\n"sv;
  if (spill_) {
    spill_(out_);
    out_.clear();
    return {};
  }
  return std::move(out_);
}

// The words of a format depend only on it once the tables are written, so each id's are made
// by writeFormat once, kept, and copied for every later run of the format.
void RtfFileWriter::writePlainFormat(const CharFormat& format, uint32_t id) {
  if (id >= formatStarts_.size()) {
    formatStarts_.resize(size_t{id} + 1, kNone);
    formatLengths_.resize(size_t{id} + 1, 0);
  }
  if (formatStarts_[id] == kNone) {
    const size_t start = out_.size();
    writeFormat(format, Scripts{});
    formatStarts_[id] = static_cast<uint32_t>(formatWords_.size());
    formatLengths_[id] = static_cast<uint32_t>(out_.size() - start);
    formatWords_.append(out_, start, out_.size() - start);
    return;
  }
  out_.append(formatWords_, formatStarts_[id], formatLengths_[id]);
}

RtfFileWriter::Scripts RtfFileWriter::scriptsIn(std::u32string_view text) {
  Scripts scripts;
  // The usual run has no character of a special script: one pass without a branch says so.
  bool special = false;
  for (char32_t c : text) special |= c >= kFirstSpecialScript;
  if (!special) return scripts;
  for (char32_t c : text) {
    if (c < kFirstSpecialScript) continue;  // the usual text, looked at without a call
    RtfScript script = scriptOf(c);
    scripts.eastAsian = scripts.eastAsian || script == RtfScript::EastAsian;
    scripts.complex = scripts.complex || script == RtfScript::Complex;
  }
  return scripts;
}

// Word processors take East Asian and complex-script text's font, size, bold and italic from
// the associated properties (\af \afs \ab \ai after \dbch or \rtlch), so runs with such text
// carry them as well.
void RtfFileWriter::writeAssociated(std::string_view mode, int font, int size,
                                    const CharFormat& format) {
  out_ += mode;
  appendWord(out_, "\\af", font);
  appendWord(out_, "\\afs", size);
  if (format.bold) out_ += "\\ab"sv;
  if (format.italic) out_ += "\\ai"sv;
}

// Opens a group with the complete character format; the group starts from \plain.
void RtfFileWriter::writeFormat(const CharFormat& format, Scripts scripts) {
  int font = fontNumber(format.fontName);
  int size = halfPoints(format.size);
  appendWord(out_, "{\\f", font);
  appendWord(out_, "\\fs", size);
  if (format.bold) out_ += "\\b"sv;
  if (format.italic) out_ += "\\i"sv;
  if (format.underline) out_ += "\\ul"sv;
  if (format.strikeThru) out_ += "\\strike"sv;
  int32_t color = format.color & 0xFFFFFF;
  if (color != 0) appendWord(out_, "\\cf", colorIndex_.at(color));
  if (format.protectedText) out_ += "\\protect"sv;
  if (scripts.complex) writeAssociated("\\rtlch", font, size, format);
  if (scripts.eastAsian) writeAssociated("\\dbch", font, size, format);
  if (scripts.complex) out_ += "\\ltrch"sv;
  out_ += ' ';
}

// Room for the usual file: the text with a little more, and the words of each run.
size_t RtfFileWriter::expectedSize(size_t characters, size_t runs) {
  return 1024 + characters * 5 / 4 + runs * 24;
}

std::string writeRtf(const StyledText& text) {
  RtfFileWriter writer;
  size_t characters = 0, runs = 0;
  for (const StyledParagraph& paragraph : text.paragraphs) {
    for (const StyledRun& run : paragraph.runs) {
      writer.noteFormat(run.format);
      characters += run.text.size();
    }
    writer.noteFormat(paragraph.endFormat);
    writer.noteBullet(paragraph.format.bullet);
    runs += paragraph.runs.size() + 1;
  }
  writer.reserve(RtfFileWriter::expectedSize(characters, runs));
  writer.writeHeader();
  for (const StyledParagraph& paragraph : text.paragraphs) {
    writer.beginParagraph(paragraph.format);
    const std::vector<StyledRun>& paragraphRuns = paragraph.runs;
    bool ended = false;
    for (size_t i = 0; i < paragraphRuns.size(); ++i) {
      const StyledRun& run = paragraphRuns[i];
      if (run.text.empty()) continue;
      writer.writeRun(run.text, run.format);
      ended = i + 1 == paragraphRuns.size() && run.format == paragraph.endFormat;
      writer.closeRun(ended);
    }
    if (!ended) writer.writeLineEnd(paragraph.endFormat);
  }
  return writer.finish();
}

}  // namespace corvane::richtext
