// The HTML export: walks the box one position at a time, from 0 to the length of its text read
// once at the start (the position just past the end included), and builds HTML from what the
// one-character selection at each position reads. The host hears the walk through four events
// whose arguments are the export's own values by reference, may change the content or start
// another export while the walk yields, and stops it through the owner's cancel flag.
#include "core/html_export.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/export_output.h"
#include "core/font_tag.h"
#include "core/special_characters.h"

namespace corvane {
namespace {

constexpr const char* kDefaultFilename = "C:\\vellora.temp";
constexpr int16_t kDefaultDiskInterval = 50;

// HTML alignment codes.
enum HtmlAlignment : uint8_t { kHtmlLeft = 0, kHtmlCenter = 1, kHtmlRight = 2 };

// The parameters of one export with the defaults of the omitted ones filled in.
struct ExportParameters {
  bool writeToDisk = false;
  bool specialCodes = true;
  // The values OnDiskAccess receives as AccessMode and Filename.
  Variant accessMode;
  Variant filename;
  std::string path;
  bool append = false;
  int16_t diskInterval = kDefaultDiskInterval;
};

Variant orDefault(const Variant& value, Variant fallback) {
  return value.isMissing() ? std::move(fallback) : value;
}

// False (0) creates or empties the file; any other value, Null included, appends.
bool appendsTo(const Variant& outputAppend) {
  if (outputAppend.isNull()) return true;
  return outputAppend.toBooleanValue() != 0;
}

// Converts the parameters on use: the file's name, mode and slice interval only when the export
// writes to disk, so an unused one never fails.
ExportParameters resolveParameters(const ExportOptions& options, const std::string& separator) {
  ExportParameters p;
  p.writeToDisk = options.WriteToDisk.isExactlyTrue();
  p.specialCodes = options.SpecialCodes.isMissing() || options.SpecialCodes.isExactlyTrue();
  p.accessMode = orDefault(options.OutputAppend, Variant::boolean(false));
  p.filename = orDefault(options.Filename, Variant(kDefaultFilename));
  if (!p.writeToDisk) return p;
  p.path = p.filename.toText(separator);
  p.append = appendsTo(p.accessMode);
  if (!options.DiskInterval.isMissing()) p.diskInterval = options.DiskInterval.toInteger();
  return p;
}

// The platform's sum of a Variant and 1, for the position and the write position that host
// handlers may overwrite: integers stay 32-bit integers while they fit, other numbers and text
// that reads as a number give a Double, other text is a type mismatch (13) and Null is 94.
Variant plusOneSlow(const Variant& value, const char* name, const std::string& separator) {
  switch (value.type()) {
    case VarType::Empty:
      return Variant(int32_t{1});
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Long: {
      const double sum = value.numberValue() + 1;
      if (sum <= std::numeric_limits<int32_t>::max()) return Variant(static_cast<int32_t>(sum));
      return Variant(sum);
    }
    case VarType::String: {
      double number = 0;
      if (!parseNumber(value.stringValue(), number, separator))
        throw Error(err::kTypeMismatch,
                    std::string(name) + " holds \"" + value.stringValue() + "\", not a number");
      return Variant(number + 1);
    }
    case VarType::Null:
      throw Error(err::kInvalidUseOfNull, std::string(name) + " is Null");
    default:
      return Variant(value.toDouble() + 1);
  }
}

// Adds 1 in place through the platform's sum; kept out of the walk's loop.
[[gnu::noinline]] void addOneSlow(Variant& value, const char* name, const std::string& separator) {
  value = plusOneSlow(value, name, separator);
}

// Adds 1 in place; a Long below the 32-bit maximum (what the walk itself stores, unless a host
// handler wrote something else) is the usual case and takes no call.
[[gnu::always_inline]] inline void addOne(Variant& value, const char* name,
                                          const std::string& separator) {
  if (value.type() == VarType::Long) {
    const int32_t current = value.toLong();
    if (current < std::numeric_limits<int32_t>::max()) {
      value.setLong(current + 1);
      return;
    }
  }
  addOneSlow(value, name, separator);
}

constexpr size_t kReservedPerPosition = 8;
// The most room made for the HTML before the walk: more than that grows as it is needed.
constexpr size_t kMostReserved = size_t{1} << 28;

// The text of the result is "<p>" + html + "</p>".
constexpr std::string_view kOpenParagraph = "<p>";
constexpr std::string_view kCloseParagraph = "</p>";

// Turns each "<br><br><br>" of text[from, end) into "<br>", in place, in one pass from left to
// right: the text put in is not looked at again, so four become two and six become two.
void collapseLineBreaks(std::string& text, size_t from) {
  constexpr std::string_view kTriple = "<br><br><br>";
  constexpr std::string_view kOne = "<br>";
  char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* read = begin + from;
  char* write = nullptr;  // set at the first occurrence: the text before it stays where it is
  for (;;) {
    const auto* hit = static_cast<const char*>(
        memmem(read, static_cast<size_t>(end - read), kTriple.data(), kTriple.size()));
    if (!hit) break;
    if (!write) {
      write = begin + (hit - begin);
    } else {
      std::memmove(write, read, static_cast<size_t>(hit - read));
      write += hit - read;
    }
    std::memcpy(write, kOne.data(), kOne.size());
    write += kOne.size();
    read = hit + kTriple.size();
  }
  if (!write) return;
  std::memmove(write, read, static_cast<size_t>(end - read));
  text.resize(static_cast<size_t>(write - begin) + static_cast<size_t>(end - read));
}

// The export file under a free file number, closed on every way out of the export; a close
// that fails on the normal way out raises, one on the way out of a failure is ignored.
class ExportFile {
 public:
  explicit ExportFile(ExportHost& host) : host_(host) {}
  ~ExportFile() {
    if (number_ == 0) return;
    try {
      host_.closeTextFile(number_);
    } catch (...) {  // the export is already failing; its own error is the one to report
    }
  }
  ExportFile(const ExportFile&) = delete;
  ExportFile& operator=(const ExportFile&) = delete;

