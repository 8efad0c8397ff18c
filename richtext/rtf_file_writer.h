#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "richtext/styled_text.h"

namespace corvane::richtext {

// Writes one RTF file from any formatted content (writeRtf in rtf.h for formatted text,
// rtf_document_save.h for a document): first every format is noted, in the order the content
// uses them, for the font and colour tables; then the header, and each paragraph as its runs,
// every run a group with its complete format, and the line end.
class RtfFileWriter {
 public:
  void noteFormat(const CharFormat& format);
  void noteBullet(bool bullet) { hasBullets_ = hasBullets_ || bullet; }
  void reserve(size_t bytes) { out_.reserve(bytes); }
  static size_t expectedSize(size_t characters, size_t runs);

  void writeHeader();
  void beginParagraph(const ParagraphFormat& format);
  // A run of the paragraph, left open for closeRun: when it is the paragraph's last and has the
  // format of its line end, the line end closes it and needs no group of its own.
  void writeRun(std::u32string_view text, const CharFormat& format);
  void closeRun(bool endsParagraph);
  void writeLineEnd(const CharFormat& endFormat);
  std::string finish();

  // Which special script classes a run's text has.
  struct Scripts {
    bool eastAsian = false;
    bool complex = false;
  };
  static Scripts scriptsIn(std::u32string_view text);
  // writeRun in pieces, for a run too long to hold as code points at once: the format with the
  // script classes of the whole run's text, then its text piece by piece.
  void openRun(const CharFormat& format, Scripts scripts) { writeFormat(format, scripts); }
  void writeRunText(std::u32string_view text);

  // The bytes written and not yet taken: a writer of a large file hands them on in pieces
  // instead of holding the whole file. finish() gives what follows the last piece taken.
  std::string_view pending() const { return out_; }
  void clearPending() { out_.clear(); }

 private:
  int fontNumber(const std::string& name);
  void writeFontTable();
  void writeColorTable();
  void writeAssociated(std::string_view mode, int font, int size, const CharFormat& format);
  void writeFormat(const CharFormat& format, Scripts scripts);

  std::string out_;
  std::vector<std::string> fonts_;
  std::unordered_map<std::string, int> fontIndex_;
  int lastFont_ = -1;
  std::vector<int32_t> colors_;
  int32_t lastColor_ = 0;
  std::unordered_map<int32_t, int> colorIndex_;
  bool hasBullets_ = false;
};

}  // namespace corvane::richtext
