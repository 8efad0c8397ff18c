/*
 * Tests a rich text box purely through its interface: content, selection, formats, protection,
 * searching, files and notifications. Each test gets a new driver from the case's factory, with a
 * recording listener attached to its box. Program writes go through box(), while keys, paste and
 * clicks go through the driver, because the two follow different rules, for example on protected
 * text. Positions count characters, with a stored line end as one. Many tests write a state, move
 * the selection and read it back, so the order of selection writes matters throughout.
 */
#pragma once

// The contract of corvane::RichTextBox as the controls and the conversions rely on it. A box
// joins the suite with one INSTANTIATE_TEST_SUITE_P over a RichTextBoxContractCase whose factory
// makes the box and a driver for a person's keyboard and mouse, e.g.
//
//   INSTANTIATE_TEST_SUITE_P(Headless, RichTextBoxContract,
//                            ::testing::Values(RichTextBoxContractCase{"Headless", makeDriver}),
//                            richTextBoxContractName);
//
// Include this header (as "support/rich_text_box_contract.h") in exactly one .cpp per test
// program.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "core/rich_text_box.h"
#include "core/variant.h"
#include "support/recording_listener.h"
#include "support/temp_folder.h"

namespace corvane::contract {

// A box plus what a person does to it.
class RichTextBoxDriver {
 public:
  // The fixture deletes drivers through this base type, so the destructor must be virtual.
  virtual ~RichTextBoxDriver() = default;
  // Must return the same box for as long as the driver lives; tests fetch it anew for each call
  // and also keep references to it.
  virtual RichTextBox& box() = 0;
  // A typed character: KeyPress first, then the code left in it goes in.
  virtual void type(char32_t character) = 0;
  virtual void backspace() = 0;
  virtual void deleteForward() = 0;
  virtual void paste(std::string_view text) = 0;
  virtual void click() = 0;
  // A print device writing to `path`, as RTF or as plain text; nullopt when the box cannot
  // print to files (the printing cases are then skipped).
  virtual std::optional<int32_t> addPrinter(const std::string& path, bool rtf) {
    (void)path, (void)rtf;
    // A driver that does not override this has the printing case skipped, not failed.
    return std::nullopt;
  }
  // Makes the next SetFocus calls fail; false when the box has no such hook.
  virtual bool makeFocusFail() { return false; }
  // A letter pressed with Ctrl (and Shift); false when the driver cannot press such keys (the
  // command key cases are then skipped).
  virtual bool controlKey(char32_t letter, bool shift) {
    (void)letter, (void)shift;
    // The default presses nothing and says so, which lets the caller tell an unsupported key from
    // one without effect.
    return false;
  }
};

struct RichTextBoxContractCase {
  // Used as the suffix of each test's name, so it must be unique in the suite and made of
  // characters GoogleTest accepts.
  std::string name;
  // Runs once for each test and again whenever a test needs a second box, so every call must
  // return an independent, empty one.
  std::function<std::unique_ptr<RichTextBoxDriver>()> make;
};

// GoogleTest finds this by argument lookup and prints the name in place of the object's raw bytes.
inline void PrintTo(const RichTextBoxContractCase& c, std::ostream* out) {
  *out << c.name;
}

inline std::string richTextBoxContractName(
    const ::testing::TestParamInfo<RichTextBoxContractCase>& info) {
  return info.param.name;
}

using corvane::test::RecordingListener;

class RichTextBoxContract : public ::testing::TestWithParam<RichTextBoxContractCase> {
 protected:
  // The driver comes first, because box() goes through it.
  void SetUp() override {
    driver = GetParam().make();
    listener = std::make_unique<RecordingListener>(box());
    box().setListener(listener.get());
  }
  // The listener is declared after the driver and so is destroyed before it; detaching keeps the
  // box from notifying a dead listener during its own destruction.
  void TearDown() override { box().setListener(nullptr); }

  RichTextBox& box() { return driver->box(); }
  // The start must be written first: writing it empties the selection and would undo a length set
  // before.
  void select(int32_t start, int32_t length) {
    box().setSelStart(start);
    box().setSelLength(length);
  }
  // Appends one character at the end as the HTML import does.
  void appendAsImport(std::string_view character) {
    // Goes to the end, inserts, then selects the last character so that attribute writes hit it.
    // After "\r" a following "\n" adds nothing, and the line end already there is selected again.
    box().setSelStart(box().TextLength());
    box().setSelLength(0);
    box().setSelText(character);
    box().setSelStart(box().TextLength() - 1);
    box().setSelLength(1);
  }
  void typeText(std::u32string_view text) {
    for (char32_t c : text) driver->type(c);
  }
  // Expects error `number` from `action`.
  template <typename Action>
  void expectError(int number, Action action) {
    // Only corvane errors are compared; another exception type passes through and fails the test
    // in GoogleTest.
    try {
      action();
      ADD_FAILURE() << "expected error " << number;
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), number) << e.what();
    }
  }

  // Declared before the listener, which refers to the driver's box.
  std::unique_ptr<RichTextBoxDriver> driver;
  std::unique_ptr<RecordingListener> listener;
};

