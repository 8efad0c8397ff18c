/*
 * Describes the Corvane type library as plain data: its interfaces with their members, its classes
 * and its event interfaces. build assembles it once, on the first call of corvaneTypeLibrary, and
 * registration derives its keys from the result. Member ids are not written out but follow from
 * the order of the declarations, so inserting, removing or moving a line renumbers whatever comes
 * after it and breaks clients that bound to the old ids. New members therefore belong at the end
 * of a list.
 */
#include "library/type_library.h"

namespace corvane::library {
namespace {

using T = AutoType;

// The parameter is passed by reference and must be supplied; a caller that needs one by value has
// to clear byRef itself, as velloraMembers does for strHex.
Parameter required(std::string name, AutoType type = T::Variant) {
  return Parameter{std::move(name), type, true, false, std::nullopt};
}

// May be left out by the caller, and no default is recorded, unlike with optionalWith, which
// stores the value that stands in for it.
Parameter optionalNoDefault(std::string name, AutoType type = T::Variant) {
  return Parameter{std::move(name), type, true, true, std::nullopt};
}

Parameter optionalWith(std::string name, AutoType type, DefaultValue value) {
  return Parameter{std::move(name), type, true, true, std::move(value)};
}

// Builds an interface's member list, numbering members in their order.
class MemberList {
 public:
  // A public variable: get and put accessors, and put-by-reference for Variants.
  MemberList& variable(const std::string& name, AutoType type) {
    // Taken once, because all accessors of a property share one id and differ only in their kind.
    // A Variant variable thus adds three members but uses one number.
    const int32_t id = next_++;
    members_.push_back(Member{name, id, MemberKind::PropertyGet, {}, type});
    members_.push_back(Member{name, id, MemberKind::PropertyPut, {required(name, type)}, T::Void});
    // A Variant can hold an object, and assigning an object reference is a separate operation in
    // Automation, so only this type gets the third accessor.
    if (type == T::Variant)
      members_.push_back(
          Member{name, id, MemberKind::PropertyPutRef, {required(name, type)}, T::Void});
    return *this;
  }
  MemberList& method(const std::string& name, std::vector<Parameter> parameters = {},
                     AutoType result = T::Void) {
    // Overloads do not exist here: each call takes a fresh id, even for a name already used.
    members_.push_back(Member{name, next_++, MemberKind::Method, std::move(parameters), result});
    return *this;
  }
  // Moves the list out, so it must be the last call on the builder.
  std::vector<Member> take() { return std::move(members_); }

