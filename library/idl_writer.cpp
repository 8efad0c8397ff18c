/*
 * Turns the in-memory type library description into IDL text. writeIdl writes the library header,
 * the imports and forward declarations, then walks the types in their stored order and hands each
 * to the writer for its kind. Those writers share small helpers that spell types, ids, flags,
 * defaults and parameters, and they append to one output stream, so the order of calls is the
 * order of the text. The dialect is passed down to the places where the two compilers differ.
 * Nothing is stored between calls.
 */
#include "library/idl_writer.h"

#include <cstdio>
#include <sstream>

#include "core/variant.h"

namespace corvane::library {
namespace {

// The switch has no default, so a compiler can warn when an AutoType is added and not handled. The
// return after it covers a value outside the enumeration.
const char* typeName(AutoType type) {
  switch (type) {
    case AutoType::Void:
      return "void";
    case AutoType::Variant:
      return "VARIANT";
    case AutoType::Boolean:
      return "VARIANT_BOOL";
    case AutoType::Integer:
      return "short";
    case AutoType::Long:
      return "long";
    case AutoType::String:
      return "BSTR";
  }
  return "VARIANT";
}

// The cast to unsigned prints a negative id as its two's complement bit pattern: -552 becomes
// 0xfffffdd8. The text is ten characters plus the terminator, which fits the buffer.
std::string hexId(int32_t id) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%08x", static_cast<uint32_t>(id));
  return buffer;
}

// Backslashes and double quotes get a backslash in front, so a\b comes out as "a\\b" and cannot
// end the IDL string early. Other characters are copied unchanged.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string defaultValueText(const DefaultValue& value) {
  return value.kind == DefaultValue::Kind::Text ? quoted(value.text) : numberToText(value.number);
}

std::string parameterText(const Parameter& p, IdlDialect dialect) {
  std::string attributes = p.byRef ? "in, out" : "in";
  if (p.optional) attributes += ", optional";
  if (p.defaultValue) {
    const std::string value = "defaultvalue(" + defaultValueText(*p.defaultValue) + ")";
    // Only text defaults are affected; a numeric default stays a real attribute in both dialects,
    // whatever the parameter's type.
    const bool textOnNonString =
        p.defaultValue->kind == DefaultValue::Kind::Text && (p.byRef || p.type != AutoType::String);
    attributes +=
        dialect == IdlDialect::Widl && textOnNonString ? " /* " + value + " */" : ", " + value;
  }
  return "[" + attributes + "] " + typeName(p.type) + (p.byRef ? "* " : " ") + p.name;
}

// Each piece starts with its own comma, so the result can only follow an attribute already
// written, and an empty result leaves the list valid.
std::string flagAttributes(uint32_t flags) {
  std::string out;
  if (flags & kFlagHidden) out += ", hidden";
  if (flags & kFlagDual) out += ", dual";
  if (flags & kFlagNonExtensible) out += ", nonextensible";
  if (flags & kFlagAutomation) out += ", oleautomation";
  if (flags & kFlagControl) out += ", control";
  return out;
}

// One accessor or method of a dual interface: every member returns HRESULT, a result goes
// into a last [out, retval] parameter.
void writeDualMember(std::ostream& out, const Member& m, IdlDialect dialect) {
  std::string attributes = "id(" + hexId(m.memberId) + ")";
  std::vector<std::string> params;
  switch (m.kind) {
    case MemberKind::PropertyGet:
      attributes += ", propget";
      break;
    case MemberKind::PropertyPut:
      attributes += ", propput";
      break;
    case MemberKind::PropertyPutRef:
      attributes += ", propputref";
      break;
    case MemberKind::Method:
      break;
  }
  // Properties ignore the parameter's byRef, optional and default settings; methods go through
  // parameterText, which honours them.
  const bool isProperty = m.kind != MemberKind::Method;
  for (const auto& p : m.parameters) {
    // A property's new value is passed by value.
    params.push_back(isProperty ? std::string("[in] ") + typeName(p.type) + " " + p.name
                                : parameterText(p, dialect));
  }
  // This has to come after the loop, because IDL wants the retval parameter last. A property's
  // result takes the property's name and a method's is called Result, so a Long getter named Size
  // ends in [out, retval] long* Size.
  if (m.result != AutoType::Void)
    params.push_back(std::string("[out, retval] ") + typeName(m.result) + "* " +
                     (isProperty ? m.name : "Result"));
  out << "        [" << attributes << "]\n        HRESULT " << m.name << "(";
  for (size_t i = 0; i < params.size(); ++i) out << (i ? ", " : "") << params[i];
  out << ");\n";
}