// --- content and line ends

struct LineEndCase {
  const char* name;
  // What is written to the box, and below it what Text must then return.
  const char* written;
  const char* stored;
};

// CR LF, a lone CR and a lone LF each store one LF. Only CR directly followed by LF is a pair:
// "\n\r" gives two line ends, and in "\r\r\n" the first CR stands alone, which also gives two.
inline const LineEndCase kLineEndCases[] = {
    {"CrLf", "a\r\nb", "a\nb"},       {"LoneCr", "a\rb", "a\nb"},
    {"LoneLf", "a\nb", "a\nb"},       {"LfThenCrIsTwo", "a\n\rb", "a\n\nb"},
    {"CrCrLf", "a\r\r\nb", "a\n\nb"}, {"TwoCrLf", "\r\n\r\n", "\n\n"},
    {"TrailingCr", "x\r", "x\n"},     {"NoLineEnd", "plain", "plain"},
};

TEST_P(RichTextBoxContract, TextAndSelTextWritesStoreOneLineEndEach) {
  for (const LineEndCase& c : kLineEndCases) {
    SCOPED_TRACE(c.name);
    // A new box for each write, so neither earlier text nor a remembered CR can affect the result.
    auto fresh = GetParam().make();
    fresh->box().setText(c.written);
    EXPECT_EQ(fresh->box().Text(), c.stored);
    fresh = GetParam().make();
    fresh->box().setSelText(c.written);
    EXPECT_EQ(fresh->box().Text(), c.stored);
  }
}

TEST_P(RichTextBoxContract, AppendingOneCharacterAtATimeGivesTheSameLineEnds) {
  for (const LineEndCase& c : kLineEndCases) {
    SCOPED_TRACE(c.name);
    auto fresh = GetParam().make();
    RichTextBox& b = fresh->box();
    // Walks byte by byte, which is the same as character by character because the cases are plain
    // ASCII.
    for (const char* p = c.written; *p; ++p) {
      b.setSelStart(b.TextLength());
      b.setSelLength(0);
      // For "a\r\nb" the third write sends only "\n"; the box must recognise the other half of the
      // pair and stay at "a\n".
      b.setSelText(std::string(1, *p));
      // Selection moves and attribute writes between the halves of CR LF do not matter.
      b.setSelStart(b.TextLength() - 1);
      b.setSelLength(1);
      b.setSelBold(Variant::boolean(false));
    }
    EXPECT_EQ(b.Text(), c.stored);
  }
}

TEST_P(RichTextBoxContract, TypingCrThenLfGivesOneLineEnd) {
  // The LF after the first CR is swallowed, while the later CR stands alone: six typed characters
  // leave five in the box.
  typeText(U"a\r\nb\rc");
  EXPECT_EQ(box().Text(), "a\nb\nc");
}

TEST_P(RichTextBoxContract, LoneLfAfterALoneCrIsNotAbsorbedElsewhere) {
  box().setText("ab");
  // The CR goes between the letters and gives "a\nb" with the caret at 2. The LF is then written
  // at 3, where it is a line end of its own.
  box().setSelStart(1);
  box().setSelText("\r");
  box().setSelStart(3);  // not at the caret the "\r" left
  box().setSelText("\n");
  EXPECT_EQ(box().Text(), "a\nb\n");
}

TEST_P(RichTextBoxContract, LengthAndCharAtCountCodePoints) {
  // Nine UTF-8 bytes, but four characters, since CR LF is stored as one. Reading outside 0 to 3
  // gives 0 and raises no error.
  box().setText("é\r\nñ€");
  EXPECT_EQ(box().TextLength(), 4);
  EXPECT_EQ(box().CharAt(0), U'é');
  EXPECT_EQ(box().CharAt(1), U'\n');
  EXPECT_EQ(box().CharAt(3), U'€');
  EXPECT_EQ(box().CharAt(4), 0u);
  EXPECT_EQ(box().CharAt(-1), 0u);
}

TEST_P(RichTextBoxContract, InvalidUtf8BecomesReplacementCharacters) {
  // The literal is split because the hex escape would otherwise swallow the "b". The byte 0xFF can
  // never occur in UTF-8, so it becomes U+FFFD and its neighbours stay.
  box().setText(
      "a\xff"
      "b");
  EXPECT_EQ(box().Text(),
            "a\xEF\xBF\xBD"
            "b");
}

// --- selection

TEST_P(RichTextBoxContract, SelStartAtOrPastTheEndGivesTheEmptySelectionAtTheEnd) {
  box().setText("abc");
  // The start 10 is cut to 3, and the length 1 is then cut to 0, as nothing follows.
  select(10, 1);
  EXPECT_EQ(box().SelStart(), 3);
  EXPECT_EQ(box().SelLength(), 0);
  EXPECT_EQ(box().SelText(), "");
}

TEST_P(RichTextBoxContract, SelStartWriteEmptiesTheSelection) {
  box().setText("abcdef");
  select(1, 3);
  // Position 2 lies inside the old selection, yet the selection does not shrink to fit; it is
  // dropped.
  box().setSelStart(2);
  EXPECT_EQ(box().SelLength(), 0);
}

