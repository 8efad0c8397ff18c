#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "richtext/styled_text.h"

namespace corvane::richtext {

// Writes one RTF file from any formatted content (writeRtf in rtf.h for formatted text,
// rtf_document_save.h for a document): first every format is noted, in the order the content
// uses them, for the font and colour tables; then the header, and each paragraph as its runs,
// every run a group with its complete format, and the line end.
class RtfFileWriter {
 public:
  // Where the bytes go: a writer with a spill hands them over a slice at a time as they are
  // made (finish() then returns nothing); one without collects them for finish().
  using Spill = std::function<void(std::string_view)>;
  RtfFileWriter() = default;
  explicit RtfFileWriter(Spill spill) : spill_(std::move(spill)) {}

  void noteFormat(const CharFormat& format);
  void noteBullet(bool bullet) { hasBullets_ = hasBullets_ || bullet; }
  // Room for the bytes of the file; a writer that spills needs room for a slice only.
  void reserve(size_t bytes) { out_.reserve(spill_ ? kSpillBytes + 4096 : bytes); }
  static size_t expectedSize(size_t characters, size_t runs);

  void writeHeader();
  void beginParagraph(const ParagraphFormat& format);
  // A run of the paragraph, left open for closeRun: when it is the paragraph's last and has the
  // format of its line end, the line end closes it and needs no group of its own.
  void writeRun(std::u32string_view text, const CharFormat& format);
  // The same for a format that `id` names (ids are small numbers, one for each distinct
  // format): the control words of each format are made once and reused.
  void writeRun(std::u32string_view text, const CharFormat& format, uint32_t id);
  // A run of Latin-1 text (which is all of the Western script class) in the format `id` names:
  // its format, then its text in pieces.
  void beginLatin1Run(const CharFormat& format, uint32_t id) { writePlainFormat(format, id); }
  void appendLatin1(const uint8_t* bytes, size_t count);
  void closeRun(bool endsParagraph);
  void writeLineEnd(const CharFormat& endFormat);
  void writeLineEnd(const CharFormat& endFormat, uint32_t id);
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

 private:
  int fontNumber(const std::string& name);
  void writeFontTable();
  void writeColorTable();
  void writeAssociated(std::string_view mode, int font, int size, const CharFormat& format);
  void writeFormat(const CharFormat& format, Scripts scripts);
  // writeFormat for a run of Western text only, from the words made for `id`.
  void writePlainFormat(const CharFormat& format, uint32_t id);
  // Hands the bytes made so far to the spill once there are enough of them.
  void maybeSpill() {
    if (spill_ && out_.size() >= kSpillBytes) {
      spill_(out_);
      out_.clear();
    }
  }

  static constexpr size_t kSpillBytes = size_t{1} << 18;

  Spill spill_;
  std::string out_;
  // The opening words of each format written so far, by id: where they start in formatWords_
  // and how long they are (kNone where none are made yet).
  static constexpr uint32_t kNone = ~uint32_t{0};
  std::vector<uint32_t> formatStarts_;
  std::vector<uint32_t> formatLengths_;
  std::string formatWords_;
  std::vector<std::string> fonts_;
  std::unordered_map<std::string, int> fontIndex_;
  int lastFont_ = -1;
  std::vector<int32_t> colors_;
  int32_t lastColor_ = 0;
  std::unordered_map<int32_t, int> colorIndex_;
  bool hasBullets_ = false;
};

}  // namespace corvane::richtext
