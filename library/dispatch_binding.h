#pragma once

// How a control's members are bound to its interface description: one function per accessor
// and method, matched to the interface's members by name and kind when the dispatch is made.

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/variant.h"
#include "library/dispatch.h"

namespace corvane::library::binding {

// Runs a member with prepared arguments (see Dispatch::run).
template <class Control>
using MemberFunction = Variant (*)(Control&, std::span<Variant* const>);

template <class Control>
struct Binding {
  std::string_view name;
  MemberKind kind;
  MemberFunction<Control> function;
};

// Stores a property's new value, already converted to the property's type.
inline void assign(Variant& field, const Variant& value) {
  field = value;
}
inline void assign(int16_t& field, const Variant& value) {
  field = value.type() == VarType::Boolean ? value.toBooleanValue() : value.toInteger();
}
inline void assign(int32_t& field, const Variant& value) {
  field = value.toLong();
}
inline void assign(std::string& field, const Variant& value) {
  field = value.toText();
}

template <class Control, auto Field>
Variant getField(Control& control, std::span<Variant* const>) {
  return Variant(control.*Field);
}

template <class Control, auto Field>
Variant putField(Control& control, std::span<Variant* const> args) {
  assign(control.*Field, *args[0]);
  return {};
}

// The accessors of one public variable: get and put, and putref for a Variant.
template <class Control, auto Field>
void addVariable(std::vector<Binding<Control>>& bindings, std::string_view name) {
  bindings.push_back({name, MemberKind::PropertyGet, &getField<Control, Field>});
  bindings.push_back({name, MemberKind::PropertyPut, &putField<Control, Field>});
  using FieldType = std::remove_cvref_t<decltype(std::declval<Control&>().*Field)>;
  if constexpr (std::is_same_v<FieldType, Variant>)
    bindings.push_back({name, MemberKind::PropertyPutRef, &putField<Control, Field>});
}

// A dispatch over a control and its bindings. Every member of the interface must have its
// binding: a missing one is a fault of this library, reported when the dispatch is made.
template <class Control>
class BoundDispatch : public Dispatch {
 public:
  BoundDispatch(Control& control, const TypeDescription& interfaceType,
                const TypeDescription* eventsType, std::string source, std::string decimalSeparator,
                const std::vector<Binding<Control>>& bindings)
      : Dispatch(interfaceType, eventsType, std::move(source), std::move(decimalSeparator)),
        control_(control) {
    for (const Member& member : interfaceType.members) functions_.push_back(find(bindings, member));
  }

  void connectEvents(GenericEventHandler handler) override {
    control_.connectGeneric(std::move(handler));
  }

 protected:
  Variant run(const Member& member, std::span<Variant* const> args) override {
    const auto index = size_t(&member - interfaceType().members.data());
    return functions_.at(index)(control_, args);
  }

 private:
  static MemberFunction<Control> find(const std::vector<Binding<Control>>& bindings,
                                      const Member& member) {
    for (const auto& b : bindings)
      if (b.name == member.name && b.kind == member.kind) return b.function;
    throw std::logic_error("no binding for member " + member.name);
  }

  Control& control_;
  std::vector<MemberFunction<Control>> functions_;
};

}  // namespace corvane::library::binding