TEST_P(RichTextBoxContract, SelLengthIsClippedAtTheEnd) {
  box().setText("abcdef");
  select(4, 100);
  EXPECT_EQ(box().SelLength(), 2);
  EXPECT_EQ(box().SelText(), "ef");
}

TEST_P(RichTextBoxContract, NegativeSelectionValuesAreRejected) {
  box().setText("abc");
  select(1, 1);
  // Each rejected write must fail before it changes anything, so the selection made above is still
  // there afterwards.
  expectError(380, [&] { box().setSelStart(-1); });
  expectError(380, [&] { box().setSelLength(-2); });
  EXPECT_EQ(box().SelStart(), 1);
  EXPECT_EQ(box().SelLength(), 1);
}

TEST_P(RichTextBoxContract, OneSelectedLineEndReadsEmptyLongerSelectionsReadLf) {
  box().setText("a\r\nb");
  // Position 1 is the line end. Selected alone it reads as empty text although its length is 1, so
  // code that walks the text one character at a time has to allow for that.
  select(1, 1);
  EXPECT_EQ(box().SelText(), "");
  select(0, 3);
  EXPECT_EQ(box().SelText(), "a\nb");
}

TEST_P(RichTextBoxContract, SelTextWriteReplacesTheSelectionAndPutsTheCaretAfterIt) {
  box().setText("hello world");
  select(6, 5);
  box().setSelText("there");
  EXPECT_EQ(box().Text(), "hello there");
  // The caret goes to the insertion point plus the new length: 6 + 5 = 11.
  EXPECT_EQ(box().SelStart(), 11);
  EXPECT_EQ(box().SelLength(), 0);
}

TEST_P(RichTextBoxContract, TextWritePutsTheCaretAtTheStart) {
  box().setText("abc");
  select(2, 1);
  box().setText("xyz");
  // Unlike a SelText write, which leaves the caret after the new text.
  EXPECT_EQ(box().SelStart(), 0);
  EXPECT_EQ(box().SelLength(), 0);
}

// --- character formats

TEST_P(RichTextBoxContract, NewBoxFormatIsItsFont) {
  const BoxFont font = box().Font();
  EXPECT_EQ(font.name, "Times New Roman");
  EXPECT_FLOAT_EQ(font.size, 9.75f);
  // The Sel reads on an empty box report the format the next character will take, and typing one
  // then confirms it.
  EXPECT_EQ(box().SelFontName(), Variant("Times New Roman"));
  EXPECT_EQ(box().SelFontSize(), Variant(9.75f));
  EXPECT_EQ(box().SelBold(), Variant::boolean(false));
  EXPECT_EQ(box().SelItalic(), Variant::boolean(false));
  EXPECT_EQ(box().SelUnderline(), Variant::boolean(false));
  EXPECT_EQ(box().SelStrikeThru(), Variant::boolean(false));
  EXPECT_EQ(box().SelColor(), Variant(int32_t{0}));
  EXPECT_EQ(box().SelAlignment(), Variant(int32_t{0}));
  EXPECT_EQ(box().SelBullet(), Variant::boolean(false));
  driver->type(U'x');
  select(0, 1);
  EXPECT_EQ(box().SelFontName(), Variant("Times New Roman"));
  EXPECT_EQ(box().SelFontSize(), Variant(9.75f));
}

TEST_P(RichTextBoxContract, FormatWrittenToAnEmptyBoxGoesToTheFirstCharacter) {
  // With no character to format, the box must hold these values at the caret until one is typed.
  // The whole number 10 reads back as a single-precision value.
  box().setSelFontSize(Variant(int32_t{10}));
  box().setSelFontName(Variant("Arial"));
  EXPECT_EQ(box().SelFontName(), Variant("Arial"));
  driver->type(U'a');
  select(0, 1);
  EXPECT_EQ(box().SelFontName(), Variant("Arial"));
  EXPECT_EQ(box().SelFontSize(), Variant(10.0f));
}

TEST_P(RichTextBoxContract, EmptySelectionReportsTheCharacterBefore) {
  box().setText("ab");
  select(0, 1);
  box().setSelBold(Variant::boolean(true));
  // At 1 the character before the caret is the bold "a", at 2 it is the plain "b"; the character
  // after the caret has no say.
  box().setSelStart(1);
  EXPECT_EQ(box().SelBold(), Variant::boolean(true));
  box().setSelStart(2);
  EXPECT_EQ(box().SelBold(), Variant::boolean(false));
}

TEST_P(RichTextBoxContract, FormatWrittenToTheCaretGoesToTheNextCharacterTypedThere) {
  box().setText("ab");
  box().setSelStart(2);
  // The write is held at the caret and changes no existing character. "c" takes it, "d" follows
  // "c", and "b" stays plain.
  box().setSelItalic(Variant::boolean(true));
  EXPECT_EQ(box().SelItalic(), Variant::boolean(true));
  driver->type(U'c');
  driver->type(U'd');  // goes on in the format of the character before
  select(1, 1);
  EXPECT_EQ(box().SelItalic(), Variant::boolean(false));
  select(2, 2);
  EXPECT_EQ(box().SelItalic(), Variant::boolean(true));
}

