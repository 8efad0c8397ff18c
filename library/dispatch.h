#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/variant.h"
#include "host/event_source.h"
#include "library/component_abi.h"
#include "library/type_library.h"

namespace corvane {
class Vellora;
class HTMLTextBox;
}  // namespace corvane

namespace corvane::library {

// What went wrong in a failed invoke (see CorvaneExceptionInfo): the runtime error number, the
// result code a script sees for it, the programmatic name of the class and the message.
struct ExceptionInfo {
  int32_t number = 0;
  int32_t scode = 0;
  std::string source;
  std::string description;  // the whole message, e.g. "Invalid property value: font size 0.5"
  std::string detail;       // what failed, without the standard text of the number
};

// Late-bound access to one control, by member name or id, as a scripting host uses it: the
// members are those of the class's interface in the type library, with its member ids,
// parameter kinds, optional flags and default values.
//
// invoke() takes the arguments in the order of the member's parameters. An omitted optional
// argument (a null pointer, a Missing value, or left off the end) takes its default, or stays
// Missing when it has none. A typed parameter (Boolean, Integer, Long, String) gets its argument
// converted by the automation rules; a Variant parameter gets the caller's value itself, by
// reference. A property is read with kGet and written with kPut (any value for a Variant
// property) or kPutRef (an object reference only, on Variant properties).
//
// Failures are results, never exceptions: a runtime error raised by the control, or by the
// conversion of an argument, gives CORVANE_DISP_E_EXCEPTION with its number in the
// ExceptionInfo; an unknown member, a kind of access the member does not have, too many
// arguments or a missing required one give the standard dispatch results.
class Dispatch {
 public:
  enum Flags : uint16_t {
    kMethod = CORVANE_DISPATCH_METHOD,
    kGet = CORVANE_DISPATCH_PROPERTYGET,
    kPut = CORVANE_DISPATCH_PROPERTYPUT,
    kPutRef = CORVANE_DISPATCH_PROPERTYPUTREF,
  };

  virtual ~Dispatch();
  Dispatch(const Dispatch&) = delete;
  Dispatch& operator=(const Dispatch&) = delete;

  // The class's interface (`_Vellora`, `_HTMLTextBox`, `_about`) and its events interface
  // (nullptr for the about page).
  const TypeDescription& interfaceType() const { return interface_; }
  const TypeDescription* eventsType() const { return events_; }
  // The programmatic name errors name as their source, e.g. "Corvane.Vellora".
  const std::string& source() const { return source_; }

  // The member id of a property or method, compared without regard to case.
  std::optional<int32_t> memberId(std::string_view name) const;
  // The member's name as the interface spells it, empty for an unknown id.
  std::string memberName(int32_t memberId) const;
  // The member id of an event (its number), compared without regard to case.
  std::optional<int32_t> eventId(std::string_view name) const;

  // Calls a member; see the class comment. `result` and `info` may be null.
  int32_t invoke(int32_t memberId, uint16_t flags, std::span<Variant* const> args,
                 Variant* result = nullptr, ExceptionInfo* info = nullptr);

  // Conveniences for C++ callers: the same calls by name, failures thrown as corvane::Error
  // with the runtime error number of the ExceptionInfo.
  Variant call(std::string_view name, std::span<Variant* const> args);
  Variant call(std::string_view name, std::initializer_list<Variant> args = {});
  Variant get(std::string_view name);
  void put(std::string_view name, const Variant& value);
  void putRef(std::string_view name, const Variant& value);

  // Hears every event of the control by member id (EventSource::connectGeneric); no effect for
  // the about page, which has no events.
  virtual void connectEvents(GenericEventHandler handler) = 0;

 protected:
  Dispatch(const TypeDescription& interfaceType, const TypeDescription* eventsType,
           std::string source, std::string decimalSeparator);
  // Runs one member on the control with prepared arguments: one per parameter, defaults filled
  // in and typed ones converted. A property put gets the new value as its one argument.
  virtual Variant run(const Member& member, std::span<Variant* const> args) = 0;

 private:
  const Member* findMember(int32_t memberId, MemberKind kind) const;
  bool hasMember(int32_t memberId) const;
  int32_t invokeMember(const Member& member, std::span<Variant* const> args, Variant* result,
                       ExceptionInfo* info);
  Variant callById(std::string_view name, uint16_t flags, std::span<Variant* const> args);

  const TypeDescription& interface_;
  const TypeDescription* events_;
  std::string source_;
  std::string decimalSeparator_;
};

// A dispatch of a living control; the control must outlive it. Text conversions use the host's
// decimal separator (given for the source box, which does not expose its host).
std::unique_ptr<Dispatch> makeDispatch(Vellora& control);
std::unique_ptr<Dispatch> makeDispatch(HTMLTextBox& control, std::string decimalSeparator = ".");
// The about page's: `_about` has no members, so every call is an unknown member.
std::unique_ptr<Dispatch> makeAboutDispatch();

// The member id of a property or method of an interface, compared without regard to case.
std::optional<int32_t> memberIdOf(const TypeDescription& interfaceType, std::string_view name);

// The result a runtime error number becomes in an ExceptionInfo, 0x800A0000 | number.
int32_t runtimeErrorScode(int number);

// Converts a value to a parameter's or property's automation type (a Variant stays as it is);
// corvane::Error 13, 6 or 94 when it does not convert.
Variant coerceTo(const Variant& value, AutoType type, std::string_view decimalSeparator = ".");

}  // namespace corvane::library