 private:
  // Advances once per variable or method, not once per entry in members_.
  int32_t next_ = kFirstMemberId;
  std::vector<Member> members_;
};

std::vector<Member> velloraMembers() {
  MemberList m;
  // These come first and take kFirstMemberId to kFirstMemberId + 2, so SetPlainText is
  // kFirstMemberId + 3.
  m.variable("State", T::Variant).variable("CancelC", T::Boolean).variable("about", T::Variant);
  m.method("SetPlainText", {required("NewText")});
  m.method("GetPlainText", {}, T::Variant);
  m.method("SetFont", {required("Index")});
  m.method("GetFont", {}, T::Variant);
  m.method("SelectText", {required("SelectionStart"), required("SelectionLength")});
  m.method("TranslateInterface",
           {required("Bold"), required("Italic"), required("Underline"), required("StrikeThru"),
            required("Bullets"), required("LeftAlignment"), required("CenterAlignment"),
            required("RightAlignment"), required("Fonts"), required("Sizes"), required("Colors")});
  m.method("AboutBox", {optionalNoDefault("UsingBy")});
  // The required argument comes before the optional ones, since a positional call can leave out
  // only trailing arguments.
  m.method("FindText",
           {required("FindString"), optionalNoDefault("StartPosition"),
            optionalNoDefault("EndPosition")},
           T::Variant);
  m.method("SortFonts");
  m.method("SetBackColor", {required("NewColor")});
  m.method("CancelConversion");
  m.method("C");
  // Boolean defaults use the Automation values, 0 for false and -1 for true, so SpecialCodes is on
  // unless the caller says otherwise.
  m.method("GetHTMLCode",
           {optionalWith("WriteToDisk", T::Boolean, DefaultValue::of(0)),
            optionalWith("Filename", T::String, DefaultValue::of(std::string("C:\\vellora.temp"))),
            optionalWith("OutputAppend", T::Boolean, DefaultValue::of(0)),
            optionalWith("DiskInterval", T::Integer, DefaultValue::of(50)),
            optionalWith("SpecialCodes", T::Boolean, DefaultValue::of(-1))},
           T::Variant);
  m.method("GAC", {required("X")}, T::Variant);
  m.method("SaveState");
  m.method("OpenState");
  m.method("OpenRTF", {required("Filename")});
  m.method("SaveRTF", {required("Filename")});
  m.method("SaveSelectedRTF", {required("Filename")});
  m.method("PrintSelected", {optionalNoDefault("Device")});
  m.method("LockSelectedText", {optionalWith("Locked", T::Boolean, DefaultValue::of(-1))});
  m.method("HideToolbar");
  m.method("ShowToolbar");
  m.method("SetHTMLCode", {required("strHTML", T::String)});
  // The one parameter in the library passed by value: required sets byRef, so it is cleared before
  // the method takes its copy.
  Parameter hex = required("strHex", T::String);
  hex.byRef = false;
  m.method("HexToDecimal", {hex}, T::Long);
  return m.take();
}

std::vector<Member> htmlTextBoxMembers() {
  MemberList m;
  // Fourteen variables take the first fourteen ids, so GetSelStart is kFirstMemberId + 14. Only
  // about is a Variant, and so only it gets a put-by-reference accessor.
  m.variable("TagCount", T::Integer)
      .variable("TagColor", T::Long)
      .variable("TextForeColor", T::Long)
      .variable("TagBold", T::Boolean)
      .variable("TagItalic", T::Boolean)
      .variable("TagUnderline", T::Boolean)
      .variable("TagFont", T::String)
      .variable("TagFontSize", T::Integer)
      .variable("TextBold", T::Boolean)
      .variable("TextItalic", T::Boolean)
      .variable("TextUnderline", T::Boolean)
      .variable("TextFont", T::String)
      .variable("TextFontSize", T::Integer)
      .variable("about", T::Variant);
  m.method("GetSelStart", {}, T::Variant);
  m.method("GetSelEnd", {}, T::Variant);
  m.method("SetTagColor", {optionalWith("NewTagColor", T::Variant, DefaultValue::of(255))});
  m.method("SetForeColor", {optionalWith("NewForeColor", T::Variant, DefaultValue::of(0))});
  // NewFontSize is a Variant whose default is the string "10", not a number, so code that reads it
  // must accept text.
  m.method("SetFont",
           {optionalWith("ApplyToTags", T::Boolean, DefaultValue::of(-1)),
            optionalWith("NewFontName", T::Variant, DefaultValue::of(std::string("Arial"))),
            optionalWith("NewFontSize", T::Variant, DefaultValue::of(std::string("10"))),
            optionalWith("NewBold", T::Boolean, DefaultValue::of(0)),
            optionalWith("NewItalic", T::Boolean, DefaultValue::of(0)),
            optionalWith("NewUnderline", T::Boolean, DefaultValue::of(0))});
  m.method("SetHTMLCode", {required("HTMLCode", T::String)});
  m.method("GetHTMLCode", {}, T::String);
  m.method("SelectText", {required("SStart"), required("SEnd")});
  m.method("PaintCode");
  return m.take();
}

// An events interface: member ids are the events' numbers, every argument a Variant by
// reference.
struct EventSpec {
  // Points to a string literal in the tables below; eventMembers copies it into the member's own
  // string.
  const char* name;
  std::vector<const char*> arguments;
};

std::vector<Member> eventMembers(const std::vector<EventSpec>& events) {
  std::vector<Member> members;
  // Event numbers start at 1 and are separate from kFirstMemberId, which numbers the members of
  // the call interfaces.
  int32_t id = 1;
  for (const auto& event : events) {
    Member member{event.name, id++, MemberKind::Method, {}, T::Void};
    for (const char* argument : event.arguments) member.parameters.push_back(required(argument));
    members.push_back(std::move(member));
  }
  return members;
}

// Numbered by position: OnColorClick is 1, OnEditBoxClick 14 and OnOpenStateEnd 27. A sink
// recognises an event by this number, so a new event goes at the end.
std::vector<Member> velloraEvents() {
  return eventMembers({
      {"OnColorClick", {}},
      {"OnColorChange", {"NewColor"}},
      {"OnColorCancelClick", {}},
      {"OnColorPaletteOversize", {}},
      {"OnToolbarOversize", {}},
      {"OnBoldClick", {}},
      {"OnItalicClick", {}},
      {"OnUnderlineClick", {}},
      {"OnStrikeThruClick", {}},
      {"OnBulletsClick", {}},
      {"OnAlignmentChange", {"NewAlignment"}},
      {"OnFontChange", {"NewFontCaption"}},
      {"OnFontSizeChange", {"NewSizeIndex"}},
      {"OnEditBoxClick", {}},
      {"OnEditBoxMouseMove", {"X", "Y"}},
      {"OnEditBoxMouseDown", {"X", "Y"}},
      {"OnEditBoxMouseUp", {"X", "Y"}},
      {"OnEditBoxChange", {}},
      {"OnEditBoxSelectChange", {"SelectionStart", "SelectionLength"}},
      {"OnEditBoxKeyPress", {"KeyCode"}},
      {"OnResize", {"Width", "Height"}},
      {"OnDiskAccess", {"AccessMode", "Filename", "CharSafe"}},
      {"RTF2HTMLProgress", {"Total", "Actual"}},
      {"RTF2HTMLStart", {"ActualTime"}},
      {"RTF2HTMLEnd", {"ActualTime"}},
      {"OnOpenStateStart", {"ActualTime"}},
      {"OnOpenStateEnd", {"ActualTime"}},
  });
}

// Numbered from 1 again, independently of the Vellora events: OnClick is 4 here.
std::vector<Member> htmlTextBoxEvents() {
  return eventMembers({
      {"OnChange", {}},
      {"OnKeyPress", {}},
      {"OnMouseMove", {"X", "Y"}},
      {"OnClick", {}},
      {"OnMouseDown", {"X", "Y"}},
      {"OnMouseUp", {"X", "Y"}},
  });
}

// Calls may go through the vtable or through dispatch, hence the dual flag. Events are delivered
// through dispatch alone, so kEventFlags leaves out the dual and automation flags.
constexpr uint32_t kInterfaceFlags = kFlagHidden | kFlagDual | kFlagNonExtensible | kFlagAutomation;
constexpr uint32_t kEventFlags = kFlagHidden | kFlagNonExtensible;

TypeLibrary build() {
  TypeLibrary lib;
  lib.name = "Corvane";
  lib.helpString = "Corvane";
  // Version, locale and platform become parts of the registry key path (\3.0\0\win32). After a
  // change here, removal looks for the new path and leaves keys written under the old one behind.
  lib.majorVersion = 3;
  lib.minorVersion = 0;
  lib.locale = 0;
  lib.platform = "win32";
  lib.controlLibrary = true;
  lib.uuid = ids::kLibrary;
  lib.importedLibraries = {"stdole2.tlb"};
  // A class refers to its interfaces by name, first the one clients call, then, with the last
  // field true, the one it raises events on. The names are plain strings that nothing here checks,
  // so a renamed interface must be changed in its class entry too. The about class has no events
  // interface.
  lib.types = {
      {"_Vellora",
       TypeKind::DualInterface,
       kInterfaceFlags,
       ids::kVelloraInterface,
       velloraMembers(),
       {}},
      {"Vellora",
       TypeKind::Class,
       kFlagControl | kFlagCanCreate,
       ids::kVelloraClass,
       {},
       {{"_Vellora", true, false}, {"__Vellora", true, true}}},
      {"_HTMLTextBox",
       TypeKind::DualInterface,
       kInterfaceFlags,
       ids::kHTMLTextBoxInterface,
       htmlTextBoxMembers(),
       {}},
      {"HTMLTextBox",
       TypeKind::Class,
       kFlagControl | kFlagCanCreate,
       ids::kHTMLTextBoxClass,
       {},
       {{"_HTMLTextBox", true, false}, {"__HTMLTextBox", true, true}}},
      {"_about", TypeKind::DualInterface, kInterfaceFlags, ids::kAboutInterface, {}, {}},
      {"about", TypeKind::Class, kFlagCanCreate, ids::kAboutClass, {}, {{"_about", true, false}}},
      {"__Vellora",
       TypeKind::DispatchInterface,
       kEventFlags,
       ids::kVelloraEvents,
       velloraEvents(),
       {}},
      {"__HTMLTextBox",
       TypeKind::DispatchInterface,
       kEventFlags,
       ids::kHTMLTextBoxEvents,
       htmlTextBoxEvents(),
       {}},
  };
  return lib;
}

}  // namespace

// Exact, case-sensitive search. The pointer refers into types and is valid only while that vector
// is unchanged; an unknown name gives nullptr.
const TypeDescription* TypeLibrary::find(const std::string& typeName) const {
  for (const auto& type : types)
    if (type.name == typeName) return &type;
  return nullptr;
}

const TypeLibrary& corvaneTypeLibrary() {
  // Built on first use, and C++ guarantees that concurrent first calls wait for one
  // initialisation. The reference stays valid until the program's statics are destroyed.
  static const TypeLibrary library = build();
  return library;
}

}  // namespace corvane::library