TEST_P(RichTextBoxContract, FormatWrittenToTheCaretGoesToTextInsertedByProgram) {
  box().setText("ab");
  box().setSelStart(1);
  box().setSelUnderline(Variant::boolean(true));
  // The result is "aXb": inserted text uses the format held at the caret, and the "b" pushed to
  // position 2 keeps its own.
  box().setSelText("X");
  select(1, 1);
  EXPECT_EQ(box().SelUnderline(), Variant::boolean(true));
  select(2, 1);
  EXPECT_EQ(box().SelUnderline(), Variant::boolean(false));
}

TEST_P(RichTextBoxContract, MixedFormattingReadsNull) {
  box().setText("abc");
  select(0, 1);
  box().setSelBold(Variant::boolean(true));
  box().setSelFontName(Variant("Arial"));
  box().setSelFontSize(Variant(int32_t{20}));
  box().setSelColor(Variant(int32_t{255}));
  // Covers the changed "a" and the untouched "b". Only the attributes that differ read Null;
  // italic is the same on both and still gives a value.
  select(0, 2);
  EXPECT_TRUE(box().SelBold().isNull());
  EXPECT_TRUE(box().SelFontName().isNull());
  EXPECT_TRUE(box().SelFontSize().isNull());
  EXPECT_TRUE(box().SelColor().isNull());
  EXPECT_EQ(box().SelItalic(), Variant::boolean(false));
}

TEST_P(RichTextBoxContract, SwitchesTakeBooleansAndCheckButtonValues) {
  box().setText("abc");
  select(0, 3);
  for (const Variant& on : {Variant::boolean(true), Variant(int16_t{1}), Variant(int16_t{2})}) {
    // Switched off before each value, so the value under test has to do the switching on itself.
    box().setSelBold(Variant::boolean(false));
    box().setSelBold(on);
    EXPECT_EQ(box().SelBold(), Variant::boolean(true)) << on.toText();
  }
  box().setSelBold(Variant(int16_t{0}));
  EXPECT_EQ(box().SelBold(), Variant::boolean(false));
}

TEST_P(RichTextBoxContract, FractionalSizesReadBack) {
  box().setText("abc");
  select(0, 3);
  // 9.75 is not a multiple of a half point, so a box that rounds sizes to half points would not
  // read it back.
  box().setSelFontSize(Variant(9.75));
  EXPECT_EQ(box().SelFontSize(), Variant(9.75f));
}

TEST_P(RichTextBoxContract, NoChangeValuesChangeNothing) {
  box().setText("abc");
  select(0, 3);
  box().setSelFontName(Variant("Arial"));
  box().setSelFontSize(Variant(int32_t{12}));
  box().setSelColor(Variant(int32_t{0x00FF00}));
  // The empty name, size 0 and colour -1 mean "leave as it is"; they are accepted without an
  // error, unlike other values outside the range.
  box().setSelFontName(Variant(""));
  box().setSelFontSize(Variant(int32_t{0}));
  box().setSelColor(Variant(int32_t{-1}));
  EXPECT_EQ(box().SelFontName(), Variant("Arial"));
  EXPECT_EQ(box().SelFontSize(), Variant(12.0f));
  EXPECT_EQ(box().SelColor(), Variant(int32_t{0x00FF00}));
}

struct RejectedValueCase {
  const char* name;
  std::function<void(RichTextBox&)> write;
};

// Marks the edges of the valid ranges: sizes from 1 to 1638, colours up to 0xFFFFFF, alignments 0
// to 2. Colour -1 is missing from the list because it means no change, while alignment -1 is an
// error.
TEST_P(RichTextBoxContract, OutOfRangeValuesAreRejectedWith380AndChangeNothing) {
  const RejectedValueCase cases[] = {
      {"SizeBelowOne", [](RichTextBox& b) { b.setSelFontSize(Variant(0.5)); }},
      {"NegativeSize", [](RichTextBox& b) { b.setSelFontSize(Variant(int32_t{-3})); }},
      {"SizeAbove1638", [](RichTextBox& b) { b.setSelFontSize(Variant(int32_t{1639})); }},
      {"ColourAboveWhite", [](RichTextBox& b) { b.setSelColor(Variant(int32_t{0x1000000})); }},
      {"ColourBelowMinusOne", [](RichTextBox& b) { b.setSelColor(Variant(int32_t{-2})); }},
      {"FontNameWithControl", [](RichTextBox& b) { b.setSelFontName(Variant("Ari\tal")); }},
      {"AlignmentThree", [](RichTextBox& b) { b.setSelAlignment(Variant(int32_t{3})); }},
      {"NegativeAlignment", [](RichTextBox& b) { b.setSelAlignment(Variant(int32_t{-1})); }},
  };
  box().setText("abc");
  select(0, 3);
  // All cases share one box, so a value that slipped through would also show in the checks of the
  // cases after it.
  for (const RejectedValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    expectError(380, [&] { c.write(box()); });
    EXPECT_EQ(box().SelFontSize(), Variant(9.75f));
    EXPECT_EQ(box().SelColor(), Variant(int32_t{0}));
    EXPECT_EQ(box().SelFontName(), Variant("Times New Roman"));
    EXPECT_EQ(box().SelAlignment(), Variant(int32_t{0}));
  }
}

