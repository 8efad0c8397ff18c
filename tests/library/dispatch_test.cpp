// Late-bound calls of both controls through their dispatch: by name and member id, with
// omitted optional arguments, properties, errors as results, and events by member id.
#include "library/dispatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"
#include "editor/vellora.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/headless_rich_text_box.h"
#include "sourcebox/html_text_box.h"

namespace corvane::library {
namespace {

// Keeps copies of the arguments, because the pointers given to an event handler refer to values
// that can change afterwards.
struct HeardEvent {
  int32_t id;
  std::string name;
  std::vector<Variant> args;
};

// Puts a real editor on a headless host behind its dispatch, so a late-bound call can be checked
// directly on the editor. The order of the members matters: the editor refers to the host and the
// dispatch to the editor, and they are destroyed in reverse.
class VelloraDispatch : public ::testing::Test {
 protected:
  headless::HeadlessHost host;
  Vellora editor{host};
  std::unique_ptr<Dispatch> dispatch = makeDispatch(editor);

  // The cast to a reference throws if the editor's box is of another type, so a wrong host shows
  // up at once.
  headless::HeadlessRichTextBox& box() {
    return dynamic_cast<headless::HeadlessRichTextBox&>(editor.box());
  }
  // Reads the optional without a check, so it is meant only for names that the interface has.
  int32_t id(const char* name) { return *dispatch->memberId(name); }
};

TEST_F(VelloraDispatch, EveryMemberOfTheInterfaceIsBound) {
  // A missing binding would have failed makeDispatch; every member answers its kind of call.
  for (const Member& m : dispatch->interfaceType().members) {
    // Only property reads are invoked, since they need no arguments and can be tried for every
    // such member in one loop.
    if (m.kind != MemberKind::PropertyGet) continue;
    Variant value;
    EXPECT_EQ(dispatch->invoke(m.memberId, Dispatch::kGet, {}, &value), CORVANE_S_OK) << m.name;
  }
  EXPECT_EQ(dispatch->source(), "Corvane.Vellora");
  EXPECT_EQ(dispatch->eventsType()->name, "__Vellora");
}

TEST_F(VelloraDispatch, NamesAreCaseInsensitive) {
  EXPECT_EQ(dispatch->memberId("setplaintext"), dispatch->memberId("SetPlainText"));
  EXPECT_EQ(dispatch->memberId("CANCELC"), kFirstMemberId + 1);
  EXPECT_EQ(dispatch->memberName(kFirstMemberId + 1), "CancelC");
  EXPECT_FALSE(dispatch->memberId("NoSuchThing"));
  // Events have a lookup of their own, separate from the members, and it ignores case too.
  EXPECT_EQ(dispatch->eventId("onopenstateend"), 27);
}

TEST_F(VelloraDispatch, CallsMethodsByNameAndById) {
  dispatch->call("setPlainText", {Variant("abcdefg")});
  EXPECT_EQ(editor.GetPlainText(), Variant("abcdefg"));

  // The arguments have different types on purpose: a 16-bit number and a text are both converted
  // to positions. Start 2 and length 3 in abcdefg select cde.
  Variant start(int16_t(2)), length("3");
  Variant* args[] = {&start, &length};
  EXPECT_EQ(dispatch->invoke(id("SelectText"), Dispatch::kMethod, args), CORVANE_S_OK);
  EXPECT_EQ(editor.box().SelText(), "cde");

  Variant found;
  Variant what("cd");
  Variant* findArgs[] = {&what};
  // Both flags together are how Automation callers mark a call whose result they use; a method has
  // to accept the combination.
  ASSERT_EQ(dispatch->invoke(id("FindText"), Dispatch::kMethod | Dispatch::kGet, findArgs, &found),
            CORVANE_S_OK);
  EXPECT_EQ(found, Variant(int32_t(2))) << "omitted positions search the whole text";
  // The result has red in its lowest byte, so FF0000 in HTML order becomes 0x0000FF, which is 255.
  EXPECT_EQ(dispatch->call("HexToDecimal", {Variant("#FF0000")}), Variant(int32_t(255)));
}

TEST_F(VelloraDispatch, OmittedOptionalArgumentsTakeTheirDefaults) {
  dispatch->call("SetPlainText", {Variant("x")});
  // GetHTMLCode with nothing: no file, special codes on.
  const Variant html = dispatch->call("GetHTMLCode");
  EXPECT_TRUE(html.isString());
  EXPECT_NE(html.stringValue().find("x"), std::string::npos);
  // LockSelectedText() protects: a program write over the selection then fails with 70.
  editor.SelectText(Variant(int32_t(0)), Variant(int32_t(1)));
  dispatch->call("LockSelectedText");
  try {
    // Writes to the box directly instead of through the dispatch, because the protection belongs
    // to the selected text itself.
    editor.box().setSelText("y");
    ADD_FAILURE() << "the selection was not protected";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 70);
  }
  // A Missing value omits an argument as well.
  dispatch->call("AboutBox", {Variant::missing()});
  ASSERT_EQ(host.messages().size(), 1u);
}

TEST_F(VelloraDispatch, PropertiesReadAndWrite) {
  EXPECT_EQ(dispatch->get("CancelC"), Variant::boolean(false));
  dispatch->call("CancelConversion");
  EXPECT_EQ(dispatch->get("cancelc"), Variant::boolean(true));
  // The property is a Boolean, and the number 0 is converted to False, which undoes the cancel
  // above.
  dispatch->put("CancelC", Variant(int16_t(0)));
  EXPECT_EQ(editor.CancelC, 0);

  dispatch->put("State", Variant("kept"));
  EXPECT_EQ(editor.State, Variant("kept"));
  auto object = std::make_shared<Object>();
  dispatch->putRef("about", Variant(object));
  // Compares object identity: the same object has to come back, not an equal one.
  EXPECT_EQ(editor.about.toObject(), object);
  EXPECT_EQ(dispatch->get("about").toObject(), object);
}

TEST_F(VelloraDispatch, FailuresComeBackAsAutomationErrors) {
  // Lists the flags and arguments of one failing call with the two things it must report: the
  // result code of invoke and the error number in info.
  struct Case {
    const char* name;
    const char* member;
    uint16_t flags;
    std::vector<Variant> args;
    int32_t result;
    int number;
  };
  // An error raised by the control or by a conversion comes back as the general exception result.
  // A wrong number of arguments, a missing argument or a wrong kind of access has its own result
  // code, but info is filled in these cases too.
  const std::vector<Case> cases = {
      {"box rejects the position",
       "SelectText",
       Dispatch::kMethod,
       {Variant(int32_t(-5)), Variant(int32_t(0))},
       CORVANE_DISP_E_EXCEPTION,
       380},
      {"text is no number",
       "SetFont",
       Dispatch::kMethod,
       {Variant("abc")},
       CORVANE_DISP_E_EXCEPTION,
       13},
      {"font index outside the list",
       "SetFont",
       Dispatch::kMethod,
       {Variant(int16_t(99))},
       CORVANE_DISP_E_EXCEPTION,
       380},
      {"typed parameter out of range",
       "GetHTMLCode",
       Dispatch::kMethod,
       {Variant::missing(), Variant::missing(), Variant::missing(), Variant(int32_t(70000))},
       CORVANE_DISP_E_EXCEPTION,
       6},
      {"required argument left out",
       "SelectText",
       Dispatch::kMethod,
       {Variant(int32_t(1))},
       CORVANE_DISP_E_PARAMNOTOPTIONAL,
       449},
      {"too many arguments",
       "SortFonts",
       Dispatch::kMethod,
       {Variant(int32_t(1))},
       CORVANE_DISP_E_BADPARAMCOUNT,
       450},
      {"a method is not a property to write",
       "SortFonts",
       Dispatch::kPut,
       {Variant(int32_t(1))},
       CORVANE_DISP_E_MEMBERNOTFOUND,
       438},
      {"putref takes an object",
       "State",
       Dispatch::kPutRef,
       {Variant(int32_t(1))},
       CORVANE_DISP_E_EXCEPTION,
       424},
      {"a Boolean has no putref",
       "CancelC",
       Dispatch::kPutRef,
       {Variant(int32_t(1))},
       CORVANE_DISP_E_MEMBERNOTFOUND,
       438},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Variant> values = c.args;
    std::vector<Variant*> args;
    // The pointers refer to elements of values, which must not grow from here on, or they would
    // point to freed storage.
    for (auto& v : values) args.push_back(&v);
    ExceptionInfo info;
    EXPECT_EQ(dispatch->invoke(id(c.member), c.flags, args, nullptr, &info), c.result);
    EXPECT_EQ(info.number, c.number);
    // The code is the error number placed in the low half of 0x800A0000; number 13 gives
    // 0x800A000D.
    EXPECT_EQ(info.scode, int32_t(0x800A0000u | uint32_t(c.number)));
    EXPECT_EQ(info.source, "Corvane.Vellora");
    // Finding the text at position 0 means that the description begins with the standard message;
    // more detail may follow it.
    EXPECT_EQ(info.description.rfind(Error::standardMessage(c.number), 0), 0u) << info.description;
  }
  ExceptionInfo info;
  EXPECT_EQ(dispatch->invoke(12345, Dispatch::kMethod, {}, nullptr, &info),
            CORVANE_DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(info.number, 438);
}

TEST_F(VelloraDispatch, FailedCallKeepsWhatWasDoneBefore) {
  dispatch->call("SetPlainText", {Variant("abcdefg")});
  try {
    // The start is converted and applied before the second argument fails. The call is not rolled
    // back, so the selection start remains at 2.
    dispatch->call("SelectText", {Variant(int32_t(2)), Variant("no number")});
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 13);
  }
  EXPECT_EQ(editor.box().SelStart(), 2);
}

TEST_F(VelloraDispatch, EventsReachAGenericHandlerByMemberIdWithArgumentsByReference) {
  std::vector<HeardEvent> heard;
  dispatch->connectEvents(
      [&](int32_t memberId, std::string_view name, std::span<Variant* const> args) {
        HeardEvent event{memberId, std::string(name), {}};
        // The copies are taken before the key is replaced below, so the record shows the key as it
        // arrived.
        for (Variant* a : args) event.args.push_back(*a);
        heard.push_back(event);
        // A script that turns every typed key into "z".
        if (memberId == VelloraEvents::kOnEditBoxKeyPress) *args[0] = Variant(int16_t('z'));
      });
  dispatch->call("SetFont", {Variant(int16_t(3))});
  bool fontChange = false;
  for (const auto& e : heard)
    if (e.id == 12) {
      fontChange = true;
      EXPECT_EQ(e.name, "OnFontChange");
      EXPECT_EQ(e.args.at(0), Variant(host.screenFont(3)));
    }
  EXPECT_TRUE(fontChange);

  dispatch->call("SetPlainText", {Variant("")});
  // The handler replaces the typed a through the by-reference argument, so the box has to insert
  // z.
  box().type(U'a');
  EXPECT_EQ(editor.GetPlainText(), Variant("z"));
}

TEST(HTMLTextBoxDispatch, DefaultsOfTheStyleSetters) {
  headless::HeadlessHost host;
  HTMLTextBox box(host);
  auto dispatch = makeDispatch(box);
  dispatch->call("SetTagColor");
  EXPECT_EQ(box.TagColor, 255);
  dispatch->call("SetForeColor");
  EXPECT_EQ(box.TextForeColor, 0);
  // With no arguments the tag style is set. The later call passes False first and sets the text
  // style instead, where the size 12.4 is rounded to 12.
  dispatch->call("SetFont");
  EXPECT_EQ(box.TagFont, "Arial");
  EXPECT_EQ(box.TagFontSize, 10);
  EXPECT_EQ(box.TagBold, 0);
  EXPECT_EQ(box.TextFont, "") << "the text style is left alone";
  dispatch->call("SetFont", {Variant::boolean(false), Variant("Verdana"), Variant(12.4)});
  EXPECT_EQ(box.TextFont, "Verdana");
  EXPECT_EQ(box.TextFontSize, 12);
}

TEST(HTMLTextBoxDispatch, VariablesKeepTheirTypes) {
  headless::HeadlessHost host;
  HTMLTextBox box(host);
  auto dispatch = makeDispatch(box);
  // The 1 is kept as it is and not turned into the -1 that Automation uses for True, so the
  // property reads back as 1.
  dispatch->put("TagBold", Variant(int16_t(1)));
  EXPECT_EQ(box.TagBold, 1) << "Boolean values are stored as given";
  EXPECT_EQ(dispatch->get("TagBold"), Variant::booleanValue(1));
  // Each variable converts what it is given to its own type: text becomes a 16-bit size, a number
  // becomes text for the font name, and a short colour is widened to 32 bits.
  dispatch->put("TagFontSize", Variant("14"));
  EXPECT_EQ(dispatch->get("tagfontsize"), Variant(int16_t(14)));
  dispatch->put("TagFont", Variant(9.75));
  EXPECT_EQ(box.TagFont, "9.75");
  dispatch->put("TextForeColor", Variant(int16_t(255)));
  EXPECT_EQ(dispatch->get("TextForeColor"), Variant(int32_t(255)));
  EXPECT_EQ(dispatch->get("TagCount"), Variant(int16_t(0)));
  EXPECT_TRUE(dispatch->get("about").isEmpty());
}

TEST(HTMLTextBoxDispatch, CodeAndSelection) {
  headless::HeadlessHost host;
  HTMLTextBox box(host);
  auto dispatch = makeDispatch(box);
  dispatch->call("SetHTMLCode", {Variant("<b>abcdefg</b>")});
  EXPECT_EQ(dispatch->call("GetHTMLCode"), Variant("<b>abcdefg</b>"));
  // The second argument is an end position here, so 3 and 6 select three characters; the editor's
  // SelectText takes a length in that place.
  dispatch->call("SelectText", {Variant(int32_t(3)), Variant(int32_t(6))});
  EXPECT_EQ(dispatch->call("GetSelStart"), Variant(int32_t(3)));
  EXPECT_EQ(dispatch->call("GetSelEnd"), Variant(int32_t(6)));
  // The code to set is required. Unlike invoke, which returns a result code, call throws the
  // failure as an Error.
  EXPECT_THROW(dispatch->call("SetHTMLCode"), Error);
}

TEST(AboutDispatch, HasNoMembers) {
  auto dispatch = makeAboutDispatch();
  EXPECT_FALSE(dispatch->memberId("anything"));
  EXPECT_EQ(dispatch->eventsType(), nullptr);
  ExceptionInfo info;
  // The id exists in the other two interfaces, but this one is empty, so even the first id is not
  // found.
  EXPECT_EQ(dispatch->invoke(kFirstMemberId, Dispatch::kMethod, {}, nullptr, &info),
            CORVANE_DISP_E_MEMBERNOTFOUND);
}

}  // namespace
}  // namespace corvane::library
