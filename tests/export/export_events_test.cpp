// The export's events, the references they pass, the cancel flag and the yield.
#include <gtest/gtest.h>

#include "export_fixture.h"

namespace corvane::testing {
namespace {

using ::testing::ElementsAre;

// Checks how an export reports its walk over the box and how the host can steer it. Each test sets
// the content, hooks the events or the yield, runs the export, then compares the output with the
// recorded events. The walk reads one position at a time, raises a progress event, looks at the
// cancel flag, yields, and counts on from Actual. The handlers and hooks capture the fixture's box
// and flag by reference, so what they change acts on the export that is still running.
constexpr std::string_view kArial10 = "</font><font size=\"0\" face=\"Arial\">";

// Fits output whose font tag directly follows the opening paragraph tag. When the first character
// is bold, the bold tag comes in between, so such tests spell out the whole string.
std::string wrapped(std::string_view body) {
  return "<p>" + std::string(kArial10) + std::string(body) + "</p>";
}

class ExportEventsTest : public ExportTest {
 protected:
  // Runs an export that must fail, and returns the error number.
  int failingRun(const ExportOptions& options = {}) {
    // Only Error is caught, so an exception of another type still reaches the test framework. The
    // 0 returned after a missing failure matches none of the expected numbers, so the caller's
    // comparison fails too.
    try {
      run(options);
    } catch (const Error& e) {
      return e.number();
    }
    ADD_FAILURE() << "the export did not fail";
    return 0;
  }
};

TEST_F(ExportEventsTest, StartAndEndCarryTheTimeReadAnew) {
  int ticks = 0;
  // Each reading of the clock moves it on by one second, written as a fraction of a day. Start
  // must get second 1 and End second 2, which also shows that nothing between them reads the
  // clock.
  host.setClock([&] { return Variant::date(++ticks / 86400.0); });
  setContent("a");

  run();

  // One character gives two positions, 0 and the end, so two progress events stand between Start
  // and End. The assertion stops the test before front and back could touch an empty list.
  ASSERT_EQ(events.events.size(), 4u);
  EXPECT_EQ(events.events.front().args[0], Variant::date(1 / 86400.0));
  EXPECT_EQ(events.events.back().args[0], Variant::date(2 / 86400.0));
}

TEST_F(ExportEventsTest, ProgressArgumentsAreLongs) {
  setContent("ab");
  run();
  const RecordedEvent& progress = events.events[1];
  ASSERT_EQ(progress.name, "RTF2HTMLProgress");
  EXPECT_EQ(progress.args[0].type(), VarType::Long);
  EXPECT_EQ(progress.args[1].type(), VarType::Long);
}

// --- the content during the walk

TEST_F(ExportEventsTest, TotalFollowsTypingButTheEndStaysAsRead) {
  setContent("abc");
  // The end is fixed at 3 when the walk begins, while the total is read again for each event. The
  // first yield makes the text "abcz", so position 1 reports 4. Position 3 then finds a letter
  // instead of the empty end, so no line break is written.
  host.setYieldHook([&] {
    box.setSelStart(box.TextLength());
    box.setSelText("z");
  });

  EXPECT_EQ(html(), wrapped("abcz")) << "position 3 now reads the first z";
  EXPECT_THAT(events.summary(), ElementsAre("Start", "Progress 3 0", "Progress 4 1", "Progress 5 2",
                                            "Progress 6 3", "End"));
  EXPECT_EQ(host.yieldCount(), 4) << "one yield per position";
}

// Formatting changed during a yield is read at the next position, also inside what was one run
// of equal format when the walk read the position before.
TEST_F(ExportEventsTest, FormattingChangedDuringAYieldIsReadAtTheNextPosition) {
  setContent("abcd");
  int yields = 0;
  host.setYieldHook([&] {
    // Only the yield after position 0 changes the format. By then "a" has been written, so bold
    // first shows at "b" and the other face at "c".
    if (++yields != 1) return;
    bold(1, 3);
    format(2, 1, &RichTextBox::setSelFontName, Variant("Verdana"));
  });

  EXPECT_EQ(run().toText(),
            "<p></font><font size=\"0\" face=\"Arial\">a<b>b</font><font face=\"Verdana\">c"
            "</font><font face=\"Arial\">d<br></p>");
}

TEST_F(ExportEventsTest, TextInsertedBeforeTheWalkShiftsWhatItReads) {
  setContent("abc");
  bool typed = false;
  host.setYieldHook([&] {
    // Without this guard each yield would insert another X, and every position would read "a"
    // again. With one insertion the text is "Xabc", and positions 1 to 3 read "a", "b" and "c".
    if (typed) return;
    typed = true;
    box.setSelStart(0);
    box.setSelText("X");
  });
  EXPECT_EQ(html(), wrapped("aabc"));
}

TEST_F(ExportEventsTest, PositionsPastAShortenedEndReadAsTheEnd) {
  setContent("abc");
  bool deleted = false;
  host.setYieldHook([&] {
    if (deleted) return;
    deleted = true;
    box.setSelStart(1);
    box.setSelLength(2);
    box.setSelText("");
  });
  // Positions 1 to 3 all read the empty selection at the end: three "<br>" collapse into one.
  EXPECT_EQ(html(), wrapped("a<br>"));
  EXPECT_THAT(events.progressPositions(), ElementsAre(0, 1, 2, 3));
}

// --- cancelling

TEST_F(ExportEventsTest, CancelInStartWalksOnePosition) {
  setContent("abc");
  // The flag does not keep position 0 from being walked, because it is looked at only after the
  // progress event. A cancelled export still raises its end event, but returns Empty instead of
  // the text.
  events.onStart = [&](Variant&) { cancel = true; };

  const Variant result = run();

  EXPECT_TRUE(result.isEmpty());
  EXPECT_THAT(events.summary(), ElementsAre("Start", "Progress 3 0", "End"));
  EXPECT_EQ(host.yieldCount(), 0) << "the cancel is seen before the yield";
  EXPECT_EQ(box.SelStart(), 0);
  EXPECT_EQ(box.SelLength(), 1) << "the character at the cancelled position stays selected";
}

TEST_F(ExportEventsTest, CancelInProgressStopsAfterThatPosition) {
  setContent("abcd");
  events.onProgress = [&](Variant&, Variant& actual) {
    if (actual.toLong() == 2) cancel = true;
  };

  EXPECT_TRUE(run().isEmpty());
  EXPECT_THAT(events.progressPositions(), ElementsAre(0, 1, 2));
  EXPECT_EQ(events.count("RTF2HTMLEnd"), 1u);
  EXPECT_EQ(box.SelStart(), 2);
  EXPECT_EQ(box.SelLength(), 1);
}

TEST_F(ExportEventsTest, CancelDuringAYieldIsSeenAfterTheNextPosition) {
  setContent("abcd");
  host.setYieldHook([&] {
    // The walk leaves the position it has just read selected, so a selection start of 1 marks the
    // yield after position 1. Position 2 is still read and reported before the flag is looked at
    // again.
    if (box.SelStart() == 1) cancel = true;
  });

  EXPECT_TRUE(run().isEmpty());
  EXPECT_THAT(events.progressPositions(), ElementsAre(0, 1, 2));
}

TEST_F(ExportEventsTest, FlagLeftSetStopsEveryLaterExportAtItsFirstPosition) {
  setContent("abc");
  // An export does not clear the flag, neither when it starts nor after it was cancelled. Whoever
  // sets it must reset it, as the last run here shows.
  cancel = true;
  EXPECT_TRUE(run().isEmpty());
  EXPECT_TRUE(run().isEmpty());
  EXPECT_THAT(events.progressPositions(), ElementsAre(0, 0));
  cancel = false;
  EXPECT_TRUE(run().isString());
}

// --- Actual, by reference

TEST_F(ExportEventsTest, ActualSetToTheEndEndsTheWalkNormally) {
  setContent("abc");
  // The walk goes on at Actual plus one. Setting Actual to 3 makes that 4, which is past the end,
  // so the walk stops after "a" and returns its text, unlike a cancelled one.
  events.onProgress = [&](Variant& total, Variant& actual) { actual = total; };

  EXPECT_EQ(html(), wrapped("a"));
  EXPECT_THAT(events.summary(), ElementsAre("Start", "Progress 3 0", "End"));
}

TEST_F(ExportEventsTest, ActualSetBackWalksPositionsAgain) {
  setContent("abc");
  bool movedBack = false;
  events.onProgress = [&](Variant&, Variant& actual) {
    // Setting Actual to 0 makes position 1 the next one, so "b" and "c" are written twice. The
    // movedBack flag is needed because position 2 comes round again and would otherwise send the
    // walk back without end.
    if (actual.toLong() == 2 && !movedBack) movedBack = true, actual = Variant(int32_t{0});
  };

  EXPECT_EQ(html(), wrapped("abcbc<br>"));
  EXPECT_THAT(events.progressPositions(), ElementsAre(0, 1, 2, 1, 2, 3));
}

TEST_F(ExportEventsTest, ActualTakesTextThatReadsAsANumber) {
  setContent("abc");
  events.onProgress = [&](Variant&, Variant& actual) {
    // The text "1" is converted when the walk counts on, giving position 2, so "b" is skipped.
    if (actual.toLong() == 0) actual = Variant("1");
  };

  EXPECT_EQ(html(), wrapped("ac<br>"));
  EXPECT_THAT(events.progressPositions(), ElementsAre(0, 2, 3));
}

struct BadActualCase {
  const char* name;
  Variant value;
  int error;
};

class BadActual : public ExportEventsTest, public ::testing::WithParamInterface<BadActualCase> {};

// The failure comes when the walk counts on from Actual, after the yield; the end event is not
// raised.
TEST_P(BadActual, FailsWhenTheWalkCountsOn) {
  setContent("abc");
  // GetParam hands out the case by const reference, so the handler assigns a copy to Actual and
  // the case stays intact for the comparison below.
  events.onProgress = [&](Variant&, Variant& actual) { actual = GetParam().value; };

  EXPECT_EQ(failingRun(), GetParam().error);
  EXPECT_THAT(events.summary(), ElementsAre("Start", "Progress 3 0"));
  EXPECT_EQ(host.yieldCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Values, BadActual,
                         ::testing::Values(BadActualCase{"Text", Variant("abc"), 13},
                                           BadActualCase{"EmptyText", Variant(""), 13},
                                           BadActualCase{"Null", Variant::null(), 94}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportEventsTest, ChangedTotalHasNoEffect) {
  setContent("abc");
  events.onProgress = [&](Variant& total, Variant&) { total = Variant(int32_t{0}); };
  EXPECT_EQ(html(), wrapped("abc<br>"));
}

// --- nested exports

TEST_F(ExportEventsTest, ExportFromAYieldRunsToItsEndWithItsOwnState) {
  setContent("ab");
  bool started = false;
  Variant inner;
  host.setYieldHook([&] {
    if (started) return;
    // Set before the inner run, because that run yields through the same hook and would otherwise
    // start further exports without end.
    started = true;
    ExportOptions noCodes;
    noCodes.SpecialCodes = Variant::boolean(false);
    inner = run(noCodes);
  });

  EXPECT_EQ(html(), wrapped("ab<br>"));
  EXPECT_EQ(inner, Variant(wrapped("ab")));
  EXPECT_THAT(events.summary(),
              ElementsAre("Start", "Progress 2 0", "Start", "Progress 2 0", "Progress 2 1",
                          "Progress 2 2", "End", "Progress 2 1", "Progress 2 2", "End"));
}

TEST_F(ExportEventsTest, ExportFromAProgressHandlerDoesNotDisturbTheOuterOne) {
  setContent("a<");
  bold(0, 1);
  int depth = 0;
  Variant inner;
  events.onProgress = [&](Variant&, Variant& actual) {
    // The inner export raises its events through this same handler. The depth check keeps its own
    // position 1 from starting a third export.
    if (depth > 0 || actual.toLong() != 1) return;
    ++depth;
    inner = run();
    --depth;
  };

  // The inner export closed no tag of the outer one: the outer closes its bold itself.
  EXPECT_EQ(html(), "<p><b>" + std::string(kArial10) + "a</b>&lt;<br></p>");
  EXPECT_EQ(inner, Variant("<p><b>" + std::string(kArial10) + "a</b>&lt;<br></p>"));
}

}  // namespace
}  // namespace corvane::testing