TEST_P(RichTextBoxContract, AttributesSetOnTheLastCharacterAsTheImportDoes) {
  // The "\n" completes the pair begun by "\r", so five appends store the four characters "ab\nc".
  // The attribute writes between the two halves must not break the pair.
  for (const char* c : {"a", "b", "\r", "\n", "c"}) {
    appendAsImport(c);
    box().setSelBold(Variant::boolean(std::string_view(c) == "b"));
    box().setSelFontSize(Variant(int32_t{0}));
    box().setSelColor(Variant(int32_t{-1}));
    // Only "c" asks for centring, and it stands in the second paragraph, so the first must stay at
    // 0.
    box().setSelAlignment(Variant(int32_t{std::string_view(c) == "c" ? 2 : 0}));
  }
  EXPECT_EQ(box().Text(), "ab\nc");
  select(1, 1);
  EXPECT_EQ(box().SelBold(), Variant::boolean(true));
  select(0, 1);
  EXPECT_EQ(box().SelBold(), Variant::boolean(false));
  EXPECT_EQ(box().SelAlignment(), Variant(int32_t{0}));
  select(3, 1);
  EXPECT_EQ(box().SelAlignment(), Variant(int32_t{2}));
}

// --- Text writes and formats

TEST_P(RichTextBoxContract, TextWriteTakesTheFormatAtPositionZero) {
  box().setText("abc");
  select(0, 1);
  box().setSelFontName(Variant("Arial"));
  box().setSelBold(Variant::boolean(true));
  box().setSelAlignment(Variant(int32_t{2}));
  box().setText("xy\nz");
  // The selection spans both new paragraphs: a plain value here, not Null, proves that all of the
  // text took the old first character's format and alignment.
  select(0, 4);
  EXPECT_EQ(box().SelFontName(), Variant("Arial"));
  EXPECT_EQ(box().SelBold(), Variant::boolean(true));
  EXPECT_EQ(box().SelAlignment(), Variant(int32_t{2}));
}

TEST_P(RichTextBoxContract, EmptyTextWriteKeepsTheFormatForTheNextCharacter) {
  box().setText("abc");
  select(0, 3);
  box().setSelFontName(Variant("Verdana"));
  // No character is left to carry the format, so the box itself must remember it for the next one
  // typed.
  box().setText("");
  EXPECT_EQ(box().SelFontName(), Variant("Verdana"));
  driver->type(U'q');
  select(0, 1);
  EXPECT_EQ(box().SelFontName(), Variant("Verdana"));
}

// --- paragraph formats

TEST_P(RichTextBoxContract, ParagraphAttributesApplyToEveryParagraphTouched) {
  // "one" takes positions 0 to 2, "two" 4 to 6 and "three" starts at 8. The reads below test one
  // character in each paragraph, and the last selection reaches into "three", where the values
  // differ and read Null.
  box().setText("one\ntwo\nthree");
  select(2, 3);  // "e\nt": paragraphs one and two
  box().setSelAlignment(Variant(int32_t{kAlignCenter}));
  box().setSelBullet(Variant::boolean(true));
  select(0, 1);
  EXPECT_EQ(box().SelAlignment(), Variant(int32_t{2}));
  select(5, 1);
  EXPECT_EQ(box().SelBullet(), Variant::boolean(true));
  select(9, 1);
  EXPECT_EQ(box().SelAlignment(), Variant(int32_t{0}));
  select(0, 10);
  EXPECT_TRUE(box().SelAlignment().isNull());
  EXPECT_TRUE(box().SelBullet().isNull());
}

TEST_P(RichTextBoxContract, ParagraphAttributeOnTheCaretAppliesToItsParagraph) {
  box().setText("one\ntwo");
  // Position 5 is inside "two", so the whole paragraph changes although nothing is selected.
  box().setSelStart(5);
  box().setSelAlignment(Variant(int32_t{kAlignRight}));
  select(4, 3);
  EXPECT_EQ(box().SelAlignment(), Variant(int32_t{1}));
  select(0, 3);
  EXPECT_EQ(box().SelAlignment(), Variant(int32_t{0}));
}

TEST_P(RichTextBoxContract, ALineEndBelongsToTheParagraphItEnds) {
  box().setText("one\ntwo");
  // Selects only the line end at position 3, which must format "one" and leave "two" alone.
  select(3, 1);
  box().setSelAlignment(Variant(int32_t{kAlignCenter}));
  select(0, 1);
  EXPECT_EQ(box().SelAlignment(), Variant(int32_t{2}));
  select(4, 1);
  EXPECT_EQ(box().SelAlignment(), Variant(int32_t{0}));
}

// --- protection

