// The HTML parsed a piece at a time, each piece's tree walked and dropped before the next.
#include "html5import/html5_pieces.h"

#include <gumbo.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "html5import/active_formatting.h"
#include "html5import/nesting_limit.h"
#include "html5import/parse_arena.h"
#include "html5import/piece_cut.h"
#include "html5import/table_fostering.h"

namespace corvane::html5 {
namespace {

// The parser's memory for a tree of ordinary HTML stays within a few tens of bytes per byte of
// input. Formatting elements that are popped by the end tag of an element around them stay
// active, and tree building clones every one of them again at the next text: a hundred bytes of
// markup re-opened over and over take gigabytes. A parse past this bound is abandoned.
constexpr size_t kBudgetPerInputByte = 256;
constexpr size_t kBudgetSlack = size_t{64} << 20;

size_t budgetFor(std::string_view input) {
  return kBudgetPerInputByte * input.size() + kBudgetSlack;
}

GumboOptions optionsIn(ParseArena& arena) {
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 0;  // the import reports no parse error; recording them costs time
  arena.serve(options);
  return options;
}

// gumbo's tree of `input` in `arena`, or nullptr when it would need more than `budget` bytes.
const GumboOutput* parseWithin(std::string_view input, size_t budget, ParseArena& arena) {
  std::jmp_buf escape;
  if (setjmp(escape) != 0) return nullptr;  // the arena frees what the parser held
  arena.setBudget(budget, &escape);
  const GumboOptions options = optionsIn(arena);
  const GumboOutput* output = gumbo_parse_with_options(&options, input.data(), input.size());
  arena.setBudget(0, nullptr);
  return output;
}

bool endsTagName(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '/' || c == '>';
}

// Whether `html` holds, at `at`, the start of a start tag named `name` (lower case), matched
// without regard to case; a tag cut off by the end of the text counts.
bool startTagAt(std::string_view html, size_t at, std::string_view name) {
  if (html.size() - at < name.size()) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if ((html[at + i] | 0x20) != name[i]) return false;
  return at + name.size() == html.size() || endsTagName(html[at + name.size()]);
}

// Past the "<" of the last start tag of an html, body or frameset element, or 0 when there is
// none. Tree building gives a later html or body tag's attributes to the elements of the whole
// document, and a frameset may replace its body: a later piece could do neither, so no cut
// comes before them. Text that only looks like such a tag (in a comment, a script) counts too.
size_t pastDocumentTags(std::string_view html) {
  size_t past = 0;
  for (const char *at = html.data(), *end = html.data() + html.size();
       (at = static_cast<const char*>(std::memchr(at, '<', static_cast<size_t>(end - at))));) {
    const size_t i = static_cast<size_t>(++at - html.data());
    if (startTagAt(html, i, "html") || startTagAt(html, i, "body") ||
        startTagAt(html, i, "frameset"))
      past = i;
  }
  return past;
}

class PieceParser {
 public:
  PieceParser(std::string_view input, TreeWalk& walk, size_t pieceSize)
      : input_(input),
        walk_(walk),
        pieceSize_(std::max<size_t>(pieceSize, 1)),
        pastDocumentTags_(pastDocumentTags(input)) {}

  size_t run();

 private:
  enum class Piece {
    kCut,        // read up to its last cut
    kTooShort,   // held no cut: a longer one may
    kUnsettled,  // tree building's state rules out every cut from some place on
  };
  Piece readPiece(size_t length);
  void readRest();
  bool tablesSettled(size_t offset, const std::vector<GumboTag>& open);
  Piece readPieceAsIs(size_t length);
  Piece readPieceToLetter(size_t length);
  PieceCuts cutsIn(const GumboOutput& output, std::string_view text);
  Piece cutAndRead(const GumboOutput& output, std::string_view text, PieceCuts cuts, bool quirks);
  size_t likelyTagStart(size_t limit) const;
  std::optional<PieceCut> withActiveFormatting(std::string_view text, PieceCut cut, bool quirks);
  void read(const GumboNode* root, const GumboNode* stop) {
    if (started_)
      walk_.resume(root, stop, openingAtBody_);
    else
      walk_.walk(root, stop);
    started_ = true;
  }
  // The rest of the input from `from_`, after the opening that starts it.
  std::string_view textFrom(size_t length, std::string& text) const {
    const std::string_view rest = input_.substr(from_, length);
    if (opening_.empty()) return rest;
    text = opening_;
    text += rest;
    return text;
  }

