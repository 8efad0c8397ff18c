/*
 * Compares the description returned by corvaneTypeLibrary() with tables written out by hand. The
 * tests go from the library's own attributes to its types, then to their members, identifiers and
 * parameters. Order is checked as strictly as content, because types are compared by position and
 * member identifiers follow the order of declaration. The three helpers pick members by kind,
 * since the accessors of one property are separate entries that share a name.
 */
#include "library/type_library.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace corvane::library {
namespace {

// Keeps the order of declaration and leaves out property accessors, so the result can be compared
// directly with an expected list.
std::vector<std::string> methodNames(const TypeDescription& type) {
  std::vector<std::string> names;
  for (const auto& m : type.members)
    if (m.kind == MemberKind::Method) names.push_back(m.name);
  return names;
}

// Looks only at the get accessor, so a property that also has put accessors is listed once. One
// without a get accessor would not appear at all.
std::vector<std::string> propertyNames(const TypeDescription& type) {
  std::vector<std::string> names;
  for (const auto& m : type.members)
    if (m.kind == MemberKind::PropertyGet) names.push_back(m.name);
  return names;
}

// The name alone is ambiguous for properties, so the kind is part of the lookup. A missing member
// throws, which fails the calling test and also lets a test assert that an accessor is absent. The
// returned reference points into the members of the type passed in, so that type must outlive it.
const Member& member(const TypeDescription& type, const std::string& name,
                     MemberKind kind = MemberKind::Method) {
  for (const auto& m : type.members)
    if (m.name == name && m.kind == kind) return m;
  throw std::runtime_error("no member " + name);
}

TEST(TypeLibrary, DescribesTheLibrary) {
  const TypeLibrary& lib = corvaneTypeLibrary();
  EXPECT_EQ(lib.name, "Corvane");
  EXPECT_EQ(lib.helpString, "Corvane");
  EXPECT_EQ(lib.majorVersion, 3);
  EXPECT_EQ(lib.minorVersion, 0);
  EXPECT_EQ(lib.locale, 0u);
  EXPECT_EQ(lib.platform, "win32");
  EXPECT_TRUE(lib.controlLibrary);
  EXPECT_EQ(lib.importedLibraries, std::vector<std::string>{"stdole2.tlb"});
}

TEST(TypeLibrary, HoldsEightTypesInOrderWithTheirFlags) {
  struct Expected {
    const char* name;
    TypeKind kind;
    uint32_t flags;
  };
  const uint32_t dual = kFlagHidden | kFlagDual | kFlagNonExtensible | kFlagAutomation;
  const uint32_t events = kFlagHidden | kFlagNonExtensible;
  // Each class comes directly after its main interface, and the two event interfaces close the
  // list. A new type has to be entered at its exact position, because the loop below pairs the
  // entries by index.
  const std::vector<Expected> expected = {
      {"_Vellora", TypeKind::DualInterface, dual},
      {"Vellora", TypeKind::Class, kFlagControl | kFlagCanCreate},
      {"_HTMLTextBox", TypeKind::DualInterface, dual},
      {"HTMLTextBox", TypeKind::Class, kFlagControl | kFlagCanCreate},
      {"_about", TypeKind::DualInterface, dual},
      {"about", TypeKind::Class, kFlagCanCreate},
      {"__Vellora", TypeKind::DispatchInterface, events},
      {"__HTMLTextBox", TypeKind::DispatchInterface, events},
  };
  const auto& types = corvaneTypeLibrary().types;
  // Has to stop the test on a mismatch, since the loop indexes the expected list by the number of
  // actual types.
  ASSERT_EQ(types.size(), expected.size());
  std::set<std::string> uuids;
  for (size_t i = 0; i < types.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(types[i].name, expected[i].name);
    EXPECT_EQ(types[i].kind, expected[i].kind);
    EXPECT_EQ(types[i].flags, expected[i].flags);
    // The plain form without braces: 32 hex digits and four hyphens.
    EXPECT_EQ(types[i].uuid.size(), 36u);
    uuids.insert(types[i].uuid);
  }
  // The library's own identifier joins those of the eight types, so nine distinct entries mean
  // that no two are equal. A duplicate would make the set smaller.
  uuids.insert(corvaneTypeLibrary().uuid);
  EXPECT_EQ(uuids.size(), 9u) << "every identifier is distinct";
}

TEST(TypeLibrary, ClassesImplementTheirInterfaces) {
  const TypeLibrary& lib = corvaneTypeLibrary();
  const auto& vellora = lib.find("Vellora")->implemented;
  ASSERT_EQ(vellora.size(), 2u);
  EXPECT_EQ(vellora[0].interfaceName, "_Vellora");
  // Default is meant per direction: this entry is the default interface that callers use, and the
  // next one is the default source of events. Both may therefore carry the flag in the same class.
  EXPECT_TRUE(vellora[0].isDefault && !vellora[0].isSource);
  EXPECT_EQ(vellora[1].interfaceName, "__Vellora");
  EXPECT_TRUE(vellora[1].isDefault && vellora[1].isSource);
  const auto& box = lib.find("HTMLTextBox")->implemented;
  ASSERT_EQ(box.size(), 2u);
  EXPECT_EQ(box[1].interfaceName, "__HTMLTextBox");
  const auto& about = lib.find("about")->implemented;
  // This class raises no events, so it has no source interface.
  ASSERT_EQ(about.size(), 1u);
  EXPECT_EQ(about[0].interfaceName, "_about");
  // The interface exists only to be implemented by its class and declares no members of its own.
  EXPECT_TRUE(lib.find("_about")->members.empty());
}

TEST(TypeLibrary, VelloraMembersInInterfaceOrder) {
  const TypeDescription& v = *corvaneTypeLibrary().find("_Vellora");
  // The properties come before the methods in the numbering, so their count decides the identifier
  // of the first method.
  EXPECT_EQ(propertyNames(v), (std::vector<std::string>{"State", "CancelC", "about"}));
  EXPECT_EQ(methodNames(v), (std::vector<std::string>{"SetPlainText",     "GetPlainText",
                                                      "SetFont",          "GetFont",
                                                      "SelectText",       "TranslateInterface",
                                                      "AboutBox",         "FindText",
                                                      "SortFonts",        "SetBackColor",
                                                      "CancelConversion", "C",
                                                      "GetHTMLCode",      "GAC",
                                                      "SaveState",        "OpenState",
                                                      "OpenRTF",          "SaveRTF",
                                                      "SaveSelectedRTF",  "PrintSelected",
                                                      "LockSelectedText", "HideToolbar",
                                                      "ShowToolbar",      "SetHTMLCode",
                                                      "HexToDecimal"}));
  // Variant variables also take an object reference; the Boolean does not.
  EXPECT_NO_THROW(member(v, "State", MemberKind::PropertyPutRef));
  // The lookup throws when no such accessor exists, so the exception is the proof that CancelC has
  // none.
  EXPECT_THROW(member(v, "CancelC", MemberKind::PropertyPutRef), std::runtime_error);
}

TEST(TypeLibrary, HTMLTextBoxMembersInInterfaceOrder) {
  const TypeDescription& b = *corvaneTypeLibrary().find("_HTMLTextBox");
  EXPECT_EQ(
      propertyNames(b),
      (std::vector<std::string>{"TagCount", "TagColor", "TextForeColor", "TagBold", "TagItalic",
                                "TagUnderline", "TagFont", "TagFontSize", "TextBold", "TextItalic",
                                "TextUnderline", "TextFont", "TextFontSize", "about"}));
  // Order matters here as well: PaintCode, the last entry, gets its identifier from the 14
  // properties and the eight methods before it.
  EXPECT_EQ(methodNames(b), (std::vector<std::string>{"GetSelStart", "GetSelEnd", "SetTagColor",
                                                      "SetForeColor", "SetFont", "SetHTMLCode",
                                                      "GetHTMLCode", "SelectText", "PaintCode"}));
  EXPECT_EQ(member(b, "TagFont", MemberKind::PropertyGet).result, AutoType::String);
  EXPECT_EQ(member(b, "TagBold", MemberKind::PropertyGet).result, AutoType::Boolean);
  EXPECT_EQ(member(b, "TagCount", MemberKind::PropertyGet).result, AutoType::Integer);
  EXPECT_EQ(member(b, "GetHTMLCode").result, AutoType::String);
}

TEST(TypeLibrary, MemberIdsAreStableAndSharedByAccessors) {
  const TypeDescription& v = *corvaneTypeLibrary().find("_Vellora");
  // All accessors of a property share one identifier, so a property uses up a single number
  // however many accessors it has.
  EXPECT_EQ(member(v, "State", MemberKind::PropertyGet).memberId, kFirstMemberId);
  EXPECT_EQ(member(v, "State", MemberKind::PropertyPutRef).memberId, kFirstMemberId);
  // The properties State, CancelC and about take offsets 0 to 2, which leaves 3 for the first
  // method.
  EXPECT_EQ(member(v, "SetPlainText").memberId, kFirstMemberId + 3);
  // The 25th method: 3 properties plus 24 earlier methods give offset 27. Inserting a member
  // further up would shift this number and break callers that bound to the old one.
  EXPECT_EQ(member(v, "HexToDecimal").memberId, kFirstMemberId + 27);
  const TypeDescription& b = *corvaneTypeLibrary().find("_HTMLTextBox");
  // 14 properties plus 8 earlier methods give offset 22.
  EXPECT_EQ(member(b, "PaintCode").memberId, kFirstMemberId + 22);
}

TEST(TypeLibrary, EventsAreNumberedFromOne) {
  const TypeLibrary& lib = corvaneTypeLibrary();
  const auto& v = lib.find("__Vellora")->members;
  ASSERT_EQ(v.size(), 27u);
  // Events do not start from kFirstMemberId: the identifier is the position plus one, so the event
  // at index 21 has identifier 22.
  for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(v[i].memberId, int32_t(i + 1)) << v[i].name;
  EXPECT_EQ(v.front().name, "OnColorClick");
  EXPECT_EQ(v.back().name, "OnOpenStateEnd");
  EXPECT_EQ(v[21].name, "OnDiskAccess");
  EXPECT_EQ(v[21].parameters.size(), 3u);
  const auto& b = lib.find("__HTMLTextBox")->members;
  ASSERT_EQ(b.size(), 6u);
  EXPECT_EQ(b.front().name, "OnChange");
  EXPECT_EQ(b.back().name, "OnMouseUp");
  EXPECT_EQ(b.back().memberId, 6);
}

TEST(TypeLibrary, OptionalParametersCarryTheirDefaults) {
  const TypeLibrary& lib = corvaneTypeLibrary();
  const Member& html = member(*lib.find("_Vellora"), "GetHTMLCode");
  ASSERT_EQ(html.parameters.size(), 5u);
  const std::vector<std::pair<std::string, AutoType>> kinds = {{"WriteToDisk", AutoType::Boolean},
                                                               {"Filename", AutoType::String},
                                                               {"OutputAppend", AutoType::Boolean},
                                                               {"DiskInterval", AutoType::Integer},
                                                               {"SpecialCodes", AutoType::Boolean}};
  for (size_t i = 0; i < kinds.size(); ++i) {
    EXPECT_EQ(html.parameters[i].name, kinds[i].first);
    EXPECT_EQ(html.parameters[i].type, kinds[i].second);
    // All five parameters can be left out, and each then has a stated default.
    EXPECT_TRUE(html.parameters[i].optional && html.parameters[i].defaultValue);
  }
  EXPECT_EQ(html.parameters[1].defaultValue->text, "C:\\vellora.temp");
  EXPECT_EQ(html.parameters[3].defaultValue->number, 50);
  // Automation represents a Boolean True as -1, so SpecialCodes is on by default.
  EXPECT_EQ(html.parameters[4].defaultValue->number, -1);

  const Member& find = member(*lib.find("_Vellora"), "FindText");
  EXPECT_FALSE(find.parameters[0].optional);
  // Optional and having a default are separate properties: this parameter may be left out, but the
  // description names no value for it.
  EXPECT_TRUE(find.parameters[1].optional && !find.parameters[1].defaultValue);

  const Member& hex = member(*lib.find("_Vellora"), "HexToDecimal");
  EXPECT_FALSE(hex.parameters[0].byRef) << "strHex is the one by-value parameter";
  EXPECT_EQ(hex.result, AutoType::Long);

  const Member& font = member(*lib.find("_HTMLTextBox"), "SetFont");
  ASSERT_EQ(font.parameters.size(), 6u);
  EXPECT_EQ(font.parameters[0].defaultValue->number, -1);
  EXPECT_EQ(font.parameters[1].defaultValue->text, "Arial");
  // This default is stored as the text "10" and not as a number, so the kind is checked before the
  // content.
  EXPECT_EQ(font.parameters[2].defaultValue->kind, DefaultValue::Kind::Text);
  EXPECT_EQ(font.parameters[2].defaultValue->text, "10");
  EXPECT_EQ(member(*lib.find("_HTMLTextBox"), "SetTagColor").parameters[0].defaultValue->number,
            255);
}

}  // namespace
}  // namespace corvane::library