TEST_P(RichTextBoxContract, SelTextOverProtectedTextFailsWith70AndChangesNothing) {
  box().setText("keep this");
  select(0, 4);
  box().setSelProtected(Variant::boolean(true));
  EXPECT_EQ(box().SelProtected(), Variant::boolean(true));
  // Only the first two of the four selected characters are protected, yet the whole write is
  // refused; nothing is replaced in part.
  select(2, 4);
  expectError(70, [&] { box().setSelText("X"); });
  EXPECT_EQ(box().Text(), "keep this");
}

// A person's edits are ignored without an error, whereas a SelText write raises one. "bc" is
// protected; an edit may neither replace it nor split it.
TEST_P(RichTextBoxContract, UserEditsLeaveProtectedTextAlone) {
  box().setText("abcd");
  select(1, 2);
  box().setSelProtected(Variant::boolean(true));
  select(1, 2);
  driver->type(U'x');
  driver->backspace();
  driver->deleteForward();
  driver->paste("pasted");
  box().setSelStart(2);  // between two protected characters
  driver->type(U'y');
  // The caret stands right after the protected "c", which a backspace would remove.
  box().setSelStart(3);
  driver->backspace();
  EXPECT_EQ(box().Text(), "abcd");
}

TEST_P(RichTextBoxContract, TextNextToProtectedTextStaysEditable) {
  box().setText("abcd");
  select(1, 2);
  box().setSelProtected(Variant::boolean(true));
  box().setSelStart(3);
  // The "x" must not take over the protection of the "c" before it, or the backspace that follows
  // could not remove it. The second backspace then deletes the unprotected "d".
  driver->type(U'x');  // right after the protected text
  driver->backspace();
  box().setSelStart(4);
  driver->backspace();
  EXPECT_EQ(box().Text(), "abc");
  select(1, 2);
  EXPECT_EQ(box().SelProtected(), Variant::boolean(true));
}

TEST_P(RichTextBoxContract, UnprotectingMakesTextEditableAgain) {
  box().setText("abcd");
  select(0, 4);
  box().setSelProtected(Variant::boolean(true));
  // The selection still covers all four characters, so the next write replaces them.
  box().setSelProtected(Variant::boolean(false));
  box().setSelText("new");
  EXPECT_EQ(box().Text(), "new");
}

TEST_P(RichTextBoxContract, TextWriteReplacesProtectedText) {
  box().setText("abcd");
  select(0, 4);
  box().setSelProtected(Variant::boolean(true));
  // A Text write ignores protection, and the new text must not inherit it, even though it takes
  // the other formats of position 0; the SelText write below would fail otherwise.
  box().setText("fresh");
  EXPECT_EQ(box().Text(), "fresh");
  select(0, 5);
  box().setSelText("edited");
  EXPECT_EQ(box().Text(), "edited");
}

// --- find

TEST_P(RichTextBoxContract, FindReturnsTheMatchPositionAndSelectsIt) {
  box().setText("abcdefg");
  // Both outcomes come back as a number: the position of the match, or -1 for none, with no error
  // raised.
  EXPECT_EQ(box().Find("cd", Variant(int32_t{0}), Variant(int32_t{7})), 2);
  EXPECT_EQ(box().SelStart(), 2);
  EXPECT_EQ(box().SelLength(), 2);
  EXPECT_EQ(box().Find("zz", Variant(int32_t{0}), Variant(int32_t{7})), -1);
}

TEST_P(RichTextBoxContract, FindSearchesOnlyTheGivenRange) {
  box().setText("abcabc");
  // The end is exclusive and the match must fit completely: the second "abc" covers 3 to 5, so an
  // end of 6 finds it and an end of 5 does not. Starting at 1 skips the one at 0.
  EXPECT_EQ(box().Find("abc", Variant(int32_t{1}), Variant(int32_t{6})), 3);
  EXPECT_EQ(box().Find("abc", Variant(int32_t{1}), Variant(int32_t{5})), -1);
  EXPECT_EQ(box().Find("abc", Variant("0"), Variant("3")), 0);  // positions converted on use
}

TEST_P(RichTextBoxContract, FindIgnoresCase) {
  box().setText("Hello World");
  EXPECT_EQ(box().Find("world", Variant(int32_t{0}), Variant(int32_t{11})), 6);
}

TEST_P(RichTextBoxContract, FindWithOddRangesFindsNothingOrClips) {
  box().setText("abcabc");
  // A reversed range and an empty search text find nothing, a range reaching past the text is cut
  // to it, and only a bound that is no number is an error.
  EXPECT_EQ(box().Find("abc", Variant(int32_t{4}), Variant(int32_t{2})), -1);
  EXPECT_EQ(box().Find("abc", Variant(int32_t{-5}), Variant(int32_t{100})), 0);
  EXPECT_EQ(box().Find("", Variant(int32_t{0}), Variant(int32_t{6})), -1);
  expectError(13, [&] { box().Find("a", Variant("x"), Variant(int32_t{6})); });
}

// --- files