  std::string_view input_;
  TreeWalk& walk_;
  size_t pieceSize_;
  size_t pastDocumentTags_;
  size_t from_ = 0;             // where the input not yet read starts
  std::string opening_;         // the markup that opens the elements open at `from_`
  unsigned openingAtBody_ = 0;  // the body's children the opening made besides the copies
  bool started_ = false;        // a piece has been read
  // The last scans of tables (see tablesSettled): from where nothing is fostered up to where the
  // tables open there end, and from where something is.
  size_t settledFrom_ = 0, settledUntil_ = 0;
  size_t unsettledFrom_ = 0, fosteredAt_ = 0;
};

// A scan covers the tables open at its start and every table opened inside them, up to where
// the outermost ends: a cut within that stretch is settled, or not, alike.
bool PieceParser::tablesSettled(size_t offset, const std::vector<GumboTag>& open) {
  const size_t at = from_ + offset - opening_.size();
  if (at >= settledFrom_ && at < settledUntil_) return true;
  if (at >= unsettledFrom_ && at <= fosteredAt_) return false;
  const TablesScan scan = scanTables(input_, at, open);
  if (scan.fostered) {
    unsettledFrom_ = at;
    fosteredAt_ = scan.at;
    return false;
  }
  settledFrom_ = at;
  settledUntil_ = scan.at;
  return true;
}

// A piece that holds no cut is tried again four times as long; the rest goes at once when it is
// short, or when no cut can come.
size_t PieceParser::run() {
  size_t length = pieceSize_;
  size_t pieces = 1;
  for (; (input_.size() - from_) / 2 > length; ++pieces) {
    const Piece piece = readPiece(length);
    if (piece == Piece::kUnsettled) break;
    length = piece == Piece::kCut ? pieceSize_ : 4 * length;
  }
  readRest();
  return pieces;
}

PieceParser::Piece PieceParser::readPiece(size_t length) {
  return openingAtBody_ != 0 ? readPieceToLetter(length) : readPieceAsIs(length);
}

PieceParser::Piece PieceParser::readPieceAsIs(size_t length) {
  std::string buffer;
  const std::string_view text = textFrom(length, buffer);
  ParseArena arena;
  const GumboOutput* output = parseWithin(text, budgetFor(text), arena);
  if (!output) return Piece::kUnsettled;
  return cutAndRead(*output, text, cutsIn(*output, text), inQuirksMode(*output));
}

// Reads the piece up to its last cut, when it has one.
PieceParser::Piece PieceParser::cutAndRead(const GumboOutput& output, std::string_view text,
                                           PieceCuts cuts, bool quirks) {
  std::optional<PieceCut> cut;
  if (cuts.last.element)
    cut = std::move(cuts.last);
  else if (cuts.lastUnsettled.element)
    cut = withActiveFormatting(text, std::move(cuts.lastUnsettled), quirks);
  if (!cut) return cuts.unsettledFrom < text.size() ? Piece::kUnsettled : Piece::kTooShort;
  read(output.root, cut->element);
  from_ += cut->offset - opening_.size();
  opening_ = std::move(cut->opening);
  openingAtBody_ = cut->openingAtBody;
  return Piece::kCut;
}

// A cut leaves something read, and lies past the html, body and frameset tags.
PieceCuts PieceParser::cutsIn(const GumboOutput& output, std::string_view text) {
  const size_t least =
      opening_.size() + (pastDocumentTags_ > from_ ? pastDocumentTags_ - from_ : 1);
  return findLastCut(output, text, least, [this](size_t offset, const std::vector<GumboTag>& open) {
    return tablesSettled(offset, open);
  });
}

// The state at the end of `text`: its parse with the probe letter after it (see
// active_formatting.h). Only the containers and the active elements are kept.
std::optional<ProbedEnd> probedEnd(std::string_view text) {
  std::string probe(text);
  probe += kProbeLetter;
  ParseArena arena;
  const GumboOutput* output = parseWithin(probe, budgetFor(probe), arena);
  if (!output) return std::nullopt;
  std::optional<ProbedEnd> end = readProbedEnd(*output, text.size(), isContainerOutsideTables);
  if (end) end->first = nullptr;  // it goes with the arena
  return end;
}

// The opening that leaves the active elements of `probed` active inside its containers, when a
// parse of it shows the same.
std::optional<std::string> checkedOpening(const ProbedEnd& probed, bool quirks) {
  std::string opening = openingFor(probed.containers, quirks, probed.active);
  const std::optional<ProbedEnd> again = probedEnd(opening);
  if (!again || again->containers != probed.containers || again->active != probed.active)
    return std::nullopt;
  return opening;
}

// A cut where formatting elements may be left active: the text up to it is parsed once more
// with the probe letter after it.
std::optional<PieceCut> PieceParser::withActiveFormatting(std::string_view text, PieceCut cut,
                                                          bool quirks) {
  const std::optional<ProbedEnd> probed = probedEnd(text.substr(0, cut.offset));
  if (!probed || probed->containers != cut.containers) return std::nullopt;
  std::optional<std::string> opening = checkedOpening(*probed, quirks);
  if (!opening) return std::nullopt;
  cut.opening = std::move(*opening);
  cut.openingAtBody = probed->active.empty() ? 0 : 1;
  return cut;
}

// Where a start tag seems to begin right after another tag (a ">", a "<" and a letter): the last
// such place before `limit`, not far from it, after `from_` and past the html, body and
// frameset tags; 0 when there is none.
size_t PieceParser::likelyTagStart(size_t limit) const {
  constexpr size_t kFarthest = 64 << 10;
  const size_t least = std::max(from_ + 1, pastDocumentTags_);
  limit = std::min(limit, input_.size() - 1);
  for (size_t i = limit; i > least && limit - i < kFarthest;) {
    --i;
    // Right after a tag: no text before it for the letter to join.
    const char next = static_cast<char>(input_[i + 1] | 0x20);
    if (input_[i] == '<' && next >= 'a' && next <= 'z' && input_[i - 1] == '>') return i;
  }
  return 0;
}

// After a cut that left formatting active every piece starts with it active: a normal piece
// would find no cut and be parsed twice. Such a piece ends instead where a start tag seems to
// begin, with the probe letter written there: where the letter stands in the tree tells what is
// open and active at that place, and the piece is read up to the letter. When the place is no
// cut (a comment, a table, text the letter joins), the piece's other places are looked at.
PieceParser::Piece PieceParser::readPieceToLetter(size_t length) {
  const size_t end = likelyTagStart(from_ + length);
  if (end == 0) return readPieceAsIs(length);
  std::string text = opening_;
  text.append(input_.substr(from_, end - from_));
  const size_t letterAt = text.size();
  text += kProbeLetter;
  ParseArena arena;
  const GumboOutput* output = parseWithin(text, budgetFor(text), arena);
  if (!output) return Piece::kUnsettled;
  const bool quirks = inQuirksMode(*output);
  const std::string_view before = std::string_view(text).substr(0, letterAt);
  const std::optional<ProbedEnd> probed =
      readProbedEnd(*output, letterAt, isContainerOutsideTables);
  // The piece's cuts give where a form was closed by another tag (the form pointer then stays
  // set, which no opening sets again), and serve when the letter's place is no cut.
  PieceCuts cuts = cutsIn(*output, before);
  if (probed && probed->alone && cuts.formLeftFrom >= before.size()) {
    if (std::optional<std::string> opening = checkedOpening(*probed, quirks)) {
      read(output->root, probed->first);
      from_ = end;
      opening_ = std::move(*opening);
      openingAtBody_ = probed->active.empty() ? 0 : 1;
      return Piece::kCut;
    }
  }
  return cutAndRead(*output, before, std::move(cuts), quirks);
}

void PieceParser::readRest() {
  std::string buffer;
  const std::string_view text = textFrom(std::string_view::npos, buffer);
  {
    ParseArena arena;
    if (const GumboOutput* output = parseWithin(text, budgetFor(text), arena)) {
      read(output->root, nullptr);
      return;
    }
  }
  // Over the bound: the formatting elements go (their text stays), so that nothing is cloned.
  const std::optional<std::string> limited = limitNesting(text, kMostNesting, 0);
  const std::string_view input = limited ? std::string_view(*limited) : text;
  ParseArena arena;
  const GumboOptions options = optionsIn(arena);
  read(gumbo_parse_with_options(&options, input.data(), input.size())->root, nullptr);
}

}  // namespace

size_t parseInPieces(std::string_view html, TreeWalk& walk, size_t pieceSize) {
  const std::optional<std::string> limited = limitNesting(html);
  return PieceParser(limited ? std::string_view(*limited) : html, walk, pieceSize).run();
}

}  // namespace corvane::html5
