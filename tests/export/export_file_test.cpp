// The export file: its modes, the slices and their lines, the interval, and the failures that
// must leave no file open.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "export_fixture.h"
#include "support/special_files.h"
#include "support/temp_drive.h"

namespace corvane::testing {
namespace {

using ::testing::ElementsAre;

// The output of "abcdefgh" in 10-point Arial begins with this tag; slices of an 8-character
// export with DiskInterval 2 start at its characters 4, 7 and 10.
constexpr const char* kEightCharacters = "abcdefgh";
// The counting starts at the font tag, not at the paragraph tag before it. Characters 4 and 5 are
// the "on" of the closing font tag, 7 and 8 are the brackets where the two tags meet, and 10 and
// 11 are the "on" of the opening one. Each slice is as long as the interval and ends with a line
// end.
constexpr const char* kEightCharacterSlices = "on\r\n><\r\non\r\n";

// Shared ground for the export file tests: a temporary folder, a path in it, and helpers that run
// an export and look at what it left behind. Most tests compare the file's content with slices
// worked out by hand.
class ExportFile : public ExportTest {
 protected:
  // Gives the write positions as the export passed them. The recorder stores the arguments before
  // the handler runs, so a value the handler puts in shows up only through its effect on later
  // slices.
  std::vector<std::string> charSafes() const {
    std::vector<std::string> out;
    for (const auto& event : events.events)
      if (event.name == "OnDiskAccess") out.push_back(event.args[2].toText());
    return out;
  }
  // Runs an export that must fail; the error number.
  int failingRun(const ExportOptions& options) {
    try {
      run(options);
    } catch (const Error& e) {
      // The message is copied because the exception is gone once the catch block ends, and some
      // tests look in it for the path or the kind of file.
      lastError = e.what();
      return e.number();
    }
    ADD_FAILURE() << "the export did not fail";
    return 0;
  }
  void expectNoFileOpen() {
    // An export file still open would hold number 1, and freeFile would then return another
    // number.
    EXPECT_EQ(host.files().freeFile(), 1) << "the export file was left open";
  }