TEST_P(RichTextBoxContract, SavedFileLoadsBackWithTextAndFormatting) {
  corvane::test::TempFolder folder;
  box().setText("Title\nbold and plain");
  select(0, 5);
  box().setSelAlignment(Variant(int32_t{kAlignCenter}));
  select(6, 4);
  box().setSelBold(Variant::boolean(true));
  box().setSelFontName(Variant("Arial"));
  box().SaveFile(folder.file("doc.rtf"));

  // Loads into a second box, so the result can come only from the file and not from what the first
  // box remembers.
  auto other = GetParam().make();
  other->box().LoadFile(folder.file("doc.rtf"));
  RichTextBox& loaded = other->box();
  EXPECT_EQ(loaded.Text(), "Title\nbold and plain");
  EXPECT_EQ(loaded.SelStart(), 0);
  loaded.setSelStart(6);
  loaded.setSelLength(4);
  EXPECT_EQ(loaded.SelBold(), Variant::boolean(true));
  EXPECT_EQ(loaded.SelFontName(), Variant("Arial"));
  // Position 11 is the "and" after the bold word; it shows that the bold run ends where it should.
  loaded.setSelStart(11);
  loaded.setSelLength(3);
  EXPECT_EQ(loaded.SelBold(), Variant::boolean(false));
  loaded.setSelStart(0);
  loaded.setSelLength(1);
  EXPECT_EQ(loaded.SelAlignment(), Variant(int32_t{2}));
}

TEST_P(RichTextBoxContract, LoadFileReplacesEverythingAndPutsTheCaretAtZero) {
  corvane::test::TempFolder folder;
  box().setText("saved");
  box().SaveFile(folder.file("a.rtf"));
  box().setText("other content");
  // Protected text and a selection away from the start must neither block the load nor survive it.
  select(0, 5);
  box().setSelProtected(Variant::boolean(true));
  select(3, 2);
  box().LoadFile(folder.file("a.rtf"));
  EXPECT_EQ(box().Text(), "saved");
  EXPECT_EQ(box().SelStart(), 0);
  EXPECT_EQ(box().SelLength(), 0);
}

TEST_P(RichTextBoxContract, LoadingAMissingFileFailsWith53NamingThePath) {
  corvane::test::TempFolder folder;
  box().setText("unchanged");
  const std::string path = folder.file("missing.rtf");
  // Written out by hand because the message is checked as well as the number: it has to name the
  // file.
  try {
    box().LoadFile(path);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 53);
    EXPECT_NE(std::string(e.what()).find("missing.rtf"), std::string::npos) << e.what();
  }
  // The failed load must not have cleared the box first.
  EXPECT_EQ(box().Text(), "unchanged");
}

TEST_P(RichTextBoxContract, SavingIntoAMissingFolderFailsWith76) {
  corvane::test::TempFolder folder;
  // A missing folder has an error number of its own, different from that of a missing file.
  expectError(76, [&] { box().SaveFile(folder.file("no/such/doc.rtf")); });
}

TEST_P(RichTextBoxContract, SaveReplacesTheFileAndLeavesNoTemporaryFile) {
  corvane::test::TempFolder folder;
  const std::string path = folder.file("doc.rtf");
  box().setText("first");
  box().SaveFile(path);
  // The second save goes over an existing file, and counting the folder's entries afterwards
  // catches a temporary file left beside it.
  box().setText("second");
  box().SaveFile(path);
  auto other = GetParam().make();
  other->box().LoadFile(path);
  EXPECT_EQ(other->box().Text(), "second");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
    ++files;
  EXPECT_EQ(files, 1);
}

TEST_P(RichTextBoxContract, FailingSaveLeavesTheOldFileUntouched) {
  corvane::test::TempFolder folder;
  const std::string path = folder.file("doc");
  // A folder that is not empty cannot be replaced by a file, so the save has to fail, and what
  // lies inside must survive. Any corvane error number is accepted.
  std::filesystem::create_directory(path);  // a folder where the file should go
  std::ofstream(path + "/inside") << "kept";
  box().setText("text");
  EXPECT_THROW(box().SaveFile(path), Error);
  EXPECT_EQ(corvane::test::readFile(path + "/inside"), "kept");
}

TEST_P(RichTextBoxContract, SelRtfIsADocumentOfTheSelectionOnly) {
  corvane::test::TempFolder folder;
  box().setText("before middle after");
  select(7, 6);
  const std::string rtf = box().SelRTF();
  // A search from the end limited to position 0 finds the text only at the very start, so this
  // checks for the prefix.
  EXPECT_EQ(rtf.rfind("{\\rtf", 0), 0u) << rtf;
  // Binary mode keeps the line ends in the RTF exactly as the box produced them.
  std::ofstream(folder.file("sel.rtf"), std::ios::binary) << rtf;
  auto other = GetParam().make();
  other->box().LoadFile(folder.file("sel.rtf"));
  EXPECT_EQ(other->box().Text(), "middle");
}

TEST_P(RichTextBoxContract, SelPrintWritesTheSelectionToTheDevice) {
  corvane::test::TempFolder folder;
  const auto device = driver->addPrinter(folder.file("printed.txt"), false);
  // The device number exists only if the driver can print to a file; without one there is nothing
  // to test.
  if (!device) GTEST_SKIP() << "this box does not print to files";
  box().setText("one two three");
  select(4, 3);
  box().SelPrint(*device);
  EXPECT_EQ(corvane::test::readFile(folder.file("printed.txt")), "two");
}

