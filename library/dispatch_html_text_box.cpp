// The members of HTMLTextBox, bound to its interface `_HTMLTextBox`, and the memberless
// interface of the about page.
#include "core/error.h"
#include "library/dispatch.h"
#include "library/dispatch_binding.h"
#include "sourcebox/html_text_box.h"

namespace corvane::library {
namespace {

using Args = std::span<Variant* const>;
using binding::Binding;
using Box = HTMLTextBox;

// Names must be spelled exactly as the interface spells them, since BoundDispatch pairs a member
// with its binding by exact name and kind. A member added to `_HTMLTextBox` needs an entry here
// too, or makeDispatch throws std::logic_error; a surplus entry is simply never picked.
std::vector<Binding<Box>> htmlTextBoxBindings() {
  std::vector<Binding<Box>> b;
  binding::addVariable<Box, &Box::TagCount>(b, "TagCount");
  binding::addVariable<Box, &Box::TagColor>(b, "TagColor");
  binding::addVariable<Box, &Box::TextForeColor>(b, "TextForeColor");
  binding::addVariable<Box, &Box::TagBold>(b, "TagBold");
  binding::addVariable<Box, &Box::TagItalic>(b, "TagItalic");
  binding::addVariable<Box, &Box::TagUnderline>(b, "TagUnderline");
  binding::addVariable<Box, &Box::TagFont>(b, "TagFont");
  binding::addVariable<Box, &Box::TagFontSize>(b, "TagFontSize");
  binding::addVariable<Box, &Box::TextBold>(b, "TextBold");
  binding::addVariable<Box, &Box::TextItalic>(b, "TextItalic");
  binding::addVariable<Box, &Box::TextUnderline>(b, "TextUnderline");
  binding::addVariable<Box, &Box::TextFont>(b, "TextFont");
  binding::addVariable<Box, &Box::TextFontSize>(b, "TextFontSize");
  binding::addVariable<Box, &Box::about>(b, "about");
  // The lambdas passed in capture nothing, which is what lets them convert to plain MemberFunction
  // pointers.
  const auto method = [&b](std::string_view name, binding::MemberFunction<Box> function) {
    b.push_back({name, MemberKind::Method, function});
  };
  method("GetSelStart", [](Box& c, Args) { return c.GetSelStart(); });
  method("GetSelEnd", [](Box& c, Args) { return c.GetSelEnd(); });
  // The comma operator makes the call first and then yields an empty Variant, because a
  // MemberFunction has to return one.
  method("SetTagColor", [](Box& c, Args a) { return c.SetTagColor(*a[0]), Variant(); });
  method("SetForeColor", [](Box& c, Args a) { return c.SetForeColor(*a[0]), Variant(); });
  // The flags at 0, 3, 4 and 5 are turned into Booleans here, while arguments 1 and 2 are handed
  // on as Variants.
  method("SetFont", [](Box& c, Args a) {
    c.SetFont(a[0]->toBooleanValue(), *a[1], *a[2], a[3]->toBooleanValue(), a[4]->toBooleanValue(),
              a[5]->toBooleanValue());
    return Variant();
  });
  method("SetHTMLCode",
         [](Box& c, Args a) { return c.SetHTMLCode(a[0]->stringValue()), Variant(); });
  method("GetHTMLCode", [](Box& c, Args) { return Variant(c.GetHTMLCode()); });
  method("SelectText", [](Box& c, Args a) { return c.SelectText(*a[0], *a[1]), Variant(); });
  method("PaintCode", [](Box& c, Args) { return c.PaintCode(), Variant(); });
  return b;
}

// `_about` declares no members, so nothing is ever run.
class AboutDispatch : public Dispatch {
 public:
  // The description is dereferenced at once, so the type library has to contain `_about`.
  AboutDispatch() : Dispatch(*corvaneTypeLibrary().find("_about"), nullptr, "Corvane.about", ".") {}
  void connectEvents(GenericEventHandler) override {}

 protected:
  // Dispatch declares run pure virtual, so it needs a body; a call that reached it would end in an
  // error, not in an empty result.
  Variant run(const Member& member, std::span<Variant* const>) override {
    throw Error(err::kNoSuchMember, "about has no member " + member.name);
  }
};

}  // namespace

std::unique_ptr<Dispatch> makeDispatch(HTMLTextBox& control, std::string decimalSeparator) {
  // Built on the first call and shared by later ones. The table holds nothing about a particular
  // box: BoundDispatch copies the function pointers it needs and keeps its own reference to the
  // control.
  static const std::vector<Binding<Box>> bindings = htmlTextBoxBindings();
  const TypeLibrary& library = corvaneTypeLibrary();
  return std::make_unique<binding::BoundDispatch<Box>>(
      control, *library.find("_HTMLTextBox"), library.find("__HTMLTextBox"), "Corvane.HTMLTextBox",
      std::move(decimalSeparator), bindings);
}

std::unique_ptr<Dispatch> makeAboutDispatch() {
  return std::make_unique<AboutDispatch>();
}

}  // namespace corvane::library