void writeDualInterface(std::ostream& out, const TypeDescription& type, IdlDialect dialect) {
  out << "    [\n      odl,\n      uuid(" << type.uuid << "),\n      version(1.0)"
      << flagAttributes(type.flags) << "\n    ]\n";
  out << "    interface " << type.name << " : IDispatch {\n";
  for (const auto& m : type.members) writeDualMember(out, m, dialect);
  out << "    };\n\n";
}

void writeDispatchInterface(std::ostream& out, const TypeDescription& type, IdlDialect dialect) {
  // Events interfaces carry no version of their own. widl refuses "nonextensible" on a
  // dispatch interface (whose member set is fixed by its definition anyway), so its dialect
  // leaves the flag out.
  const uint32_t flags =
      dialect == IdlDialect::Widl ? type.flags & ~uint32_t(kFlagNonExtensible) : type.flags;
  out << "    [\n      uuid(" << type.uuid << ")" << flagAttributes(flags) << "\n    ]\n";
  out << "    dispinterface " << type.name << " {\n        properties:\n        methods:\n";
  for (const auto& m : type.members) {
    // Methods are written as void here, so a result type in the member's description does not
    // reach the text.
    out << "            [id(" << hexId(m.memberId) << ")]\n            void " << m.name << "(";
    for (size_t i = 0; i < m.parameters.size(); ++i)
      out << (i ? ", " : "") << parameterText(m.parameters[i], dialect);
    out << ");\n";
  }
  out << "    };\n\n";
}

void writeClass(std::ostream& out, const TypeLibrary& lib, const TypeDescription& type) {
  // Of the class's flags only the control flag is written; the others are masked out before
  // flagAttributes sees them.
  out << "    [\n      uuid(" << type.uuid << "),\n      version(1.0)"
      << flagAttributes(type.flags & kFlagControl) << "\n    ]\n";
  out << "    coclass " << type.name << " {\n";
  for (const auto& impl : type.implemented) {
    std::string attributes;
    if (impl.isDefault) attributes = "default";
    if (impl.isSource) attributes += attributes.empty() ? "source" : ", source";
    // The keyword depends on how the named type is described in this library. A name that is not
    // found is written as a plain interface.
    const auto* target = lib.find(impl.interfaceName);
    const bool dispatch = target && target->kind == TypeKind::DispatchInterface;
    out << "        " << (attributes.empty() ? "" : "[" + attributes + "] ")
        << (dispatch ? "dispinterface " : "interface ") << impl.interfaceName << ";\n";
  }
  out << "    };\n\n";
}

}  // namespace

// The result is complete text even for a library without types: the header and an empty library
// block.
std::string writeIdl(const TypeLibrary& lib, IdlDialect dialect) {
  std::ostringstream out;
  out << "// Type library of " << lib.name << ", written by `corvane typelib`.\n\n";
  // The automation base interfaces, for compilers that read them from IDL rather than from the
  // imported library.
  out << "import \"oaidl.idl\";\n\n";
  out << "[\n  uuid(" << lib.uuid << "),\n  version(" << lib.majorVersion << "." << lib.minorVersion
      << "),\n  helpstring(" << quoted(lib.helpString) << "),\n  lcid(" << lib.locale << ")"
      << (lib.controlLibrary ? ",\n  control" : "") << "\n]\n";
  out << "library " << lib.name << "\n{\n";
  for (const auto& imported : lib.importedLibraries)
    out << "    importlib(" << quoted(imported) << ");\n";
  out << "\n";
  // Classes name their events interfaces before those are defined.
  for (const auto& type : lib.types)
    if (type.kind == TypeKind::DispatchInterface) out << "    dispinterface " << type.name << ";\n";
  out << "\n";
  for (const auto& type : lib.types) {
    switch (type.kind) {
      case TypeKind::DualInterface:
        writeDualInterface(out, type, dialect);
        break;
      case TypeKind::Class:
        writeClass(out, lib, type);
        break;
      case TypeKind::DispatchInterface:
        writeDispatchInterface(out, type, dialect);
        break;
    }
  }
  out << "};\n";
  return out.str();
}

}  // namespace corvane::library