TEST_P(RichTextBoxContract, SelPrintOnAnUnknownDeviceFailsWith5) {
  box().setText("text");
  // This test adds no printer, so the number belongs to no device made here.
  expectError(5, [&] { box().SelPrint(987654); });
}

// --- the control surface

TEST_P(RichTextBoxContract, MovePlacesTheBoxAndRejectsNegativeSizes) {
  box().Move(0, 375, 6705, 5460);
  EXPECT_EQ(box().place(), (Place{0, 375, 6705, 5460}));
  // Only the width and height are checked for a sign, and a rejected move must leave the earlier
  // place whole.
  expectError(380, [&] { box().Move(0, 375, 4000, -100); });
  expectError(380, [&] { box().Move(0, 375, -1, 100); });
  EXPECT_EQ(box().place(), (Place{0, 375, 6705, 5460}));
}

TEST_P(RichTextBoxContract, SetFocusCanFail) {
  // Runs before the hook is set, so every box is at least checked for a focus call that works.
  EXPECT_NO_THROW(box().SetFocus());
  if (!driver->makeFocusFail()) GTEST_SKIP() << "no focus failure hook";
  EXPECT_THROW(box().SetFocus(), Error);
}

TEST_P(RichTextBoxContract, FontNameIsTheDefaultFontName) {
  // On an empty box the font is also the format of the next character. The rejected size 0 must
  // leave the name in place too.
  box().setFont(BoxFont{"Arial", 10});
  EXPECT_EQ(box().Font().name, "Arial");
  EXPECT_EQ(box().SelFontName(), Variant("Arial"));
  expectError(380, [&] { box().setFont(BoxFont{"Arial", 0}); });
  EXPECT_EQ(box().Font().name, "Arial");
}

// --- notifications and user input

TEST_P(RichTextBoxContract, SelectionWritesNotifyOncePerChange) {
  box().setText("abc");
  // Drops what setText reported, so the list holds only the selection writes.
  listener->events.clear();
  // Two writes and so two notifications: first the caret at 1, then the length. The third event
  // comes from the start write that empties the selection; repeating it reports nothing.
  select(1, 1);
  box().setSelLength(1);  // no change, no notification
  box().setSelStart(1);   // empties the selection
  box().setSelStart(1);
  EXPECT_EQ(listener->events,
            (std::vector<std::string>{"SelChange 1 0", "SelChange 1 1", "SelChange 1 0"}));
}

TEST_P(RichTextBoxContract, ContentWritesNotifyChange) {
  box().setText("abc");
  // The change is reported before any caret move, and the insertion below keeps the same order.
  EXPECT_EQ(listener->events.front(), "Change");
  listener->events.clear();
  box().setSelStart(3);
  box().setSelText("d");
  EXPECT_EQ(listener->events,
            (std::vector<std::string>{"SelChange 3 0", "Change", "SelChange 4 0"}));
}

TEST_P(RichTextBoxContract, KeyPressComesFirstAndItsCodeIsTheOneInserted) {
  // The handler may replace the code or cancel the key with 0. "a" goes in as "b", "x" is dropped
  // and "c" passes untouched, while the recorded code is still the original 97.
  listener->onKeyPress = [](int16_t& key) {
    if (key == 'a') key = 'b';
    if (key == 'x') key = 0;
  };
  typeText(U"axc");
  EXPECT_EQ(box().Text(), "bc");
  EXPECT_EQ(listener->events.front(), "KeyPress 97");
}

TEST_P(RichTextBoxContract, KeyPressHandlerCanFormatTheCharacterBeingTyped) {
  box().setText("ab");
  box().setSelStart(2);
  listener->onKeyPress = [this](int16_t& key) {
    // The caret is after "b" and nothing is typed yet, so the colour is held there for the "<".
    // The "x" then follows the "<", and "b" keeps its own colour.
    if (key == '<') box().setSelColor(Variant(int32_t{255}));
  };
  typeText(U"<x");
  select(2, 2);
  EXPECT_EQ(box().SelColor(), Variant(int32_t{255}));
  select(1, 1);
  EXPECT_EQ(box().SelColor(), Variant(int32_t{0}));
}

TEST_P(RichTextBoxContract, TypingReplacesTheSelectionAndEnterTypesALineEnd) {
  box().setText("abcd");
  select(1, 2);
  // "X" takes the place of "bc", giving "aXd" with the caret after it; Enter then adds the line
  // end there.
  driver->type(U'X');
  driver->type(U'\r');
  EXPECT_EQ(box().Text(), "aX\nd");
  // Removes the line end just typed and joins the two lines; the forward delete then takes the
  // "d".
  driver->backspace();
  driver->deleteForward();
  EXPECT_EQ(box().Text(), "aX");
}

TEST_P(RichTextBoxContract, ClickNotifies) {
  driver->click();
  // The whole list is compared: a click on an empty box moves no caret and must not report a
  // selection change.
  EXPECT_EQ(listener->events, (std::vector<std::string>{"Click"}));
}

}  // namespace corvane::contract

#include "support/undo_contract.h"
