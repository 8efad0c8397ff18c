/*
 * Wraps a rich text box and hands each call to it unchanged, and turns a one-call attribute read
 * into a line of text. The wrapper keeps no text, selection or format of its own, so calls through
 * it and calls made directly on the wrapped box act on the same state. Errors raised by the
 * wrapped box pass through to the caller. A derived class overrides the calls it cares about and
 * goes on through inner(); calls that the wrapped box makes on itself do not come back through
 * these overrides.
 */
#pragma once

// A rich text box that forwards every call to another box. It keeps the interface's default
// one-call reads, which make the single reads, so a box's own one-call reads can be held against
// them; a test box derives from it to change or log the calls it is about.

#include <sstream>
#include <string>

#include "core/rich_text_box.h"

namespace corvane::test {

// An override in a derived class must call inner() itself, or the call ends there and the wrapped
// box never sees it.
class ForwardingBox : public RichTextBox {
 public:
  // Keeps a reference and takes no ownership: the wrapped box must outlive this one.
  explicit ForwardingBox(RichTextBox& inner) : inner_(inner) {}

  // The listener is attached to the wrapped box itself, so notifications go straight from there to
  // the listener, and setting one here replaces the one set there.
  void setListener(RichTextBoxListener* l) override { inner_.setListener(l); }
  std::string Text() const override { return inner_.Text(); }
  void setText(std::string_view t) override { inner_.setText(t); }
  int32_t TextLength() const override { return inner_.TextLength(); }
  char32_t CharAt(int32_t p) const override { return inner_.CharAt(p); }
  int32_t SelStart() const override { return inner_.SelStart(); }
  void setSelStart(int32_t s) override { inner_.setSelStart(s); }
  int32_t SelLength() const override { return inner_.SelLength(); }
  void setSelLength(int32_t n) override { inner_.setSelLength(n); }
  std::string SelText() const override { return inner_.SelText(); }
  void setSelText(std::string_view t) override { inner_.setSelText(t); }
  Variant SelBold() const override { return inner_.SelBold(); }
  void setSelBold(const Variant& v) override { inner_.setSelBold(v); }
  Variant SelItalic() const override { return inner_.SelItalic(); }
  void setSelItalic(const Variant& v) override { inner_.setSelItalic(v); }
  Variant SelUnderline() const override { return inner_.SelUnderline(); }
  void setSelUnderline(const Variant& v) override { inner_.setSelUnderline(v); }
  Variant SelStrikeThru() const override { return inner_.SelStrikeThru(); }
  void setSelStrikeThru(const Variant& v) override { inner_.setSelStrikeThru(v); }
  Variant SelFontName() const override { return inner_.SelFontName(); }
  void setSelFontName(const Variant& v) override { inner_.setSelFontName(v); }
  Variant SelFontSize() const override { return inner_.SelFontSize(); }
  void setSelFontSize(const Variant& v) override { inner_.setSelFontSize(v); }
  Variant SelColor() const override { return inner_.SelColor(); }
  void setSelColor(const Variant& v) override { inner_.setSelColor(v); }
  Variant SelProtected() const override { return inner_.SelProtected(); }
  void setSelProtected(const Variant& v) override { inner_.setSelProtected(v); }
  Variant SelAlignment() const override { return inner_.SelAlignment(); }
  void setSelAlignment(const Variant& v) override { inner_.setSelAlignment(v); }
  Variant SelBullet() const override { return inner_.SelBullet(); }
  void setSelBullet(const Variant& v) override { inner_.setSelBullet(v); }
  // The range goes on as Variants, so converting it, and any error from that, is left to the
  // wrapped box.
  int32_t Find(std::string_view t, const Variant& s, const Variant& e) override {
    return inner_.Find(t, s, e);
  }
  void LoadFile(const std::string& path) override { inner_.LoadFile(path); }
  void SaveFile(const std::string& path) override { inner_.SaveFile(path); }
  std::string SelRTF() const override { return inner_.SelRTF(); }
  void SelPrint(int32_t device) override { inner_.SelPrint(device); }
  BoxFont Font() const override { return inner_.Font(); }
  void setFont(const BoxFont& font) override { inner_.setFont(font); }
  void Move(float l, float t, float w, float h) override { inner_.Move(l, t, w, h); }
  Place place() const override { return inner_.place(); }
  void SetFocus() override { inner_.SetFocus(); }

 protected:
  // Gives write access even from a const method, since constness does not reach through the
  // reference.
  RichTextBox& inner() const { return inner_; }

 private:
  RichTextBox& inner_;
};

// A one-call read as text, for failure messages.
inline std::string describe(const SelectionAttributes& a) {
  // Anything that is neither set nor mixed reads as "unset".
  const auto sw = [](SelectionSwitch s) {
    return s == SelectionSwitch::kSet ? "set" : s == SelectionSwitch::kMixed ? "mixed" : "unset";
  };
  // A plain value gets no prefix, so a size reads "size 12"; otherwise the stored value still
  // follows the word "mixed" or "other".
  const auto kind = [](SelectionValue k) {
    return k == SelectionValue::kValue ? "" : k == SelectionValue::kMixed ? "mixed " : "other ";
  };
  std::ostringstream out;
  // The text and the face name stand in quotes, so empty ones and trailing spaces show up in a
  // failure message.
  out << "text \"" << a.text << "\" b " << sw(a.bold) << " i " << sw(a.italic) << " u "
      << sw(a.underline) << " s " << sw(a.strikeThru) << " bullet " << sw(a.bullet) << " face "
      << kind(a.fontNameKind) << '"' << a.fontName << "\" size " << kind(a.fontSizeKind)
      << a.fontSize << " align " << kind(a.alignmentKind) << a.alignment;
  return out.str();
}

}  // namespace corvane::test
