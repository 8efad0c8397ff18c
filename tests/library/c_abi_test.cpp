// The module's C interface as a C host or a foreign-function binding uses it: the entry through
// DllGetClassObject, C values, host services, event sinks that change by-reference arguments,
// member descriptions and error reports.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "library/corvane_c.h"
#include "library/idl_writer.h"
#include "library/registry_file.h"
#include "library/type_library.h"
#include "library/type_library_binary.h"
#include "library_test_support.h"
#include "pictures/toolbox_bitmaps.h"

namespace corvane::library {
namespace {

// Takes the text by its length rather than up to a zero, so embedded zeros survive. A value of
// another type gives a marker string, which makes a comparison fail instead of reading the wrong
// union member.
std::string textOf(const CorvaneValue& value) {
  return value.type == CORVANE_VALUE_STRING ? std::string(value.as.text.data, value.as.text.length)
                                            : std::string("<not text>");
}

// The context behind the sinks below. It records what was heard and also carries orders: a test
// sets a field, and the sink acts on it from inside an event.
struct Heard {
  std::vector<std::string> names;
  int detached = 0;
  // Set by a test: what the sink does with a progress event's arguments.
  bool jumpToEnd = false;
  // Must be set before jumpToEnd, unadviseCookie or a control to release is used, because the
  // sinks call back into the module through it.
  const CorvaneCApi* api = nullptr;
  CorvaneCControl* control = nullptr;
  // When not zero, hear drops this cookie at its next event. It may be the sink's own cookie or
  // that of another sink on the same control.
  uint32_t unadviseCookie = 0;
  std::string fontCaption;  // of the last OnFontChange
};

// Records the event first and carries out the orders afterwards, so the event during which a sink
// is dropped still appears in its names. Each order is cleared once it is done and so acts on one
// event only.
void hear(void* context, int32_t, const char* name, CorvaneValue* args, uint32_t count) {
  auto& heard = *static_cast<Heard*>(context);
  heard.names.push_back(name);
  if (std::string(name) == "OnFontChange" && count == 1) heard.fontCaption = textOf(args[0]);
  // Total and Actual: moving Actual to the end finishes the export early.
  if (heard.jumpToEnd && std::string(name) == "RTF2HTMLProgress" && count == 2) {
    // The arguments arrive by reference: args[0] is Total and args[1] is Actual. Copying Total
    // over Actual changes the value that the running export reads back after the event.
    heard.api->ValueCopy(&args[1], &args[0]);
    heard.jumpToEnd = false;
  }
  if (heard.unadviseCookie) {
    heard.api->Unadvise(heard.control, heard.unadviseCookie);
    // Without this reset the next event would try to drop the same cookie again, which the module
    // answers with an error once the connection is gone.
    heard.unadviseCookie = 0;
  }
}

// Releases the sink's control on the first event it hears.
void releaseOnEvent(void* context, int32_t, const char*, CorvaneValue*, uint32_t) {
  auto& heard = *static_cast<Heard*>(context);
  heard.names.push_back("released");
  // The field is emptied before Release runs, so a further event finds null and the single
  // reference is not given back twice.
  if (heard.control) heard.api->Release(std::exchange(heard.control, nullptr));
}

// Counts rather than sets a flag, so that tests can tell one notification from two.
void detached(void* context) {
  ++static_cast<Heard*>(context)->detached;
}

// The order matters: tests select by index and expect entry 1 to be Beta Serif and entry 2 to be
// Gamma Mono.
const char* const kFonts[] = {"Alpha Sans", "Beta Serif", "Gamma Mono"};

// Has to match the length of kFonts, since fontName uses the index it gets without a check of its
// own.
int32_t fontCount(void*) {
  return 3;
}
const char* fontName(void*, int32_t index) {
  return kFonts[index];
}

// Receives the texts of the host's message box. They are copied into strings, so they can be
// examined after the callback has returned.
struct Messages {
  std::vector<std::string> texts;
};
void messageBox(void* context, const char* text, int32_t, const char*) {
  static_cast<Messages*>(context)->texts.push_back(text);
}

// Loads the built module for each test and reaches it only through its exported entry and the
// function table, as a C host would. The controls, values and sinks in the tests all pass through
// api_, and every test has its own registry file in a temporary folder.
class CInterface : public ::testing::Test {
 protected:
  void SetUp() override {
    handle_ = ::dlopen(CORVANE_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(handle_) << ::dlerror();
    auto get = reinterpret_cast<CorvaneDllGetClassObject>(::dlsym(handle_, "DllGetClassObject"));
    void* out = nullptr;
    // The library's id in place of a class id, together with the C interface's id, yields the
    // entry. From there GetApi hands out the table for the version asked for.
    ASSERT_EQ(get(&CORVANE_LIBID_Corvane, &CORVANE_IID_ICorvaneC, &out), CORVANE_S_OK);
    entry_ = static_cast<const CorvaneCEntry*>(out);
    ASSERT_EQ(entry_->GetApi(CORVANE_C_ABI_VERSION, &api_), CORVANE_S_OK);
  }
  void TearDown() override {
    if (handle_) ::dlclose(handle_);
  }

  // Hands the caller one reference, to be given back with Release. On failure the error is
  // reported here, but the return value may be null, so callers check it before going on.
  CorvaneCControl* create(const CorvaneGuid& clsid, const CorvaneCHostServices* services = nullptr,
                          void* context = nullptr) {
    CorvaneCControl* control = nullptr;
    CorvaneExceptionInfo info{};
    EXPECT_EQ(api_->CreateControl(&clsid, services, context, &control, &info), CORVANE_S_OK)
        << info.description;
    return control;
  }
  // Looks the name up for each call and invokes by id. The arguments are passed as the vector's
  // own storage and remain the caller's, who clears those that hold text.
  CorvaneHResult call(CorvaneCControl* c, const char* name, std::vector<CorvaneValue>& args,
                      CorvaneValue* result = nullptr, CorvaneExceptionInfo* info = nullptr,
                      uint16_t flags = CORVANE_DISPATCH_METHOD) {
    int32_t id = 0;
    EXPECT_EQ(api_->GetIDOfName(c, name, &id), CORVANE_S_OK) << name;
    return api_->Invoke(c, id, flags, args.data(), uint32_t(args.size()), result, info);
  }
  // The result is to be released with ValueClear. Copying the struct does not duplicate its text,
  // so only one of the copies may be cleared.
  CorvaneValue text(const std::string& s) {
    CorvaneValue v CORVANE_VALUE_INIT;
    api_->ValueSetText(&v, s.data(), s.size());
    return v;
  }
  // Sets a plain number that holds no storage, so the value can be copied freely and needs no
  // clearing.
  static CorvaneValue integer(int32_t type, int32_t n) {
    CorvaneValue v CORVANE_VALUE_INIT;
    v.type = type;
    v.as.integer = n;
    return v;
  }
  void clear(std::vector<CorvaneValue>& values) {
    for (auto& v : values) api_->ValueClear(&v);
  }

  test::TempFolder folder_;
  // Declared after folder_ because its initializer asks the folder for a path. The variable keeps
  // registration tests away from the user's own registry file.
  test::ScopedEnv registry_{"CORVANE_REGISTRY", folder_.file("registry.reg").c_str()};
  void* handle_ = nullptr;
  const CorvaneCEntry* entry_ = nullptr;
  const CorvaneCApi* api_ = nullptr;
};

TEST_F(CInterface, TheEntryChecksTheVersionAndTheTableGivesItsSize) {
  EXPECT_EQ(entry_->size, sizeof(CorvaneCEntry));
  EXPECT_EQ(entry_->abiVersion, CORVANE_C_ABI_VERSION);
  const CorvaneCApi* api = api_;
  // Tries a version below the supported one and the one just above it. Since api starts out as a
  // valid pointer, finding null shows that a refusal writes the result instead of leaving the old
  // value.
  for (uint32_t version : {0u, CORVANE_C_ABI_VERSION + 1}) {
    EXPECT_EQ(entry_->GetApi(version, &api), CORVANE_E_ABI_VERSION);
    EXPECT_EQ(api, nullptr);
  }
  EXPECT_EQ(api_->size, sizeof(CorvaneCApi));
  EXPECT_TRUE(CORVANE_C_HAS(api_, GetVersionString));
  // A table of an older module ends sooner: the members past it are absent.
  CorvaneCApi older = *api_;
  // The size now ends exactly where Resize would begin. Unadvise lies wholly before that point and
  // still counts as present, while Resize does not.
  older.size = offsetof(CorvaneCApi, Resize);
  EXPECT_FALSE(CORVANE_C_HAS(&older, Resize));
  EXPECT_TRUE(CORVANE_C_HAS(&older, Unadvise));
}

TEST_F(CInterface, ValuesCarryTextWithZerosAndConvertByTheAutomationRules) {
  // The explicit length of 5 is needed because a constructor without it would stop at the first
  // zero. The bytes are a, zero, b and the two UTF-8 bytes of one accented letter.
  const std::string withZero("a\0b\xC3\xA9", 5);
  CorvaneValue v = text(withZero);
  CorvaneValue copy CORVANE_VALUE_INIT;
  ASSERT_EQ(api_->ValueCopy(&copy, &v), CORVANE_S_OK);
  // The original is cleared before the copy is read, which proves that the copy has storage of its
  // own.
  api_->ValueClear(&v);
  EXPECT_EQ(v.type, CORVANE_VALUE_EMPTY);
  EXPECT_EQ(textOf(copy), withZero);
  // A terminating zero follows the five bytes and is not counted in the length.
  EXPECT_EQ(copy.as.text.data[5], '\0');
  api_->ValueClear(&copy);

  CorvaneValue number CORVANE_VALUE_INIT;
  number.type = CORVANE_VALUE_DOUBLE;
  number.as.number = 12.5;
  int32_t rounded = 0;
  ASSERT_EQ(api_->ValueToLong(&number, &rounded, nullptr), CORVANE_S_OK);
  // 12.5 lies halfway between 12 and 13, and the even neighbour wins; rounding halves up would
  // give 13.
  EXPECT_EQ(rounded, 12) << "half to even";
  CorvaneValue out CORVANE_VALUE_INIT;
  number.as.number = 9.75;
  ASSERT_EQ(api_->ValueToText(&number, &out, nullptr), CORVANE_S_OK);
  EXPECT_EQ(textOf(out), "9.75");
  CorvaneValue word = text("abc");
  CorvaneExceptionInfo info{};
  // Text that is no number fails with the general exception result, and the actual reason is the
  // number in info.
  EXPECT_EQ(api_->ValueToLong(&word, &rounded, &info), CORVANE_DISP_E_EXCEPTION);
  EXPECT_EQ(info.number, 13);
  api_->ValueClear(&word);
  api_->ValueClear(&out);
}

TEST_F(CInterface, TheHostsServicesReachTheControl) {
  Messages messages;
  CorvaneCHostServices services{};
  // The structure was zeroed, so services that the test does not supply stay null. The size tells
  // the module how much of the structure this host knows.
  services.size = sizeof services;
  services.ScreenFontCount = fontCount;
  services.ScreenFont = fontName;
  services.MessageBox = messageBox;
  CorvaneCControl* editor = create(CORVANE_CLSID_Vellora, &services, &messages);
  ASSERT_TRUE(editor);
  // The sink's context is a local object that the module holds only as a pointer. It has to stay
  // alive until the control is released, because detached writes to it.
  Heard heard;
  const CorvaneCEventSink sink{sizeof(CorvaneCEventSink), hear, detached};
  uint32_t cookie = 0;
  ASSERT_EQ(api_->Advise(editor, &sink, &heard, &cookie), CORVANE_S_OK);
  // Index 2 selects the third entry of kFonts, so the caption in the event can only come from the
  // host's list.
  std::vector<CorvaneValue> args{integer(CORVANE_VALUE_INTEGER, 2)};
  ASSERT_EQ(call(editor, "SetFont", args), CORVANE_S_OK);
  EXPECT_EQ(heard.fontCaption, "Gamma Mono") << "the font list is the host's";
  std::vector<CorvaneValue> usingBy{text("the test")};
  ASSERT_EQ(call(editor, "AboutBox", usingBy), CORVANE_S_OK);
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_NE(messages.texts[0].find("the test"), std::string::npos);
  clear(usingBy);
  // Zero means that no reference is left. The control goes away in this call, and the sink is told
  // of it before the call returns.
  EXPECT_EQ(api_->Release(editor), 0u);
  EXPECT_EQ(heard.detached, 1) << "the sink hears that its control went away";
}

TEST_F(CInterface, ASinkMovesAnExportAndUnadvisesItselfInsideAnEvent) {
  CorvaneCControl* editor = create(CORVANE_CLSID_Vellora);
  ASSERT_TRUE(editor);
  Heard heard;
  heard.api = api_;
  heard.control = editor;
  const CorvaneCEventSink sink{sizeof(CorvaneCEventSink), hear, detached};
  uint32_t cookie = 0;
  ASSERT_EQ(api_->Advise(editor, &sink, &heard, &cookie), CORVANE_S_OK);
  std::vector<CorvaneValue> args{text(std::string(40, 'x'))};
  ASSERT_EQ(call(editor, "SetPlainText", args), CORVANE_S_OK);
  clear(args);

  // Setting the text may have raised events of its own. They are dropped here so that the count
  // below covers the export alone.
  heard.names.clear();
  heard.jumpToEnd = true;
  CorvaneValue html CORVANE_VALUE_INIT;
  std::vector<CorvaneValue> none;
  ASSERT_EQ(call(editor, "GetHTMLCode", none, &html), CORVANE_S_OK);
  // The first progress event sets Actual to Total, so the export has nothing left to report. The
  // check is meaningful because an undisturbed export of the 40 characters would go on to report
  // further steps.
  const auto progress = std::count(heard.names.begin(), heard.names.end(), "RTF2HTMLProgress");
  EXPECT_EQ(progress, 1) << "the written Actual reached the running export";
  api_->ValueClear(&html);

  heard.names.clear();
  // The same sink now drops itself at its first event. That event is already recorded by then, so
  // exactly one name must remain, and detached is called during the export rather than at Release.
  heard.unadviseCookie = cookie;
  ASSERT_EQ(call(editor, "GetHTMLCode", none, &html), CORVANE_S_OK);
  EXPECT_EQ(heard.names.size(), 1u) << "nothing after the sink left";
  EXPECT_EQ(heard.detached, 1);
  // The cookie was used up inside the event, so using it again is an invalid argument and not a
  // silent success.
  EXPECT_EQ(api_->Unadvise(editor, cookie), CORVANE_E_INVALIDARG);
  api_->ValueClear(&html);
  api_->Release(editor);
}

TEST_F(CInterface, AHostMirrorsAndDrivesTheChildControls) {
  CorvaneCHostServices services{};
  services.size = sizeof services;
  services.ScreenFontCount = fontCount;
  services.ScreenFont = fontName;
  CorvaneCControl* editor = create(CORVANE_CLSID_Vellora, &services, nullptr);
  ASSERT_TRUE(editor);
  Heard heard;
  const CorvaneCEventSink sink{sizeof(CorvaneCEventSink), hear, detached};
  uint32_t cookie = 0;
  ASSERT_EQ(api_->Advise(editor, &sink, &heard, &cookie), CORVANE_S_OK);

  // Every child by index, with its kind and state.
  uint32_t count = 0;
  CorvaneCChildInfo child{};
  child.size = sizeof child;
  // Any valid index also delivers the total through the last parameter; index 0 is used here to
  // learn the bound of the loop.
  ASSERT_EQ(api_->GetChildInfo(editor, 0, &child, &count), CORVANE_S_OK);
  std::map<std::string, CorvaneCChildInfo> children;
  for (uint32_t i = 0; i < count; ++i) {
    ASSERT_EQ(api_->GetChildInfo(editor, i, &child, nullptr), CORVANE_S_OK);
    children[child.name] = child;
  }
  // The index just past the end gives S_FALSE, an ordinary end of the list rather than an error.
  EXPECT_EQ(api_->GetChildInfo(editor, count, &child, nullptr), CORVANE_S_FALSE);
  ASSERT_TRUE(children.count("negrita") && children.count("fuentes") && children.count("rtf"));
  EXPECT_EQ(children["negrita"].kind, CORVANE_CHILD_CHECK_BUTTON);
  // Compared with 1 and not with 0, so the test accepts any state other than set.
  EXPECT_NE(children["negrita"].value, 1) << "not set before the click";
  EXPECT_GT(children["negrita"].width, 0);
  EXPECT_EQ(children["pal"].kind, CORVANE_CHILD_PICTURE_BOX);
  EXPECT_EQ(children["rtf"].kind, CORVANE_CHILD_RICH_TEXT_BOX);
  const CorvaneCChildInfo& fonts = children["fuentes"];
  EXPECT_EQ(fonts.kind, CORVANE_CHILD_COMBO_BOX);
  ASSERT_EQ(fonts.listCount, 3) << "the host's fonts";
  char item[64];
  uint32_t length = 0;
  // The host supplies three fonts, so index 2 is the last valid one and 3 is refused below.
  ASSERT_EQ(api_->GetChildListItem(editor, "fuentes", 2, item, sizeof item, &length), CORVANE_S_OK);
  EXPECT_STREQ(item, "Gamma Mono");
  EXPECT_EQ(api_->GetChildListItem(editor, "fuentes", 3, item, sizeof item, &length),
            CORVANE_E_INVALIDARG);

  // The user's actions run the control's handlers, which raise their events.
  heard.names.clear();
  CorvaneExceptionInfo info{};
  // A click goes through the control's own handler, so it has to show up twice: as an event at the
  // sink and as a changed value of the child.
  ASSERT_EQ(api_->ChildAction(editor, "negrita", CORVANE_ACTION_CLICK, 0, 0, 0, &info),
            CORVANE_S_OK)
      << info.description;
  EXPECT_NE(std::find(heard.names.begin(), heard.names.end(), "OnBoldClick"), heard.names.end());
  // A null info pointer asks for the count alone. The children are then read again because the map
  // holds copies made before the click.
  ASSERT_EQ(api_->GetChildInfo(editor, 0, nullptr, &count), CORVANE_S_OK);
  for (uint32_t i = 0; i < count; ++i) {
    api_->GetChildInfo(editor, i, &child, nullptr);
    if (std::string(child.name) == "negrita") {
      EXPECT_EQ(child.value, 1);
    }
  }
  // Entry 1 of the combo box is Beta Serif. The caption is taken from the font event, which shows
  // that the choice reached the handler.
  ASSERT_EQ(api_->ChildAction(editor, "fuentes", CORVANE_ACTION_CHOOSE, 1, 0, 0, &info),
            CORVANE_S_OK);
  EXPECT_EQ(heard.fontCaption, "Beta Serif");
  heard.names.clear();
  ASSERT_EQ(api_->ChildAction(editor, "rtf", CORVANE_ACTION_CLICK, 0, 0, 0, &info), CORVANE_S_OK);
  EXPECT_NE(std::find(heard.names.begin(), heard.names.end(), "OnEditBoxClick"), heard.names.end());

  // Wrong kinds, values and names are runtime errors naming the child.
  struct Bad {
    const char* child;
    int32_t action;
    int32_t value;
    int number;
  };
  for (const Bad& bad :
       {Bad{"negrita", CORVANE_ACTION_CHOOSE, 0, 5}, Bad{"fuentes", CORVANE_ACTION_CHOOSE, 99, 380},
        Bad{"nosuchchild", CORVANE_ACTION_CLICK, 0, 5}, Bad{"negrita", 42, 0, 5}}) {
    SCOPED_TRACE(bad.child);
    // Cleared for each case, so a number left over from the case before cannot satisfy the check.
    info = {};
    EXPECT_EQ(api_->ChildAction(editor, bad.child, bad.action, bad.value, 0, 0, &info),
              CORVANE_DISP_E_EXCEPTION);
    EXPECT_EQ(info.number, bad.number);
  }
  // Here info still holds the report of the last case, which is about negrita. A case added after
  // it would need this name changed as well.
  EXPECT_NE(std::string(info.description).find("negrita"), std::string::npos);
  api_->Release(editor);

  CorvaneCControl* page = create(CORVANE_CLSID_about);
  // The about page offers no child controls at all, and that is reported differently from an index
  // past the end of a list.
  EXPECT_EQ(api_->GetChildInfo(page, 0, &child, &count), CORVANE_E_NOTIMPL);
  api_->Release(page);
}

TEST_F(CInterface, AHandlerMayUnadviseAnotherSinkOfTheSameEvent) {
  CorvaneCControl* editor = create(CORVANE_CLSID_Vellora);
  ASSERT_TRUE(editor);
  Heard first, second;
  first.api = second.api = api_;
  first.control = second.control = editor;
  const CorvaneCEventSink sink{sizeof(CorvaneCEventSink), hear, detached};
  uint32_t firstCookie = 0, secondCookie = 0;
  // The order of the two calls matters: the first sink is served first, and so it can remove the
  // second before the same event gets to it.
  ASSERT_EQ(api_->Advise(editor, &sink, &first, &firstCookie), CORVANE_S_OK);
  ASSERT_EQ(api_->Advise(editor, &sink, &second, &secondCookie), CORVANE_S_OK);
  first.unadviseCookie = secondCookie;  // the first sink drops the second at the first event
  CorvaneValue html CORVANE_VALUE_INIT;
  std::vector<CorvaneValue> none;
  ASSERT_EQ(call(editor, "GetHTMLCode", none, &html), CORVANE_S_OK);
  api_->ValueClear(&html);
  EXPECT_FALSE(first.names.empty());
  EXPECT_TRUE(second.names.empty()) << "not even the event that was being raised";
  EXPECT_EQ(second.detached, 1);
  // The second sink's connection is already gone, so its cookie is no longer valid. The first sink
  // stays connected until the control is released.
  EXPECT_EQ(api_->Unadvise(editor, secondCookie), CORVANE_E_INVALIDARG);
  api_->Release(editor);
  EXPECT_EQ(first.detached, 1);
  EXPECT_EQ(second.detached, 1) << "detached once only";
}

TEST_F(CInterface, AHandlerMayReleaseItsControlInsideAnEvent) {
  // The last reference goes inside the call; the control lives until the call returns.
  for (const bool resizing : {false, true}) {
    SCOPED_TRACE(resizing ? "during a resize" : "during an export");
    Heard heard;
    heard.api = api_;
    heard.control = create(CORVANE_CLSID_Vellora);
    ASSERT_TRUE(heard.control);
    // The handler sets heard.control to null during the call, so the pointer handed to the call is
    // kept separately.
    CorvaneCControl* const control = heard.control;
    const CorvaneCEventSink sink{sizeof(CorvaneCEventSink), releaseOnEvent, detached};
    uint32_t cookie = 0;
    ASSERT_EQ(api_->Advise(control, &sink, &heard, &cookie), CORVANE_S_OK);
    // Stays empty in the resize round. Clearing it afterwards is harmless, so both rounds can
    // share the same ending.
    CorvaneValue html CORVANE_VALUE_INIT;
    std::vector<CorvaneValue> none;
    if (resizing)
      EXPECT_EQ(api_->Resize(control, 7000, 5000, nullptr), CORVANE_S_OK);
    else
      EXPECT_EQ(call(control, "GetHTMLCode", none, &html), CORVANE_S_OK);
    api_->ValueClear(&html);
    // Null proves that an event did arrive and that the handler gave up the reference. No Release
    // follows here, because the handler released the only one.
    EXPECT_EQ(heard.control, nullptr);
    EXPECT_EQ(heard.detached, 1) << "the control went when the call returned";
  }
}

TEST_F(CInterface, MembersDescribeThemselvesAndFailuresReportTheirNumbers) {
  CorvaneCControl* box = create(CORVANE_CLSID_HTMLTextBox);
  ASSERT_TRUE(box);
  uint32_t count = 0;
  CorvaneCMemberInfo member{};
  member.size = sizeof member;
  ASSERT_EQ(api_->GetMemberInfo(box, 0, &member, &count), CORVANE_S_OK);
  // Members are numbered from 0 in a fixed order starting with TagCount. A property that can be
  // read and written is one member with both bits set in kinds, not two entries.
  EXPECT_STREQ(member.name, "TagCount");
  EXPECT_EQ(member.kinds, CORVANE_DISPATCH_PROPERTYGET | CORVANE_DISPATCH_PROPERTYPUT);
  bool sawSetFont = false;
  for (uint32_t i = 0; i < count; ++i) {
    ASSERT_EQ(api_->GetMemberInfo(box, i, &member, nullptr), CORVANE_S_OK);
    if (std::string(member.name) != "SetFont") continue;
    sawSetFont = true;
    EXPECT_EQ(member.kinds, CORVANE_DISPATCH_METHOD);
    EXPECT_EQ(member.parameterCount, 6);
    // None of the six parameters is required, so SetFont can be called with no arguments.
    EXPECT_EQ(member.requiredCount, 0);
  }
  EXPECT_TRUE(sawSetFont);
  EXPECT_EQ(api_->GetMemberInfo(box, count, &member, nullptr), CORVANE_S_FALSE);

  std::vector<CorvaneValue> color{integer(CORVANE_VALUE_LONG, 255)};
  ASSERT_EQ(call(box, "TagColor", color, nullptr, nullptr, CORVANE_DISPATCH_PROPERTYPUT),
            CORVANE_S_OK);
  CorvaneValue read CORVANE_VALUE_INIT;
  std::vector<CorvaneValue> none;
  // The name is written in lower case here and still finds the property that was set as TagColor.
  ASSERT_EQ(call(box, "tagcolor", none, &read, nullptr, CORVANE_DISPATCH_PROPERTYGET),
            CORVANE_S_OK);
  EXPECT_EQ(read.type, CORVANE_VALUE_LONG);
  EXPECT_EQ(read.as.integer, 255);

  CorvaneExceptionInfo info{};
  std::vector<CorvaneValue> bad{text("not a number")};
  EXPECT_EQ(call(box, "TagColor", bad, nullptr, &info, CORVANE_DISPATCH_PROPERTYPUT),
            CORVANE_DISP_E_EXCEPTION);
  EXPECT_EQ(info.number, 13);
  EXPECT_STREQ(info.source, "Corvane.HTMLTextBox");
  clear(bad);
  // SelectText takes two arguments, so three are one too many. Repeating one value in the vector
  // is fine because integers own no storage.
  std::vector<CorvaneValue> tooMany(3, integer(CORVANE_VALUE_LONG, 1));
  EXPECT_EQ(call(box, "SelectText", tooMany, nullptr, &info), CORVANE_DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(info.number, 450);
  int32_t id = 0;
  EXPECT_EQ(api_->GetIDOfName(box, "NoSuchMember", &id), CORVANE_DISP_E_UNKNOWNNAME);
  // A negative width is refused with 380. The valid size that follows shows that the refused call
  // left the control usable.
  EXPECT_EQ(api_->Resize(box, -1, 10, &info), CORVANE_DISP_E_EXCEPTION);
  EXPECT_EQ(info.number, 380);
  EXPECT_EQ(api_->Resize(box, 6000, 3000, &info), CORVANE_S_OK);
  api_->Release(box);

  const CorvaneGuid unknown = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
  // Starts as a pointer that is not null and must not be used. Null after the failed call shows
  // that CreateControl clears its result when the class is unknown.
  CorvaneCControl* none2 = reinterpret_cast<CorvaneCControl*>(1);
  EXPECT_EQ(api_->CreateControl(&unknown, nullptr, nullptr, &none2, nullptr),
            CORVANE_CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(none2, nullptr);
}

TEST_F(CInterface, RegistrationReportsWhyItFailedAndTheRegistryNamesTheModule) {
  CorvaneExceptionInfo info{};
  ASSERT_EQ(api_->RegisterServer(&info), CORVANE_S_OK);
  CorvaneGuid clsid{};
  char server[4096];
  // The program id is written in lower case, so the lookup has to ignore case. It returns both the
  // class id and the path of the module.
  ASSERT_EQ(api_->LookupProgID("corvane.htmltextbox", &clsid, server, sizeof server, &info),
            CORVANE_S_OK);
  EXPECT_EQ(std::memcmp(&clsid, &CORVANE_CLSID_HTMLTextBox, sizeof clsid), 0);
  EXPECT_NE(std::string(server).find("corvane.ocx"), std::string::npos);
  char cut[8];
  ASSERT_EQ(api_->LookupProgID("Corvane.Vellora", &clsid, cut, sizeof cut, &info), CORVANE_S_OK);
  // A buffer of 8 bytes gets 7 characters and the closing zero; the shortened path is still a
  // success.
  EXPECT_EQ(std::strlen(cut), 7u) << "cut to fit with its zero";
  // An unknown program id is an ordinary negative answer, S_FALSE, and not an error with a number.
  EXPECT_EQ(api_->LookupProgID("Other.Thing", &clsid, server, sizeof server, &info),
            CORVANE_S_FALSE);
  ASSERT_EQ(api_->UnregisterServer(&info), CORVANE_S_OK);

  // Replaces the fixture's registry path for the rest of this test. The folders in it do not
  // exist, so the file cannot be written; the error is 76 and its text contains the path.
  test::ScopedEnv unwritable("CORVANE_REGISTRY",
                             folder_.file("no/such/folder/registry.reg").c_str());
  info = {};
  EXPECT_EQ(api_->RegisterServer(&info), CORVANE_DISP_E_EXCEPTION);
  EXPECT_EQ(info.number, 76);
  EXPECT_NE(std::string(info.description).find("no/such/folder"), std::string::npos);
}

TEST_F(CInterface, TheModuleHandsOutItsPicturesAndTypeLibrary) {
  for (int resource : {pictures::kHTMLTextBoxBitmap, pictures::kVelloraBitmap}) {
    uint32_t length = 0;
    // Asking without a buffer returns an error code and still writes the length needed. The caller
    // therefore looks at the length, allocates, and calls again.
    EXPECT_EQ(api_->GetToolboxBitmap(resource, nullptr, 0, &length), CORVANE_E_INVALIDARG);
    ASSERT_EQ(length, 760u) << "the size, asked for with no buffer";
    std::vector<uint8_t> picture(length);
    ASSERT_EQ(api_->GetToolboxBitmap(resource, picture.data(), length, &length), CORVANE_S_OK);
    EXPECT_EQ(picture, pictures::toolboxBitmap(resource));
  }
  uint8_t small[8];
  // Set to 9 beforehand, so the 0 below proves that the call writes it. A length of 0 marks an
  // unknown resource, whereas a known one reports the size it needs.
  uint32_t length = 9;
  EXPECT_EQ(api_->GetToolboxBitmap(30002, small, sizeof small, &length), CORVANE_E_INVALIDARG);
  EXPECT_EQ(length, 0u);

  ASSERT_EQ(api_->GetTypeLibrary(CORVANE_TYPELIB_IDL, nullptr, 0, &length), CORVANE_E_INVALIDARG);
  std::string idl(length, '\0');
  ASSERT_EQ(api_->GetTypeLibrary(CORVANE_TYPELIB_IDL, reinterpret_cast<uint8_t*>(idl.data()),
                                 length, &length),
            CORVANE_S_OK);
  EXPECT_EQ(idl, writeIdl(corvaneTypeLibrary(), IdlDialect::Standard));
  // 7 is not one of the formats, and it is refused with the same result code as a missing buffer.
  EXPECT_EQ(api_->GetTypeLibrary(7, nullptr, 0, &length), CORVANE_E_INVALIDARG);

  const std::string built = std::string(CORVANE_BINARY_DIR) + "/typelib/corvane.tlb";
  const CorvaneHResult hr = api_->GetTypeLibrary(CORVANE_TYPELIB_BINARY, nullptr, 0, &length);
  // S_FALSE means that this build carries no binary type library. The IDL checks above have
  // already run, so only the comparison with the built file is skipped.
  if (hr == CORVANE_S_FALSE) {
    EXPECT_EQ(length, 0u);
    GTEST_SKIP() << "the module was built without widl: no binary type library";
  }
  std::vector<uint8_t> tlb(length);
  ASSERT_EQ(api_->GetTypeLibrary(CORVANE_TYPELIB_BINARY, tlb.data(), length, &length),
            CORVANE_S_OK);
  EXPECT_EQ(tlb, test::readBytes(built)) << "the module carries the installed corvane.tlb";
}

TEST_F(CInterface, ATypeLibraryReaderFindsTheLibraryThroughTheRegistry) {
  CorvaneExceptionInfo info{};
  ASSERT_EQ(api_->RegisterServer(&info), CORVANE_S_OK) << info.description;
  // What a reader does: the library's id, its version, locale 0, platform win32 names a file.
  const RegistryFile registry = RegistryFile::load(folder_.file("registry.reg"));
  // The path is built from the library's id, version 3.0, locale 0 and the platform, so it fails
  // if registration writes any of these differently.
  const RegistryKey* key = registry.find(std::string("HKEY_CLASSES_ROOT\\TypeLib\\{") +
                                         ids::kLibrary + "}\\3.0\\0\\win32");
  ASSERT_TRUE(key);
  const auto file = key->find("")->textValue();
  ASSERT_TRUE(file);
  // Opens the path found in the registry, not the one the fixture uses. If both name the same
  // file, the loader only raises its use count, and the dlclose at the end leaves the fixture's
  // handle valid.
  void* module = ::dlopen(file->c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_TRUE(module) << *file;
  auto get = reinterpret_cast<CorvaneDllGetClassObject>(::dlsym(module, "DllGetClassObject"));
  void* out = nullptr;
  ASSERT_EQ(get(&CORVANE_LIBID_Corvane, &CORVANE_IID_ICorvaneC, &out), CORVANE_S_OK);
  const CorvaneCApi* api = nullptr;
  ASSERT_EQ(static_cast<const CorvaneCEntry*>(out)->GetApi(CORVANE_C_ABI_VERSION, &api),
            CORVANE_S_OK);
  uint32_t length = 0;
  const CorvaneHResult hr = api->GetTypeLibrary(CORVANE_TYPELIB_BINARY, nullptr, 0, &length);
  // A build without the binary library skips the check of the names, but finding and loading the
  // module through the registry has still been tested.
  if (hr != CORVANE_S_FALSE) {
    std::vector<uint8_t> tlb(length);
    ASSERT_EQ(api->GetTypeLibrary(CORVANE_TYPELIB_BINARY, tlb.data(), length, &length),
              CORVANE_S_OK);
    std::vector<std::string> names;
    // Reads the types in the order in which they are stored, so the comparison covers their order
    // as well as their names.
    for (const BinaryTypeInfo& type : readBinaryTypeInfos(tlb)) names.push_back(type.name);
    EXPECT_EQ(names, (std::vector<std::string>{"_Vellora", "Vellora", "_HTMLTextBox", "HTMLTextBox",
                                               "_about", "about", "__Vellora", "__HTMLTextBox"}));
  }
  ::dlclose(module);
  ASSERT_EQ(api_->UnregisterServer(&info), CORVANE_S_OK);
}

}  // namespace
}  // namespace corvane::library
