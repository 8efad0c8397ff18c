#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/utf8.h"
#include "richtext/rtf.h"
#include "richtext/rtf_script.h"
#include "richtext/rtf_writer_text.h"

namespace corvane::richtext {
namespace {

// One bullet list, written both as a Word list (\listtable, \ls1, which LibreOffice and Word
// read) and as the older paragraph numbering (\pn, which WordPad reads). The label text groups
// are for readers that know neither.
constexpr std::string_view kListTables =
    "{\\*\\listtable{\\list\\listtemplateid1\\listsimple{\\listlevel\\levelnfc23\\levelnfcn23"
    "\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1{\\leveltext\\'01\\u8226 ?;}"
    "{\\levelnumbers;}\\fi-360\\li720\\lin720 }{\\listname ;}\\listid1}}\n"
    "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}\n";
constexpr std::string_view kBulletParagraph =
    "{\\listtext\\u8226 ?\\tab}\\ls1\\ilvl0\\fi-360\\li720"
    "{\\*\\pn\\pnlvlblt\\pnindent360{\\pntxtb\\u8226 ?}}";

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

// Which special script classes a run's text has.
struct Scripts {
  bool eastAsian = false;
  bool complex = false;
};

class RtfWriter {
 public:
  explicit RtfWriter(const StyledText& text) : text_(text) {}

  std::string write() {
    collectTables();
    out_ += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n";
    writeFontTable();
    writeColorTable();
    if (hasBullets_) out_ += kListTables;
    for (const StyledParagraph& paragraph : text_.paragraphs) writeParagraph(paragraph);
    out_ += "}\n";
    return std::move(out_);
  }

 private:
  void collectTables() {
    for (const StyledParagraph& paragraph : text_.paragraphs) {
      for (const StyledRun& run : paragraph.runs) noteFormat(run.format);
      noteFormat(paragraph.endFormat);
      hasBullets_ = hasBullets_ || paragraph.format.bullet;
    }
    if (fonts_.empty()) noteFormat(CharFormat{});
  }

  void noteFormat(const CharFormat& format) {
    if (fontIndex_.try_emplace(format.fontName, static_cast<int>(fonts_.size())).second) {
      fonts_.push_back(format.fontName);
    }
    int32_t color = format.color & 0xFFFFFF;
    if (color != 0 && colorIndex_.try_emplace(color, static_cast<int>(colors_.size()) + 1).second) {
      colors_.push_back(color);
    }
  }

  void writeFontTable() {
    out_ += "{\\fonttbl";
    for (size_t i = 0; i < fonts_.size(); ++i) {
      out_ += "{\\f" + std::to_string(i);
      out_ += familyOf(fonts_[i]);
      out_ += "\\fcharset0 ";
      appendRtfFontName(utf8::decode(fonts_[i]), out_);
      out_ += ";}";
    }
    out_ += "}\n";
  }

  // Entry 0 is the automatic colour, which stands for colour 0 (black).
  void writeColorTable() {
    out_ += "{\\colortbl ;";
    for (int32_t color : colors_) {
      out_ += "\\red" + std::to_string(color & 0xFF) + "\\green" +
              std::to_string((color >> 8) & 0xFF) + "\\blue" +
              std::to_string((color >> 16) & 0xFF) + ";";
    }
    out_ += "}\n";
  }

  void writeParagraph(const StyledParagraph& paragraph) {
    out_ += "\\pard\\plain";
    switch (paragraph.format.alignment) {
      case Alignment::Left:
        out_ += "\\ql";
        break;
      case Alignment::Right:
        out_ += "\\qr";
        break;
      case Alignment::Center:
        out_ += "\\qc";
        break;
    }
    if (paragraph.format.bullet) out_ += kBulletParagraph;
    const std::vector<StyledRun>& runs = paragraph.runs;
    for (size_t i = 0; i < runs.size(); ++i) {
      if (runs[i].text.empty()) continue;
      writeFormat(runs[i].format, scriptsIn(runs[i].text));
      appendRtfText(runs[i].text, out_);
      bool last = i + 1 == runs.size();
      if (last && runs[i].format == paragraph.endFormat) {
        out_ += "\\par}\n";
        return;
      }
      out_ += "}";
    }
    // The line end carries its own format (what an empty paragraph types in).
    writeFormat(paragraph.endFormat);
    out_ += "\\par}\n";
  }

  static Scripts scriptsIn(std::u32string_view text) {
    Scripts scripts;
    for (char32_t c : text) {
      RtfScript script = scriptOf(c);
      scripts.eastAsian = scripts.eastAsian || script == RtfScript::EastAsian;
      scripts.complex = scripts.complex || script == RtfScript::Complex;
    }
    return scripts;
  }

  // Word processors take East Asian and complex-script text's font, size, bold and italic from
  // the associated properties (\af \afs \ab \ai after \dbch or \rtlch), so runs with such text
  // carry them as well.
  void writeAssociated(std::string_view mode, int font, int size, const CharFormat& format) {
    out_ += mode;
    out_ += "\\af" + std::to_string(font) + "\\afs" + std::to_string(size);
    if (format.bold) out_ += "\\ab";
    if (format.italic) out_ += "\\ai";
  }

  // Opens a group with the complete character format; the group starts from \plain.
  void writeFormat(const CharFormat& format, Scripts scripts = {}) {
    int font = fontIndex_.at(format.fontName);
    int size = halfPoints(format.size);
    out_ += "{\\f" + std::to_string(font);
    out_ += "\\fs" + std::to_string(size);
    if (format.bold) out_ += "\\b";
    if (format.italic) out_ += "\\i";
    if (format.underline) out_ += "\\ul";
    if (format.strikeThru) out_ += "\\strike";
    int32_t color = format.color & 0xFFFFFF;
    if (color != 0) out_ += "\\cf" + std::to_string(colorIndex_.at(color));
    if (format.protectedText) out_ += "\\protect";
    if (scripts.complex) writeAssociated("\\rtlch", font, size, format);
    if (scripts.eastAsian) writeAssociated("\\dbch", font, size, format);
    if (scripts.complex) out_ += "\\ltrch";
    out_ += ' ';
  }

  const StyledText& text_;
  std::string out_;
  std::vector<std::string> fonts_;
  std::unordered_map<std::string, int> fontIndex_;
  std::vector<int32_t> colors_;
  std::unordered_map<int32_t, int> colorIndex_;
  bool hasBullets_ = false;
};

}  // namespace

std::string writeRtf(const StyledText& text) {
  return RtfWriter(text).write();
}

}  // namespace corvane::richtext
