#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane::library {

// Automation types a member's parameters and results use, as the type library names them.
enum class AutoType : uint8_t {
  Void,
  Variant,  // VARIANT
  Boolean,  // VARIANT_BOOL, true is -1
  Integer,  // short
  Long,     // long
  String,   // BSTR
};

// A default value of an optional parameter.
struct DefaultValue {
  enum class Kind : uint8_t { Number, Text } kind = Kind::Number;
  double number = 0;
  std::string text;
  static DefaultValue of(double n) { return {Kind::Number, n, {}}; }
  static DefaultValue of(std::string t) { return {Kind::Text, 0, std::move(t)}; }
};

struct Parameter {
  std::string name;
  AutoType type = AutoType::Variant;
  bool byRef = true;
  bool optional = false;
  std::optional<DefaultValue> defaultValue;
};

enum class MemberKind : uint8_t { Method, PropertyGet, PropertyPut, PropertyPutRef };

struct Member {
  std::string name;
  int32_t memberId = 0;
  MemberKind kind = MemberKind::Method;
  std::vector<Parameter> parameters;
  AutoType result = AutoType::Void;
};

enum class TypeKind : uint8_t { DualInterface, Class, DispatchInterface };

// Type flags of the published type library format.
enum TypeFlag : uint32_t {
  kFlagHidden = 0x10,
  kFlagDual = 0x40,
  kFlagNonExtensible = 0x80,
  kFlagAutomation = 0x100,  // oleautomation
  kFlagControl = 0x20,
  kFlagCanCreate = 0x2,
};

// What a class implements.
struct Implemented {
  std::string interfaceName;
  bool isDefault = false;
  bool isSource = false;
};

struct TypeDescription {
  std::string name;
  TypeKind kind = TypeKind::DualInterface;
  uint32_t flags = 0;
  std::string uuid;                      // upper-case, without braces
  std::vector<Member> members;           // interfaces
  std::vector<Implemented> implemented;  // classes
};

struct TypeLibrary {
  std::string name;
  std::string helpString;
  uint16_t majorVersion = 0;
  uint16_t minorVersion = 0;
  uint32_t locale = 0;
  // The platform the library is described for, as the registration names it ("win32").
  std::string platform;
  bool controlLibrary = false;  // the library flag for libraries of controls
  std::string uuid;
  std::vector<std::string> importedLibraries;  // "stdole2.tlb"
  std::vector<TypeDescription> types;

  const TypeDescription* find(const std::string& typeName) const;
};

// The fixed identifiers, the same in every build.
namespace ids {
inline constexpr const char* kLibrary = "CF3DAF17-FACA-4116-97B7-18BF98CBB486";
inline constexpr const char* kVelloraClass = "AF8AEFF9-5460-4D0F-8F99-1B7C24B9F4FB";
inline constexpr const char* kHTMLTextBoxClass = "AF4F980B-05E7-4C7B-931F-7D60D0C9E047";
inline constexpr const char* kAboutClass = "8BA8C14A-6894-42A8-A5D0-831ABA2149B4";
inline constexpr const char* kVelloraInterface = "9E3BC23B-5D14-4E48-A5AB-6882027C2A63";
inline constexpr const char* kVelloraEvents = "D3906CFF-B387-4282-BE2E-C279961811F3";
inline constexpr const char* kHTMLTextBoxInterface = "867C4786-B767-493C-8D37-F9939A18EB34";
inline constexpr const char* kHTMLTextBoxEvents = "2977F088-C935-4E9B-BA3B-B68FAEF30833";
inline constexpr const char* kAboutInterface = "85640A59-0D84-4F38-846B-E38E7049B7BB";
}  // namespace ids

// The first member id of the properties and methods of the two control interfaces; members are
// numbered from it in their order, a property's accessors sharing one id.
inline constexpr int32_t kFirstMemberId = 0x60030000;

// The description of the Corvane library: eight type descriptions in their published order.
const TypeLibrary& corvaneTypeLibrary();

}  // namespace corvane::library
