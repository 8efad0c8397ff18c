/*
 * Drives a HeadlessHost through its services and compares what it records or hands back with fixed
 * expectations. Yields are counted and messages recorded by the host itself, whether or not a hook
 * or handler is installed. Containers can be found through the host by class name while they live,
 * and their boxes print to the printers registered with the host. Refused calls are checked by
 * error number, and for several of them also by the state they leave behind.
 */
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "platform/headless/headless_host.h"
#include "support/temp_folder.h"

namespace corvane::headless::test {
namespace {

// GoogleTest builds a new fixture for each test, so yield counts, recorded messages, fonts and
// printers start over and no test depends on another's order.
class HostTest : public testing::Test {
 protected:
  HeadlessHost host;
};

// --- yield

TEST_F(HostTest, YieldDoesNothingByDefault) {
  host.yield();
  EXPECT_EQ(host.yieldCount(), 1);
}

TEST_F(HostTest, YieldRunsTheHookEveryTime) {
  int runs = 0;
  host.setYieldHook([&] { ++runs; });
  host.yield();
  host.yield();
  EXPECT_EQ(runs, 2);
  // A null hook uninstalls the old one. The host goes on counting: three yields in total, of which
  // two ran the hook.
  host.setYieldHook(nullptr);
  host.yield();
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(host.yieldCount(), 3);
}

TEST_F(HostTest, AHookMayYieldAgainAndReplaceItself) {
  std::vector<std::string> log;
  // The outer hook goes on using its captures after it has replaced itself, so the host must keep
  // the running callable alive until it returns. Destroying it inside setYieldHook would leave the
  // nested yield reading a dead closure.
  host.setYieldHook([&] {
    log.push_back("outer");
    host.setYieldHook([&] { log.push_back("inner"); });
    host.yield();  // a nested pass yielding while the first one is in its yield
  });
  host.yield();
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
}

// --- message boxes

TEST_F(HostTest, MessageBoxesAreRecordedAndAnsweredOk) {
  host.messageBox("Saved", MessageIcon::Information, "Vellora");
  host.messageBox("Cannot open", MessageIcon::Error, "");
  EXPECT_EQ(host.messages(),
            (std::vector<RecordedMessage>{{"Saved", MessageIcon::Information, "Vellora"},
                                          {"Cannot open", MessageIcon::Error, ""}}));
  host.clearMessages();
  EXPECT_TRUE(host.messages().empty());
}

TEST_F(HostTest, AnInstalledHandlerSeesEachMessageAfterItIsRecorded) {
  std::string seen;
  host.setMessageBoxHandler([&](const std::string& text, MessageIcon icon, const std::string& t) {
    // The number of recorded messages is read while the handler runs: 1 shows that the message was
    // stored first, where 0 would mean the handler came before the record.
    seen = text + "|" + (icon == MessageIcon::Error ? "error" : "info") + "|" + t + "|recorded " +
           std::to_string(host.messages().size());
  });
  host.messageBox("Oops", MessageIcon::Error, "Title");
  EXPECT_EQ(seen, "Oops|error|Title|recorded 1");
}

// --- screen fonts

TEST_F(HostTest, TheDefaultScreenFontsAreAFixedList) {
  std::vector<std::string> fonts;
  for (int16_t i = 0; i < host.screenFontCount(); ++i) fonts.push_back(host.screenFont(i));
  EXPECT_EQ(fonts, HeadlessHost::defaultScreenFonts());
  EXPECT_EQ(fonts, (std::vector<std::string>{"Arial", "Courier New", "Georgia", "MS Sans Serif",
                                             "Tahoma", "Times New Roman", "Verdana"}));
}

TEST_F(HostTest, ScreenFontsOutsideTheListAreABadIndex) {
  EXPECT_EQ(errorNumberOf([&] { (void)host.screenFont(-1); }), err::kInvalidPropertyIndex);
  // The count itself is the first index past the end; valid indexes run from 0 to count - 1.
  EXPECT_EQ(errorNumberOf([&] { (void)host.screenFont(host.screenFontCount()); }),
            err::kInvalidPropertyIndex);
}

TEST_F(HostTest, TheProgramReplacesTheScreenFonts) {
  host.setScreenFonts({"Zeta", "Alpha"});
  EXPECT_EQ(host.screenFontCount(), 2);
  EXPECT_EQ(host.screenFont(0), "Zeta");
  host.setScreenFonts({});
  EXPECT_EQ(host.screenFontCount(), 0);
  // Counts and indexes are int16_t here, which ends at 32767, so 40000 names cannot be counted and
  // the list is refused.
  EXPECT_EQ(errorNumberOf([&] { host.setScreenFonts(std::vector<std::string>(40000, "F")); }),
            err::kOverflow);
  // The refused list changes nothing: the empty list set before it is still in place.
  EXPECT_EQ(host.screenFontCount(), 0);
}

// --- numbers and time

TEST_F(HostTest, TheDecimalSeparatorIsSettable) {
  EXPECT_EQ(host.decimalSeparator(), ".");
  host.setDecimalSeparator(",");
  EXPECT_EQ(host.decimalSeparator(), ",");
  EXPECT_EQ(Variant(9.75).toText(host.decimalSeparator()), "9,75");
  EXPECT_EQ(errorNumberOf([&] { host.setDecimalSeparator(""); }), err::kInvalidPropertyValue);
  // The refused empty separator leaves the comma from the earlier call.
  EXPECT_EQ(host.decimalSeparator(), ",");
}

TEST_F(HostTest, TimeOfDayIsReadAnewFromTheClock) {
  const Variant now = host.timeOfDay();
  EXPECT_EQ(now.type(), VarType::Date);
  EXPECT_GE(now.toDate(), 0.0);
  // A time of day is a fraction of a day, so 1.0 would already be the next midnight.
  EXPECT_LT(now.toDate(), 1.0);
  double next = 0.25;
  // This clock moves on with each call: the first returns 0.25 and the second 0.5. A host that
  // kept the first reading would fail the second check. Both values are exact in binary, so plain
  // equality is enough.
  host.setClock([&] {
    next += 0.25;
    return Variant::date(next - 0.25);
  });
  EXPECT_EQ(host.timeOfDay().toDate(), 0.25);
  EXPECT_EQ(host.timeOfDay().toDate(), 0.5);
}

// --- files and printers

TEST_F(HostTest, FilesAreTheHostsTextFiles) {
  const corvane::test::TempFolder folder;
  const std::string path = folder.file("out.txt");
  TextFiles& files = host.files();
  const int16_t number = files.freeFile();
  files.open(number, path, FileMode::Output);
  files.writeLine(number, "line");
  files.close(number);
  EXPECT_EQ(corvane::test::readFile(path), "line\r\n");
}

TEST_F(HostTest, TheFirstRegisteredPrinterIsTheDefault) {
  // With no printer registered the default reads as 0. The first add then sets it, and a later add
  // leaves it alone until setDefault is called.
  EXPECT_EQ(host.defaultPrinter(), 0);
  const int32_t first = host.printers().add("/dev/null", PrintDevices::Format::Text);
  const int32_t second = host.printers().add("/dev/null", PrintDevices::Format::Rtf);
  EXPECT_EQ(host.defaultPrinter(), first);
  host.printers().setDefault(second);
  EXPECT_EQ(host.defaultPrinter(), second);
}

TEST_F(HostTest, BoxesOfTheHostsContainersPrintToItsPrinters) {
  const corvane::test::TempFolder folder;
  const std::string path = folder.file("printed.txt");
  const int32_t device = host.printers().add(path, PrintDevices::Format::Text);
  auto container = host.createContainer("Vellora", 6375, 4635);
  RichTextBox& box = container->addRichTextBox(ChildSpec{"rtf", {0, 0, 100, 100}, "", true});
  box.setText("printed");
  box.SelPrint(device);
  EXPECT_EQ(corvane::test::readFile(path), "printed");
  // One past the number just handed out belongs to no registered printer.
  EXPECT_EQ(errorNumberOf([&] { box.SelPrint(device + 1); }), err::kInvalidCall);
}

// --- containers

TEST_F(HostTest, ContainersAreHeadlessAndFoundByClassWhileTheyLive) {
  auto first = host.createContainer("HTMLTextBox", 4800, 3600);
  auto second = host.createContainer("HTMLTextBox", 100, 100);
  auto* headless = dynamic_cast<HeadlessContainer*>(first.get());
  ASSERT_NE(headless, nullptr);
  EXPECT_EQ(headless->className(), "HTMLTextBox");
  EXPECT_EQ(first->ScaleWidth(), 4800);
  EXPECT_EQ(first->ScaleHeight(), 3600);
  // Of two live containers of the same class the later one is found; once it is gone, the lookup
  // falls back to the earlier.
  EXPECT_EQ(host.findContainer("HTMLTextBox"), second.get());
  second.reset();
  EXPECT_EQ(&host.container("HTMLTextBox"), first.get());
  first.reset();
  EXPECT_EQ(host.findContainer("HTMLTextBox"), nullptr);
  // With none left, findContainer returns null while container raises an error.
  EXPECT_EQ(errorNumberOf([&] { host.container("HTMLTextBox"); }), err::kInvalidCall);
}

TEST_F(HostTest, AContainerMayOutliveItsHost) {
  // The host is on the heap here so that it can be destroyed before the container.
  auto owned = std::make_unique<HeadlessHost>();
  auto container = owned->createContainer("Vellora", 10, 10);
  owned.reset();
  // Unregistering must not touch the destroyed host (AddressSanitizer reports it otherwise).
  container.reset();
  EXPECT_EQ(container, nullptr);
}

TEST_F(HostTest, ANegativeDesignSizeIsRefused) {
  EXPECT_EQ(errorNumberOf([&] { host.createContainer("Vellora", -1, 10); }),
            err::kInvalidPropertyValue);
  EXPECT_EQ(host.findContainer("Vellora"), nullptr);
}

}  // namespace
}  // namespace corvane::headless::test