  // The slices go to a file only this export writes, which takes the file's place when the
  // export closes it: two exports to one file never mix, the later one to end wins.
  void open(const std::string& path, bool append) {
    const int16_t number = host_.freeFileNumber();
    host_.openTextFile(number, path, append);
    number_ = number;
  }
  void writeLine(std::string_view line) { host_.writeTextLine(number_, line); }
  void close() {
    if (number_ == 0) return;
    const int16_t number = number_;
    number_ = 0;
    host_.closeTextFile(number);
  }

 private:
  ExportHost& host_;
  int16_t number_ = 0;
};

// The character attributes in the order they are tested, with their tags.
struct AttributeTag {
  std::string_view open;
  std::string_view close;
};
constexpr std::array<AttributeTag, 5> kAttributeTags{{
    {"<b>", "</b>"},
    {"<i>", "</i>"},
    {"<u>", "</u>"},
    {"<strike>", "</strike>"},
    {"<li>", "</li>"},
}};

// A face, size or alignment read back as the Variant the single read gave.
Variant readValue(SelectionValue kind, Variant value, const Variant& other) {
  if (kind == SelectionValue::kMixed) return Variant::null();
  return kind == SelectionValue::kOther ? other : std::move(value);
}

// The position as the 32-bit start of a selection; a Long (what the walk itself stores)
// converts without rounding.
int32_t toPosition(const Variant& position) {
  return position.toLong();
}

// The state and steps of one walk. Every call of GetHTMLCode has its own, so an export started
// from a handler or a yield of another runs with fresh state.
class HtmlExport {
 public:
  HtmlExport(ExportContext& context, ExportParameters& parameters, ExportFile& file,
             std::string separator)
      : box_(context.box),
        context_(context),
        parameters_(parameters),
        file_(file),
        separator_(std::move(separator)),
        fonts_(separator_) {}

  // The HTML, or Empty when the host cancelled.
  Variant run();

 private:
  bool advance(Variant& position, int32_t end, int32_t& at);
  void walk(int32_t position);
  void appendAttributeTags();
  void appendAttributeTag(size_t index, bool set);
  void appendFontTag();
  void appendAlignmentTag();
  void appendText(const std::string& text);
  void noteLineBreak(const std::string& out);
  void countSlice();
  bool cancelled() const {
    if (context_.cancelFlag) return *context_.cancelFlag == -1;
    return context_.cancelRequested && context_.cancelRequested();
  }

  RichTextBox& box_;
  ExportContext& context_;
  ExportParameters& parameters_;
  ExportFile& file_;
  std::string separator_;

