/*
 * Checks the services a Qt host gives the program: yielding to the event loop, message boxes,
 * fonts, the decimal separator, printers and containers. Each test makes its own QtHost, so
 * counters, lists and handlers start fresh. Handlers and intervals are set before the calls they
 * should affect. Refused values must raise their error number, and where a value was already set
 * it must survive.
 */
#include "platform/qt/qt_host.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QTimer>
#include <chrono>

#include "core/error.h"
#include "platform/qt/qt_container.h"
#include "support/raised_error.h"

namespace corvane::qt {
namespace {

using namespace std::chrono_literals;

using corvane::test::errorNumberOf;

TEST(QtHostYield, ProcessesPendingEventsAtTheFirstCall) {
  QtHost host;
  bool ran = false;
  QObject context;  // cancels the timer when the test ends
  // A zero timer fires only when events are processed, so it shows whether yield really did so.
  QTimer::singleShot(0, &context, [&] { ran = true; });
  host.yield();
  EXPECT_TRUE(ran);
  EXPECT_EQ(host.processCount(), 1);
}

TEST(QtHostYield, CallsWithinTheIntervalReturnWithoutProcessing) {
  QtHost host;
  host.setYieldInterval(std::chrono::hours(1));
  // The first call processes events and starts the hour; the 1000 calls below fall inside it. They
  // are still counted, 1 + 1000 = 1001, but the timer doesn't run.
  host.yield();
  int timerRuns = 0;
  QObject context;  // cancels the timer when the test ends
  QTimer::singleShot(0, &context, [&] { ++timerRuns; });
  for (int i = 0; i < 1000; ++i) host.yield();
  EXPECT_EQ(timerRuns, 0);
  EXPECT_EQ(host.yieldCount(), 1001);
  EXPECT_EQ(host.processCount(), 1);
}

TEST(QtHostYield, IntervalZeroProcessesAtEveryCall) {
  QtHost host;
  host.setYieldInterval(0ms);
  for (int i = 0; i < 5; ++i) host.yield();
  EXPECT_EQ(host.processCount(), 5);
}

TEST(QtHostYield, TheHookRunsAtEveryCallAlsoWhenThrottled) {
  QtHost host;
  host.setYieldInterval(std::chrono::hours(1));
  int hooks = 0;
  host.setYieldHook([&] { ++hooks; });
  // Only the first call may process events, the other two are throttled, yet the hook runs three
  // times.
  for (int i = 0; i < 3; ++i) host.yield();
  EXPECT_EQ(hooks, 3);
}

TEST(QtHostMessageBox, TheHandlerTakesThePlaceOfTheDialogAndEveryMessageIsRecorded) {
  QtHost host;
  std::vector<ShownMessage> handled;
  // Without a handler a real dialog would wait for a person and block the test.
  host.setMessageBoxHandler(
      [&](const std::string& text, MessageIcon icon, const std::string& title) {
        handled.push_back(ShownMessage{text, icon, title});
      });
  host.messageBox("Saved", MessageIcon::Information, "Vellora");
  host.messageBox("Failed", MessageIcon::Error, "Vellora");
  const std::vector<ShownMessage> expected{{"Saved", MessageIcon::Information, "Vellora"},
                                           {"Failed", MessageIcon::Error, "Vellora"}};
  EXPECT_EQ(handled, expected);
  // The host keeps its own record, in order, even when a handler takes the message.
  EXPECT_EQ(host.messages(), expected);
}

TEST(QtHostFonts, TheScreenFontsAreTheDatabaseFamiliesInItsOrder) {
  QtHost host;
  const QStringList families = QFontDatabase::families();
  // This must stop the test on a mismatch, because the loop uses the family count as the range of
  // valid indices.
  ASSERT_EQ(host.screenFontCount(), families.size());
  for (int i = 0; i < families.size(); ++i)
    EXPECT_EQ(host.screenFont(static_cast<int16_t>(i)), families[i].toStdString());
}

TEST(QtHostFonts, TheProgramReplacesTheListAndIndicesOutsideItFail) {
  QtHost host;
  host.setScreenFonts({"Verdana", "Arial"});
  EXPECT_EQ(host.screenFontCount(), 2);
  EXPECT_EQ(host.screenFont(0), "Verdana");
  EXPECT_EQ(errorNumberOf([&] { host.screenFont(2); }), 381);
  EXPECT_EQ(errorNumberOf([&] { host.screenFont(-1); }), 381);
  // Indices are int16_t, which ends at 32767, so 40000 names can't be addressed. The refused list
  // leaves the two earlier names in place.
  EXPECT_EQ(errorNumberOf([&] { host.setScreenFonts(std::vector<std::string>(40000, "A")); }), 6);
  EXPECT_EQ(host.screenFontCount(), 2);
}

TEST(QtHostDecimalSeparator, TheEmptySeparatorIsRejected) {
  QtHost host;
  host.setDecimalSeparator(",");
  EXPECT_EQ(host.decimalSeparator(), ",");
  EXPECT_EQ(errorNumberOf([&] { host.setDecimalSeparator(""); }), 380);
  EXPECT_EQ(host.decimalSeparator(), ",");
}

TEST(QtHostPrinters, TheFirstDeviceRegisteredIsTheDefault) {
  QtHost host;
  // With no device registered the default is 0.
  EXPECT_EQ(host.defaultPrinter(), 0);
  const int32_t first = host.printers().add("/tmp/a.pdf");
  const int32_t second = host.printers().add("/tmp/b.pdf");
  EXPECT_NE(first, second);
  EXPECT_EQ(host.defaultPrinter(), first);
  EXPECT_EQ(host.printers().find(second), QString("/tmp/b.pdf"));
  EXPECT_EQ(host.printers().find(99), std::nullopt);
  // Removing the default passes the role to the device that remains.
  host.printers().remove(first);
  EXPECT_EQ(host.defaultPrinter(), second);
}

TEST(QtHostContainers, AContainerIsAQtSurfaceOfTheDesignSize) {
  QtHost host;
  auto container = host.createContainer("Vellora", 6705, 5835);
  auto* surface = dynamic_cast<QtContainer*>(container.get());
  ASSERT_NE(surface, nullptr);
  // 6705 / 15 = 447 and 5835 / 15 = 389, both without remainder, so the twips read back exactly.
  EXPECT_EQ(surface->widget()->size(), QSize(447, 389));
  EXPECT_EQ(surface->ScaleWidth(), 6705);
  EXPECT_EQ(surface->ScaleHeight(), 5835);
  EXPECT_EQ(errorNumberOf([&] { host.createContainer("Vellora", -15, 100); }), 380);
}

TEST(QtHostContainers, ErrorsOfUserActionsGoToTheErrorHandler) {
  QtHost host;
  std::string reported;
  host.setErrorHandler([&](const std::exception& error) { reported = error.what(); });
  auto container = host.createContainer("Box", 1500, 1500);
  auto& surface = dynamic_cast<QtContainer&>(*container);
  // Qt doesn't support exceptions thrown through its event delivery, so the surface has to catch
  // this one and hand it to the host's error handler.
  surface.onResize = [] { throw Error(err::kInvalidPropertyValue, "resize handler failed"); };
  surface.widget()->show();
  surface.widget()->resize(50, 60);
  // A search, not a comparison, so the reported text may hold more than the message.
  EXPECT_NE(reported.find("resize handler failed"), std::string::npos) << reported;
}

}  // namespace
}  // namespace corvane::qt
