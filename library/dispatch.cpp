/*
 * Turns late-bound calls, by name or by member id, into checked and converted calls on a described
 * interface. The by-name calls look up the id and go through invoke, which picks the entry
 * matching the call flags; invokeMember then prepares the arguments, hands them to run and
 * converts the result. Two error styles meet here: invoke reports by result code and
 * ExceptionInfo, while callById turns a failed result back into a thrown Error for C++ callers.
 * The type descriptions drive every lookup, so an entry's id, kind, parameters and result type
 * decide what a call may do.
 */
#include "library/dispatch.h"

#include <cmath>
#include <new>
#include <stdexcept>

#include "core/error.h"

namespace corvane::library {
namespace {

// The runtime error a script sees for an internal failure of an automation call.
constexpr int kAutomationError = 440;

// Folds only the ASCII letters A to Z, independent of locale; other bytes, such as those of
// accented UTF-8 letters, must match exactly.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

const char* kindName(MemberKind kind) {
  switch (kind) {
    case MemberKind::Method:
      return "method";
    case MemberKind::PropertyGet:
      return "property get";
    case MemberKind::PropertyPut:
      return "property put";
    case MemberKind::PropertyPutRef:
      return "property putref";
  }
  return "member";
}

// The value an omitted optional parameter takes. A numeric default of a Variant parameter is an
// Integer when it fits, as a literal in the declaration would be.
Variant defaultVariant(const DefaultValue& value, AutoType type) {
  // No separator is passed here, so a text default is converted with coerceTo's default one and
  // not the object's own.
  if (value.kind == DefaultValue::Kind::Text) return coerceTo(Variant(value.text), type);
  const double n = value.number;
  if (type == AutoType::Variant) {
    // For a Variant parameter, 5 becomes a 16-bit value, 40000 a 32-bit one, and 0.5 or 3000000000
    // stays a double. The range tests come before the casts because converting an out-of-range
    // double to an integer is undefined.
    if (n == std::trunc(n) && n >= -32768 && n <= 32767) return Variant(int16_t(n));
    if (n == std::trunc(n) && n >= -2147483648.0 && n <= 2147483647.0) return Variant(int32_t(n));
    return Variant(n);
  }
  return coerceTo(Variant(n), type);
}

// Passes result straight through so that callers can fill info and return in one statement. A
// temporary Error supplies the description for the number and detail; a null info skips all of
// that.
int32_t fail(ExceptionInfo* info, int32_t result, int number, const std::string& source,
             const std::string& detail) {
  if (info) {
    const Error error(number, detail);
    info->number = number;
    info->scode = runtimeErrorScode(number);
    info->source = source;
    info->description = error.what();
    info->detail = detail;
  }
  return result;
}

}  // namespace

int32_t runtimeErrorScode(int number) {
  return CORVANE_RUNTIME_ERROR_SCODE(number);
}

// Void and Variant pass the value through unchanged; the other types go through the Variant's own
// conversions. The separator matters only for text.
Variant coerceTo(const Variant& value, AutoType type, std::string_view decimalSeparator) {
  switch (type) {
    case AutoType::Void:
    case AutoType::Variant:
      return value;
    case AutoType::Boolean:
      return Variant::booleanValue(value.toBooleanValue());
    case AutoType::Integer:
      return Variant(value.toInteger());
    case AutoType::Long:
      return Variant(value.toLong());
    case AutoType::String:
      return Variant(value.toText(decimalSeparator));
  }
  return value;
}

Dispatch::Dispatch(const TypeDescription& interfaceType, const TypeDescription* eventsType,
                   std::string source, std::string decimalSeparator)
    : interface_(interfaceType),
      events_(eventsType),
      source_(std::move(source)),
      decimalSeparator_(std::move(decimalSeparator)) {}

Dispatch::~Dispatch() = default;

// The first entry with the name wins. That is enough for a property listed once per kind, provided
// its entries share one id, since findMember later separates them by kind.
std::optional<int32_t> memberIdOf(const TypeDescription& interfaceType, std::string_view name) {
  for (const auto& member : interfaceType.members)
    if (equalsIgnoreCase(member.name, name)) return member.memberId;
  return std::nullopt;
}

std::optional<int32_t> Dispatch::memberId(std::string_view name) const {
  return memberIdOf(interface_, name);
}

// An empty result means the id is unknown, and hasMember relies on this, so a described member
// needs a non-empty name.
std::string Dispatch::memberName(int32_t memberId) const {
  for (const auto& member : interface_.members)
    if (member.memberId == memberId) return member.name;
  return {};
}

std::optional<int32_t> Dispatch::eventId(std::string_view name) const {
  if (!events_) return std::nullopt;
  for (const auto& member : events_->members)
    if (equalsIgnoreCase(member.name, name)) return member.memberId;
  return std::nullopt;
}

// The pointer refers into the interface's member list, so it holds only while that list is
// unchanged.
const Member* Dispatch::findMember(int32_t memberId, MemberKind kind) const {
  for (const auto& member : interface_.members)
    if (member.memberId == memberId && member.kind == kind) return &member;
  return nullptr;
}

bool Dispatch::hasMember(int32_t memberId) const {
  return !memberName(memberId).empty();
}

int32_t Dispatch::invoke(int32_t memberId, uint16_t flags, std::span<Variant* const> args,
                         Variant* result, ExceptionInfo* info) {
  // An unknown id is told apart from a known member lacking the requested kind. Both give the same
  // result code and error number, but the detail differs.
  if (!hasMember(memberId))
    return fail(info, CORVANE_DISP_E_MEMBERNOTFOUND, err::kNoSuchMember, source_,
                "no member with id " + std::to_string(memberId));
  const Member* member = nullptr;
  MemberKind wanted = MemberKind::Method;
  // The flags are tried in a fixed order: putref, then put, then call or read. With both put flags
  // set only a putref entry is looked for, with no fallback to a plain put.
  if (flags & kPutRef) {
    wanted = MemberKind::PropertyPutRef;
    member = findMember(memberId, wanted);
  } else if (flags & kPut) {
    wanted = MemberKind::PropertyPut;
    member = findMember(memberId, wanted);
  } else {
    // A method also answers a property read: scripts read results that way.
    if (flags & (kMethod | kGet)) member = findMember(memberId, MemberKind::Method);
    // Reached for a read when no method has the id, so a method takes precedence over a property
    // get.
    if (!member && (flags & kGet)) member = findMember(memberId, MemberKind::PropertyGet);
    // From here wanted serves only the error text; with both call and read flags set, it names the
    // property get.
    if (!member) wanted = flags & kGet ? MemberKind::PropertyGet : MemberKind::Method;
  }
  if (!member)
    return fail(info, CORVANE_DISP_E_MEMBERNOTFOUND, err::kNoSuchMember, source_,
                memberName(memberId) + " has no " + kindName(wanted));
  return invokeMember(*member, args, result, info);
}

int32_t Dispatch::invokeMember(const Member& member, std::span<Variant* const> args,
                               Variant* result, ExceptionInfo* info) {
  const auto& parameters = member.parameters;
  // Only a surplus is refused here. Too few arguments are judged one by one below, since trailing
  // optional ones may be left off.
  if (args.size() > parameters.size())
    return fail(info, CORVANE_DISP_E_BADPARAMCOUNT, err::kWrongArgumentCount, source_,
                member.name + " takes " + std::to_string(parameters.size()) + " arguments, not " +
                    std::to_string(args.size()));
  const bool isProperty = member.kind != MemberKind::Method;
  // Both vectors get their full size at once: prepared holds pointers into owned, which a later
  // reallocation would leave dangling.
  std::vector<Variant> owned(parameters.size());
  std::vector<Variant*> prepared(parameters.size());
  try {
    for (size_t i = 0; i < parameters.size(); ++i) {
      const Parameter& p = parameters[i];
      Variant* given = i < args.size() ? args[i] : nullptr;
      prepared[i] = &owned[i];
      // A null pointer, a Missing value and an argument past the end of args all count as omitted.
      if (!given || given->isMissing()) {
        if (!p.optional)
          return fail(info, CORVANE_DISP_E_PARAMNOTOPTIONAL, err::kArgumentNotOptional, source_,
                      "argument " + p.name + " of " + member.name);
        // Without a declared default the member receives Missing, so it can tell an omitted
        // argument from a supplied one.
        owned[i] = p.defaultValue ? defaultVariant(*p.defaultValue, p.type) : Variant::missing();
      } else if (p.type == AutoType::Variant && (p.byRef || isProperty)) {
        prepared[i] = given;  // by reference: the member works on the caller's value
      } else {
        // The member gets a converted copy, so its changes do not reach the caller, even for a
        // by-reference parameter of a fixed type. An Integer 5 given to a String parameter arrives
        // as "5".
        owned[i] = coerceTo(*given, p.type, decimalSeparator_);
      }
    }
    // Needs the putref entry to describe at least one parameter. The throw is caught below and
    // reported like an error from the member itself.
    if (member.kind == MemberKind::PropertyPutRef && !prepared[0]->isObject())
      throw Error(err::kNotAnObject, member.name + " takes an object reference");
    Variant value = run(member, prepared);
    // Assigned only once run and the conversion have succeeded, so a failed call leaves *result as
    // it was. Changes already made to by-reference arguments are not undone.
    if (result)
      *result = member.result == AutoType::Void ? Variant()
                                                : coerceTo(value, member.result, decimalSeparator_);
    return CORVANE_S_OK;
  } catch (const Error& e) {
    // Keeps the number and detail of the Error, so the caller sees the member's own runtime error
    // and not the general automation one.
    if (info) {
      info->number = e.number();
      info->scode = runtimeErrorScode(e.number());
      info->source = source_;
      info->description = e.what();
      info->detail = e.detail();
    }
    return CORVANE_DISP_E_EXCEPTION;
  } catch (const std::bad_alloc&) {
    // Must stay ahead of the std::exception handler, which would otherwise catch bad_alloc too and
    // report 440.
    return fail(info, CORVANE_DISP_E_EXCEPTION, err::kOutOfMemory, source_, member.name);
  } catch (const std::exception& e) {
    return fail(info, CORVANE_DISP_E_EXCEPTION, kAutomationError, source_,
                member.name + ": " + e.what());
  }
}

Variant Dispatch::callById(std::string_view name, uint16_t flags, std::span<Variant* const> args) {
  const auto id = memberId(name);
  if (!id)
    throw Error(err::kNoSuchMember, source_ + " has no member \"" + std::string(name) + "\"");
  Variant result;
  ExceptionInfo info;
  // Rethrows with the detail, not the description, because Error composes its message from number
  // and detail again. Each negative result of invoke has filled info by then.
  if (invoke(*id, flags, args, &result, &info) < 0) throw Error(info.number, info.detail);
  return result;
}

Variant Dispatch::call(std::string_view name, std::span<Variant* const> args) {
  // With both flags, one call syntax serves methods and readable properties alike.
  return callById(name, kMethod | kGet, args);
}

Variant Dispatch::call(std::string_view name, std::initializer_list<Variant> args) {
  // The elements of an initializer_list are const, so they are copied to give the member writable
  // arguments; what it changes in them is dropped on return. Pointers are taken only after the
  // vector is complete.
  std::vector<Variant> values(args);
  std::vector<Variant*> pointers;
  for (auto& value : values) pointers.push_back(&value);
  return call(name, std::span<Variant* const>(pointers));
}

Variant Dispatch::get(std::string_view name) {
  // A method of this name is run too, without arguments, as invoke lets methods answer reads.
  return callById(name, kGet, {});
}

void Dispatch::put(std::string_view name, const Variant& value) {
  // A Variant property works directly on the argument it is given, so the copy keeps the caller's
  // const value from being changed.
  Variant copy = value;
  Variant* argument = &copy;
  callById(name, kPut, std::span<Variant* const>(&argument, 1));
}

void Dispatch::putRef(std::string_view name, const Variant& value) {
  Variant copy = value;
  Variant* argument = &copy;
  // A value that is not an object reference makes invokeMember fail, which surfaces here as a
  // thrown Error.
  callById(name, kPutRef, std::span<Variant* const>(&argument, 1));
}

}  // namespace corvane::library