  ExportOutput output_{kOpenParagraph};
  SelectionAttributes read_;  // of the position being walked, its strings reused
  std::array<bool, kAttributeTags.size()> tagOpen_{};
  unsigned openMask_ = 0;  // tagOpen_ as bits, for the one comparison of the usual position
  FontTagWriter fonts_;
  uint8_t alignment_ = kHtmlLeft;
  uint8_t lastAlignment_ = kHtmlLeft;
  int16_t sliceCounter_ = 0;
  // Whether the HTML may hold "<br><br><br>": text written as it is may hold anything.
  bool lineBreaksToCollapse_ = !parameters_.specialCodes;
  Variant writePosition_{int32_t{1}};
};

Variant HtmlExport::run() {
  // Read once: content that grows or shrinks during the walk does not move its end.
  const int32_t end = box_.TextLength();
  // Room for the HTML of text whose format changes every few characters (about six bytes per
  // position), so that it is never copied to grow. Room the HTML leaves unused is never written,
  // and the system gives memory that is never written no pages: plain text costs no more.
  output_.reserve(std::min(kReservedPerPosition * static_cast<size_t>(end), kMostReserved));
  Variant position{int32_t{0}};
  // One Variant for the total, set again for each position (a handler may have changed it).
  Variant total;
  for (int32_t at = 0;;) {
    walk(at);
    if (context_.events.progressIsHeard()) {
      total.setLong(box_.TextLength());
      context_.events.RTF2HTMLProgress(total, position);
    }
    if (cancelled()) return Variant();
    context_.host.yield();
    if (!advance(position, end, at)) break;
  }
  std::string html = output_.take();
  if (lineBreaksToCollapse_) collapseLineBreaks(html, kOpenParagraph.size());
  html += kCloseParagraph;
  return Variant(std::move(html));
}

// Adds 1 to the position and tells whether the walk goes on to it (while it is at most the end),
// as the selection start `at`. The Long the walk itself stores, unless a handler wrote something
// else, takes the short way; past the end the position is no longer looked at.
bool HtmlExport::advance(Variant& position, int32_t end, int32_t& at) {
  if (position.type() == VarType::Long) {
    const int32_t current = position.toLong();
    if (current >= end) return false;
    position.setLong(current + 1);
    at = current + 1;
    return true;
  }
  addOneSlow(position, "Actual", separator_);
  if (!(position.numberValue() <= end)) return false;
  at = toPosition(position);
  return true;
}

void HtmlExport::walk(int32_t position) {
  box_.selectCharacterAndRead(position, read_);
  // The same attributes as the read before call for no tag: the steps below would find every
  // one of them unchanged.
  if (!read_.attributesUnchanged) {
    appendAttributeTags();
    appendFontTag();
    appendAlignmentTag();
  }
  appendText(read_.text);
  if (parameters_.writeToDisk) countSlice();
}

// Only a set switch opens its tag: no single value (mixed) counts as not set. The usual position
// changes none of them, which one comparison tells.
void HtmlExport::appendAttributeTags() {
  constexpr auto kSet = SelectionSwitch::kSet;
  const std::array<bool, kAttributeTags.size()> set{read_.bold == kSet, read_.italic == kSet,
                                                    read_.underline == kSet,
                                                    read_.strikeThru == kSet, read_.bullet == kSet};
  static_assert(kAttributeTags.size() == 5, "the mask below names every attribute");
  const unsigned mask = unsigned{set[0]} | unsigned{set[1]} << 1 | unsigned{set[2]} << 2 |
                        unsigned{set[3]} << 3 | unsigned{set[4]} << 4;
  if (mask == openMask_) return;
  for (size_t i = 0; i < set.size(); ++i) appendAttributeTag(i, set[i]);
  openMask_ = mask;
}

void HtmlExport::appendAttributeTag(size_t index, bool set) {
  if (set == tagOpen_[index]) return;
  output_.text() += set ? kAttributeTags[index].open : kAttributeTags[index].close;
  tagOpen_[index] = set;
}

// The usual face (a String) and size (a Single) take the writer's path without Variants; a
// read of another type goes as the Variant it was.
void HtmlExport::appendFontTag() {
  const bool usual =
      read_.fontNameKind != SelectionValue::kOther && read_.fontSizeKind != SelectionValue::kOther;
  if (usual) {
    const bool oneFace = read_.fontNameKind == SelectionValue::kValue;
    const bool oneSize = read_.fontSizeKind == SelectionValue::kValue;
    fonts_.append(oneFace ? &read_.fontName : nullptr, oneSize ? &read_.fontSize : nullptr,
                  output_.text());
    return;
  }
  fonts_.append(readValue(read_.fontNameKind, Variant(read_.fontName), read_.otherFontName),
                readValue(read_.fontSizeKind, Variant(read_.fontSize), read_.otherFontSize),
                output_.text());
}

void HtmlExport::appendAlignmentTag() {
  if (read_.alignmentKind == SelectionValue::kValue) {
    // The usual read: an integer code, compared without the conversion to a number.
    const int32_t code = read_.alignment;
    if (code == kAlignLeft) alignment_ = kHtmlLeft;
    if (code == kAlignCenter) alignment_ = kHtmlCenter;
    if (code == kAlignRight) alignment_ = kHtmlRight;
  } else if (read_.alignmentKind != SelectionValue::kMixed) {
    const double code = read_.otherAlignment.toDouble();  // a read of another type
    if (code == double{kAlignLeft}) alignment_ = kHtmlLeft;
    if (code == double{kAlignCenter}) alignment_ = kHtmlCenter;
    if (code == double{kAlignRight}) alignment_ = kHtmlRight;
  }
  if (alignment_ == lastAlignment_) return;
  std::string& out = output_.text();
  out += "</p><p align=\"";
  out += GAC(Variant(int16_t{alignment_})).toText();
  out += "\">";
  lastAlignment_ = alignment_;
}

void HtmlExport::appendText(const std::string& text) {
  std::string& out = output_.text();
  // The usual position: one ASCII character without a code, appended without a copy call.
  if (text.size() == 1 && !(parameters_.specialCodes && asciiCharacterHasCode(text[0]))) {
    out.push_back(text[0]);
    return;
  }
  const std::string_view code =
      parameters_.specialCodes ? specialCharacterCodeOf(text) : std::string_view{};
  if (text.empty() && !code.empty()) noteLineBreak(out);
  out += code.empty() ? std::string_view(text) : code;
}

// With the special codes, "<br>" reaches the HTML only as the code of a line end (every "<"
// of the text becomes "&lt;", and no other tag holds it), so a "<br><br><br>" ends with a code
// appended just after two others. Without one the collapse has nothing to do.
void HtmlExport::noteLineBreak(const std::string& out) {
  constexpr std::string_view kTwo = "<br><br>";
  if (out.size() >= kTwo.size() && std::string_view(out).substr(out.size() - kTwo.size()) == kTwo)
    lineBreaksToCollapse_ = true;
}

// A slice is due once the counter exceeds DiskInterval: the stretch of at most DiskInterval
// characters that begins at the write position, as one line.
void HtmlExport::countSlice() {
  if (sliceCounter_ == std::numeric_limits<int16_t>::max())
    throw Error(err::kOverflow, "the export's slice counter passed 32767 (DiskInterval " +
                                    std::to_string(parameters_.diskInterval) + ")");
  ++sliceCounter_;
  addOne(writePosition_, "CharSafe", separator_);
  if (sliceCounter_ <= parameters_.diskInterval) return;
  sliceCounter_ = 0;
  file_.writeLine(output_.stretch(writePosition_.toLong(), parameters_.diskInterval));
  context_.events.OnDiskAccess(parameters_.accessMode, parameters_.filename, writePosition_);
}

}  // namespace

Variant GetHTMLCode(ExportContext& context, const ExportOptions& options) {
  Variant startTime = context.host.timeOfDay();
  context.events.RTF2HTMLStart(startTime);
  const std::string separator = context.host.decimalSeparator();
  ExportParameters parameters = resolveParameters(options, separator);
  ExportFile file(context.host);
  if (parameters.writeToDisk) file.open(parameters.path, parameters.append);
  Variant result = HtmlExport(context, parameters, file, separator).run();
  file.close();
  Variant endTime = context.host.timeOfDay();
  context.events.RTF2HTMLEnd(endTime);
  return result;
}

Variant GAC(const Variant& X) {
  if (X.equalsNumber(0)) return Variant("left");
  if (X.equalsNumber(1)) return Variant("center");
  if (X.equalsNumber(2)) return Variant("right");
  return Variant();
}

}  // namespace corvane