  // Must stay declared before path, whose initializer calls it; members are initialized in the
  // order of their declaration.
  TempFolder folder;
  std::string path = folder.file("out.temp");
  std::string lastError;
};

TEST_F(ExportFile, OutputModeReplacesTheFileWithTheSlices) {
  writeFile(path, "earlier content\r\n");
  setContent(kEightCharacters);

  run(toDisk(path, 2));

  EXPECT_EQ(readFile(path), kEightCharacterSlices);
  expectNoFileOpen();
}

TEST_F(ExportFile, AppendModeWritesAfterTheEarlierContent) {
  writeFile(path, "earlier\r\n");
  setContent(kEightCharacters);

  run(toDisk(path, 2, /*append=*/true));

  EXPECT_EQ(readFile(path), std::string("earlier\r\n") + kEightCharacterSlices);
}

TEST_F(ExportFile, AnyOutputAppendButFalseAppends) {
  writeFile(path, "earlier\r\n");
  setContent(kEightCharacters);
  ExportOptions options = toDisk(path, 2);
  // Appending is the choice for whatever is not False, so 1 is enough here. WriteToDisk is
  // stricter: it takes only a value equal to True, and 1 does not open the file.
  options.OutputAppend = Variant(int16_t{1});

  run(options);

  EXPECT_EQ(readFile(path), std::string("earlier\r\n") + kEightCharacterSlices);
}

TEST_F(ExportFile, WalkWithoutASliceStillEmptiesTheFileInOutputMode) {
  writeFile(path, "earlier\r\n");
  setContent("abc");

  // Three characters give four positions, far fewer than the 51 that a slice needs at interval 50.
  // The file is replaced all the same, by an empty one.
  run(toDisk(path, 50));

  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(readFile(path), "");
  EXPECT_EQ(events.count("OnDiskAccess"), 0u);
}

TEST_F(ExportFile, WalkWithoutASliceLeavesAnAppendedFileAsItWas) {
  writeFile(path, "earlier\r\n");
  setContent("abc");
  run(toDisk(path, 50, /*append=*/true));
  EXPECT_EQ(readFile(path), "earlier\r\n");

  const std::string missing = folder.file("new.temp");
  run(toDisk(missing, 50, /*append=*/true));
  EXPECT_TRUE(std::filesystem::exists(missing)) << "append creates a missing file";
}

TEST_F(ExportFile, SliceIsTheStretchAtTheWritePositionInCharacters) {
  // A face of two-byte letters makes the tag 32 characters but 34 bytes long.
  std::string text;
  for (int i = 0; i < 31; ++i) text += "\xC3\xA9";  // é
  setContent(text, "\xC3\x84\xC3\x96");             // face "ÄÖ"
  ExportOptions options = toDisk(path, 30);
  // With special codes on, an accented letter would be written as an entity of several characters,
  // and the count below would no longer hold.
  options.SpecialCodes = Variant::boolean(false);

  run(options);

  // After position 30 the write position is 32: the tag's last character ">" and 29 letters.
  std::string expected = ">";
  for (int i = 0; i < 29; ++i) expected += "\xC3\xA9";
  EXPECT_EQ(readFile(path), expected + "\r\n");
}

TEST_F(ExportFile, StretchPastTheOutputIsShortOrEmpty) {
  setContent(std::string(100, 'x'));
  run(toDisk(path, 50));
  // Write position 52 of the 86 characters built by position 50 (a 35-character tag first).
  EXPECT_EQ(readFile(path), std::string(35, 'x') + "\r\n");
}

// --- the interval

TEST_F(ExportFile, IntervalZeroWritesAnEmptySliceAfterEveryPosition) {
  setContent("ab");
  // The interval is also the length of a slice, so 0 writes just a line end. The write position
  // starts at 1 and grows by one with each position, which gives 2, 3 and 4 for the three
  // positions.
  run(toDisk(path, 0));
  EXPECT_EQ(readFile(path), "\r\n\r\n\r\n");
  EXPECT_THAT(charSafes(), ElementsAre("2", "3", "4"));
  EXPECT_THAT(events.summary(), ElementsAre("Start", "Disk 2", "Progress 2 0", "Disk 3",
                                            "Progress 2 1", "Disk 4", "Progress 2 2", "End"));
}

TEST_F(ExportFile, NegativeIntervalFailsAtTheFirstSlice) {
  setContent("ab");
  // A slice is due at once, and its length of -1 is refused. This comes before the position's
  // progress event, so Start is the only event.
  EXPECT_EQ(failingRun(toDisk(path, -1)), err::kInvalidCall);
  EXPECT_THAT(events.summary(), ElementsAre("Start"));
  EXPECT_EQ(box.SelStart(), 0) << "position 0 was walked up to its slice";
  expectNoFileOpen();
}

TEST_F(ExportFile, IntervalOf32767OverflowsTheSliceCounter) {
  setContent(std::string(32800, 'x'));
  // A slice is due when the count of positions exceeds the interval. For 32767 the count would
  // have to reach 32768, which a 16-bit integer cannot hold, so the export fails before its first
  // slice.
  EXPECT_EQ(failingRun(toDisk(path, 32767)), err::kOverflow);
  // Positions 0 to 32766 were walked and reported; the 32768th position fails.
  EXPECT_EQ(events.count("RTF2HTMLProgress"), 32767u);
  EXPECT_EQ(events.count("OnDiskAccess"), 0u);
  EXPECT_EQ(events.count("RTF2HTMLEnd"), 0u);
  EXPECT_EQ(box.SelStart(), 32767);
  expectNoFileOpen();
  EXPECT_EQ(readFile(path), "");
}

struct IntervalCase {
  const char* name;
  Variant value;
  int error;  // 0: converts
};

class DiskIntervalValue : public ExportFile, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(DiskIntervalValue, ConvertsToA16BitInteger) {
  setContent(kEightCharacters);
  // The 0 is replaced on the next line. Had it stayed, the file would hold only empty lines, so
  // the expected slices prove that the converted value, 2, was used.
  ExportOptions options = toDisk(path, 0);
  options.DiskInterval = GetParam().value;
  if (GetParam().error == 0) {
    run(options);
    EXPECT_EQ(readFile(path), kEightCharacterSlices);
  } else {
    EXPECT_EQ(failingRun(options), GetParam().error);
    EXPECT_THAT(events.summary(), ElementsAre("Start")) << "fails before the first position";
    expectNoFileOpen();
  }
}

// 2.5 must become 2, since rounding up to 3 would give other slices. 40000 fits a Long but is
// above 32767, so it overflows instead of being a type mismatch.
INSTANTIATE_TEST_SUITE_P(Values, DiskIntervalValue,
                         ::testing::Values(IntervalCase{"Long", Variant(int32_t{2}), 0},
                                           IntervalCase{"Text", Variant("2"), 0},
                                           IntervalCase{"RoundsHalfToEven", Variant(2.5), 0},
                                           IntervalCase{"NoNumber", Variant("often"), 13},
                                           IntervalCase{"TooLarge", Variant(int32_t{40000}), 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportFile, IntervalIsNotConvertedWhenNothingGoesToDisk) {
  setContent("a");
  ExportOptions options;
  // Text that would fail with a type mismatch goes unnoticed here, because WriteToDisk is left out
  // and the interval is never needed.
  options.DiskInterval = Variant("often");
  EXPECT_TRUE(run(options).isString());
}

struct WriteToDiskCase {
  const char* name;
  Variant value;
  bool writes;
};

class WriteToDiskValue : public ExportFile,
                         public ::testing::WithParamInterface<WriteToDiskCase> {};

TEST_P(WriteToDiskValue, OnlyExactlyTrueOpensTheFile) {
  setContent("a");
  ExportOptions options = toDisk(path, 0);
  options.WriteToDisk = GetParam().value;
  run(options);
  EXPECT_EQ(std::filesystem::exists(path), GetParam().writes);
}

// -1 counts as True because that is the numeric value of True; 1 is a different number and writes
// nothing. Null and an omitted value leave the file unopened without raising an error.
INSTANTIATE_TEST_SUITE_P(Values, WriteToDiskValue,
                         ::testing::Values(WriteToDiskCase{"True", Variant::boolean(true), true},
                                           WriteToDiskCase{"MinusOne", Variant(int32_t{-1}), true},
                                           WriteToDiskCase{"One", Variant(int16_t{1}), false},
                                           WriteToDiskCase{"Omitted", Variant::missing(), false},
                                           WriteToDiskCase{"Null", Variant::null(), false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the references OnDiskAccess passes

TEST_F(ExportFile, CharSafeSetByTheHostMovesTheNextSlices) {
  setContent(kEightCharacters);
  bool moved = false;
  events.onDiskAccess = [&](Variant&, Variant&, Variant& charSafe) {
    // The first slice is raised with 4 and the handler puts back 1. Three positions later the
    // value is 4 again, so "on" is written twice, and the third slice starts at 7.
    if (!moved) moved = true, charSafe = Variant(int32_t{1});
  };

  run(toDisk(path, 2));

  EXPECT_EQ(readFile(path), "on\r\non\r\n><\r\n");
  EXPECT_THAT(charSafes(), ElementsAre("4", "4", "7"));
}

TEST_F(ExportFile, CharSafeThatIsNoNumberFailsAtTheNextPosition) {
  setContent(kEightCharacters);
  // The first slice follows position 2, whose progress event is still raised. The export fails
  // when it next adds to the write position, at position 3.
  events.onDiskAccess = [&](Variant&, Variant&, Variant& charSafe) { charSafe = Variant("x"); };

  EXPECT_EQ(failingRun(toDisk(path, 2)), err::kTypeMismatch);
  EXPECT_THAT(events.progressPositions(), ElementsAre(0, 1, 2));
  EXPECT_EQ(readFile(path), "on\r\n") << "the slice written before stays";
  expectNoFileOpen();
}

TEST_F(ExportFile, CharSafeMovedBelowOneFailsAtTheSlice) {
  setContent(kEightCharacters);
  events.onDiskAccess = [&](Variant&, Variant&, Variant& charSafe) {
    // Three more positions bring -5 to -2 by the time the second slice is due, and a slice cannot
    // start before character 1.
    charSafe = Variant(int32_t{-5});
  };
  EXPECT_EQ(failingRun(toDisk(path, 2)), err::kInvalidCall);
  expectNoFileOpen();
}

TEST_F(ExportFile, AccessModeAndFilenameReferToTheExportsOwnValues) {
  setContent(kEightCharacters);
  std::vector<std::string> seen;
  events.onDiskAccess = [&](Variant& accessMode, Variant& filename, Variant&) {
    seen.push_back(accessMode.toText() + " " + filename.toText());
    // The export passes the same two variables each time, so the second and third events show what
    // the first handler stored. The file was opened before that and is still written under its
    // first name.
    filename = Variant("elsewhere");
    accessMode = Variant::boolean(true);
  };

  run(toDisk(path, 2));

  EXPECT_THAT(seen, ElementsAre("False " + path, "True elsewhere", "True elsewhere"));
  EXPECT_EQ(readFile(path), kEightCharacterSlices) << "the open file is not affected";
}

TEST_F(ExportFile, OmittedFilenameIsTheFixedPathOnDriveC) {
  // Stands in for drive C during the test, so the fixed path leads into a temporary folder. It has
  // to outlive the read at the end, which looks for the file there.
  const corvane::test::TempDrive driveC;
  setContent(kEightCharacters);
  ExportOptions options;
  options.WriteToDisk = Variant::boolean(true);
  options.DiskInterval = Variant(int16_t{2});
  std::string filename;
  events.onDiskAccess = [&](Variant& accessMode, Variant& name, Variant&) {
    EXPECT_EQ(accessMode, Variant::boolean(false));
    filename = name.toText();
  };

  run(options);

  EXPECT_EQ(filename, "C:\\vellora.temp");
  EXPECT_EQ(readFile(driveC.file("vellora.temp")), kEightCharacterSlices);
}

// --- a file that cannot be opened or written

struct BadPathCase {
  const char* name;
  const char* relativePath;
  int error;
};

class BadExportPath : public ExportFile, public ::testing::WithParamInterface<BadPathCase> {};

TEST_P(BadExportPath, FailsAfterStartBeforeTheFirstPosition) {
  // Both obstacles are made for every case: a plain file that a path tries to use as a folder, and
  // a folder that a path names as the file.
  writeFile(folder.file("plain"), "x");
  std::filesystem::create_directories(folder.file("folder"));
  setContent("abc");
  const std::string bad = folder.file(GetParam().relativePath);

  EXPECT_EQ(failingRun(toDisk(bad, 2)), GetParam().error);
  EXPECT_NE(lastError.find(bad), std::string::npos) << lastError;
  // Start is raised before the file is opened, so the host hears of an export that then fails
  // without reaching a position or an end event.
  EXPECT_THAT(events.summary(), ElementsAre("Start"));
  expectNoFileOpen();
}

INSTANTIATE_TEST_SUITE_P(
    Paths, BadExportPath,
    ::testing::Values(BadPathCase{"MissingFolder", "no/such/folder/out.temp", err::kPathNotFound},
                      BadPathCase{"FolderUnderAFile", "plain/out.temp", err::kPathNotFound},
                      BadPathCase{"PathIsAFolder", "folder", err::kPathFileAccess}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportFile, SliceThatCannotBeWrittenFailsAndClosesTheFile) {
  std::filesystem::create_directories(folder.file("full"));
  test::FullDisk disk(folder.file("full"));
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  const std::string target = disk.file("out.temp");
  // The earlier content has to be written before the disk is filled, as there would be no room for
  // it afterwards.
  writeFile(target, "earlier\r\n");
  disk.fill();
  setContent(kEightCharacters);
  EXPECT_EQ(failingRun(toDisk(target, 0)), err::kDiskFull);
  EXPECT_EQ(events.count("RTF2HTMLEnd"), 0u);
  expectNoFileOpen();
  // A failed write leaves the old file in place. This differs from a failure in a handler or in a
  // conversion, after which the slices already written do take its place.
  EXPECT_EQ(readFile(target), "earlier\r\n") << "an incomplete export file replaces nothing";
}

TEST_F(ExportFile, ADeviceOrFifoAsTheExportFileIsRefusedUntouched) {
  const std::string fifo = folder.file("fifo");
  ASSERT_TRUE(test::makeFifo(fifo));
  setContent(kEightCharacters);
  EXPECT_EQ(failingRun(toDisk(fifo, 0)), err::kPathFileAccess);
  EXPECT_NE(lastError.find("FIFO"), std::string::npos) << lastError;
  // The path must still be a FIFO afterwards. Replacing the export file by a finished temporary
  // one would have turned it into a regular file.
  EXPECT_EQ(test::fileType(fifo), mode_t(S_IFIFO));
  expectNoFileOpen();
  // The FIFO checks have already run here, so without root only the device part is left out,
  // although the test is reported as skipped.
  if (!test::isRoot()) GTEST_SKIP() << "making a device node needs root";
  const std::string device = folder.file("device");
  ASSERT_TRUE(test::makeCharacterDevice(device));
  EXPECT_EQ(failingRun(toDisk(device, 0)), err::kPathFileAccess);
  EXPECT_EQ(test::fileType(device), mode_t(S_IFCHR));
}

TEST_F(ExportFile, FailureInAHandlerClosesTheFile) {
  setContent(kEightCharacters);
  events.onProgress = [](Variant&, Variant& actual) {
    // The slice after position 2 is written by then, while the next one would follow position 5,
    // so the file holds exactly one.
    if (actual.toLong() == 4) throw Error(err::kInvalidCall, "the host gave up");
  };
  EXPECT_EQ(failingRun(toDisk(path, 2)), err::kInvalidCall);
  expectNoFileOpen();
  EXPECT_EQ(readFile(path), "on\r\n");
}

TEST_F(ExportFile, CancelledExportClosesTheFileBeforeItsEnd) {
  setContent(kEightCharacters);
  events.onProgress = [&](Variant&, Variant& actual) {
    // The slice of position 5 is written before that position's progress event, so cancelling
    // there still leaves two slices in the file.
    if (actual.toLong() == 5) cancel = true;
  };
  events.onEnd = [&](Variant&) {
    // Checked inside the handler because a check after the run could not tell whether the file was
    // closed before the end event or after it.
    EXPECT_EQ(host.files().freeFile(), 1) << "closed before RTF2HTMLEnd";
  };
  EXPECT_TRUE(run(toDisk(path, 2)).isEmpty());
  EXPECT_EQ(readFile(path), "on\r\n><\r\n");
}

}  // namespace
}  // namespace corvane::testing
