// The members of Vellora, bound to its interface `_Vellora`.
#include "editor/vellora.h"
#include "library/dispatch.h"
#include "library/dispatch_binding.h"

namespace corvane::library {
namespace {

using Args = std::span<Variant* const>;
using binding::Binding;

// Entries may stand in any order: BoundDispatch does the pairing once, filling a function list
// parallel to the interface's members, and run then goes by position alone. If two entries had the
// same name and kind, the first would win.
std::vector<Binding<Vellora>> velloraBindings() {
  std::vector<Binding<Vellora>> b;
  // The field's C++ type decides how many accessors this adds: a Variant gets get, put and putref,
  // other types only the first two. Changing a field's type can therefore leave a putref member of
  // the interface without its binding.
  binding::addVariable<Vellora, &Vellora::State>(b, "State");
  binding::addVariable<Vellora, &Vellora::CancelC>(b, "CancelC");
  binding::addVariable<Vellora, &Vellora::about>(b, "about");
  const auto method = [&b](std::string_view name, binding::MemberFunction<Vellora> function) {
    b.push_back({name, MemberKind::Method, function});
  };
  method("SetPlainText", [](Vellora& c, Args a) { return c.SetPlainText(*a[0]), Variant(); });
  method("GetPlainText", [](Vellora& c, Args) { return c.GetPlainText(); });
  method("SetFont", [](Vellora& c, Args a) { return c.SetFont(*a[0]), Variant(); });
  method("GetFont", [](Vellora& c, Args) { return c.GetFont(); });
  method("SelectText", [](Vellora& c, Args a) { return c.SelectText(*a[0], *a[1]), Variant(); });
  // Indexes 0 to 10 rely on the interface declaring eleven parameters: args holds one pointer per
  // parameter, and indexing a span is not bounds-checked.
  method("TranslateInterface", [](Vellora& c, Args a) {
    c.TranslateInterface(*a[0], *a[1], *a[2], *a[3], *a[4], *a[5], *a[6], *a[7], *a[8], *a[9],
                         *a[10]);
    return Variant();
  });
  method("AboutBox", [](Vellora& c, Args a) { return c.AboutBox(*a[0]), Variant(); });
  // The call's own result is passed on here, where calls made only for their effect give an empty
  // Variant.
  method("FindText", [](Vellora& c, Args a) { return c.FindText(*a[0], *a[1], *a[2]); });
  method("SortFonts", [](Vellora& c, Args) { return c.SortFonts(), Variant(); });
  method("SetBackColor", [](Vellora& c, Args a) { return c.SetBackColor(*a[0]), Variant(); });
  method("CancelConversion", [](Vellora& c, Args) { return c.CancelConversion(), Variant(); });
  method("C", [](Vellora& c, Args) { return c.C(), Variant(); });
  method("GetHTMLCode",
         [](Vellora& c, Args a) { return c.GetHTMLCode(*a[0], *a[1], *a[2], *a[3], *a[4]); });
  method("GAC", [](Vellora& c, Args a) { return c.GAC(*a[0]); });
  method("SaveState", [](Vellora& c, Args) { return c.SaveState(), Variant(); });
  method("OpenState", [](Vellora& c, Args) { return c.OpenState(), Variant(); });
  method("OpenRTF", [](Vellora& c, Args a) { return c.OpenRTF(*a[0]), Variant(); });
  method("SaveRTF", [](Vellora& c, Args a) { return c.SaveRTF(*a[0]), Variant(); });
  method("SaveSelectedRTF", [](Vellora& c, Args a) { return c.SaveSelectedRTF(*a[0]), Variant(); });
  method("PrintSelected", [](Vellora& c, Args a) { return c.PrintSelected(*a[0]), Variant(); });
  method("LockSelectedText",
         [](Vellora& c, Args a) { return c.LockSelectedText(*a[0]), Variant(); });
  method("HideToolbar", [](Vellora& c, Args) { return c.HideToolbar(), Variant(); });
  method("ShowToolbar", [](Vellora& c, Args) { return c.ShowToolbar(), Variant(); });
  method("SetHTMLCode",
         [](Vellora& c, Args a) { return c.SetHTMLCode(a[0]->stringValue()), Variant(); });
  // The argument is read as a string, and the result is wrapped in a Variant to fit
  // MemberFunction's return type.
  method("HexToDecimal",
         [](Vellora& c, Args a) { return Variant(c.HexToDecimal(a[0]->stringValue())); });
  return b;
}

}  // namespace

std::unique_ptr<Dispatch> makeDispatch(Vellora& control) {
  static const std::vector<Binding<Vellora>> bindings = velloraBindings();
  const TypeLibrary& library = corvaneTypeLibrary();
  // The decimal separator is fetched from the control's host at this point, once per dispatch, so
  // the host has to be reachable when the dispatch is made.
  return std::make_unique<binding::BoundDispatch<Vellora>>(
      control, *library.find("_Vellora"), library.find("__Vellora"), "Corvane.Vellora",
      control.host().decimalSeparator(), bindings);
}

}  // namespace corvane::library
