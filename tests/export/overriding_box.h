/*
 * Lets a test steer what an export reads from a box and see what it tries to write. Attribute
 * getters fetch the inner box's answer and pass it through one helper, which lets a hook replace
 * it according to the current selection start. Content, format, font and position setters first
 * log their own name and then act on the inner box. The selection start handed to the hooks is the
 * inner box's, so a caller has to move the selection before it reads.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/rich_text_box.h"
#include "support/forwarding_box.h"

namespace corvane::testing {

// A box that forwards to a real one, except that a test can replace what a read returns at a
// given selection start (to make the box answer "no single value" or report several characters
// for one position), and that it records every call that would change the box other than the
// selection writes.
class OverridingBox : public test::ForwardingBox {
 public:
  using ReadOverride =
      std::function<std::optional<Variant>(std::string_view attribute, int32_t selStart)>;
  using TextOverride = std::function<std::optional<std::string>(int32_t selStart)>;

  using ForwardingBox::ForwardingBox;

  // The attribute is the getter's name, such as "SelBold". An unset hook or a returned nullopt
  // keeps the real answer, whereas Variant::null() is an answer of its own and reaches the caller.
  ReadOverride readOverride;
  // Serves SelText alone, which does not go through readOverride. The text may have any length,
  // whatever the real selection holds.
  TextOverride textOverride;
  // Names of the calls that changed something besides the selection.
  std::vector<std::string> changes;
  // Kept apart from the changes because reading the whole text alters nothing; a test can still
  // demand that it never happens.
  int wholeTextReads = 0;

  std::string Text() const override {
    // The getter is const in the interface, so counting needs the cast. It is valid as long as the
    // object itself is not declared const.
    ++const_cast<OverridingBox*>(this)->wholeTextReads;
    return inner().Text();
  }
  // The comma operator runs its left side first, so the name is logged even when the inner call
  // then throws. The other setters rely on the same order.
  void setText(std::string_view text) override { change("setText"), inner().setText(text); }

  std::string SelText() const override {
    if (textOverride)
      if (auto text = textOverride(inner().SelStart())) return *text;
    return inner().SelText();
  }
  void setSelText(std::string_view text) override {
    change("setSelText"), inner().setSelText(text);
  }

  // The argument is evaluated before read() runs, so the inner getter is called even when the hook
  // replaces its answer.
  Variant SelBold() const override { return read("SelBold", inner().SelBold()); }
  void setSelBold(const Variant& v) override { change("setSelBold"), inner().setSelBold(v); }
  Variant SelItalic() const override { return read("SelItalic", inner().SelItalic()); }
  void setSelItalic(const Variant& v) override { change("setSelItalic"), inner().setSelItalic(v); }
  Variant SelUnderline() const override { return read("SelUnderline", inner().SelUnderline()); }
  void setSelUnderline(const Variant& v) override {
    change("setSelUnderline"), inner().setSelUnderline(v);
  }
  Variant SelStrikeThru() const override { return read("SelStrikeThru", inner().SelStrikeThru()); }
  void setSelStrikeThru(const Variant& v) override {
    change("setSelStrikeThru"), inner().setSelStrikeThru(v);
  }
  Variant SelFontName() const override { return read("SelFontName", inner().SelFontName()); }
  void setSelFontName(const Variant& v) override {
    change("setSelFontName"), inner().setSelFontName(v);
  }
  Variant SelFontSize() const override { return read("SelFontSize", inner().SelFontSize()); }
  void setSelFontSize(const Variant& v) override {
    change("setSelFontSize"), inner().setSelFontSize(v);
  }
  Variant SelColor() const override { return read("SelColor", inner().SelColor()); }
  void setSelColor(const Variant& v) override { change("setSelColor"), inner().setSelColor(v); }
  Variant SelProtected() const override { return read("SelProtected", inner().SelProtected()); }
  void setSelProtected(const Variant& v) override {
    change("setSelProtected"), inner().setSelProtected(v);
  }
  Variant SelAlignment() const override { return read("SelAlignment", inner().SelAlignment()); }
  void setSelAlignment(const Variant& v) override {
    change("setSelAlignment"), inner().setSelAlignment(v);
  }
  Variant SelBullet() const override { return read("SelBullet", inner().SelBullet()); }
  void setSelBullet(const Variant& v) override { change("setSelBullet"), inner().setSelBullet(v); }

  void LoadFile(const std::string& path) override { change("LoadFile"), inner().LoadFile(path); }

  // Font and position count as changes too, so a test that expects an empty list also covers calls
  // that leave the text alone.
  void setFont(const BoxFont& font) override { change("setFont"), inner().setFont(font); }
  void Move(float left, float top, float width, float height) override {
    change("Move"), inner().Move(left, top, width, height);
  }

 private:
  Variant read(std::string_view attribute, Variant actual) const {
    if (readOverride)
      if (auto value = readOverride(attribute, inner().SelStart())) return *value;
    return actual;
  }
  void change(const char* what) { changes.emplace_back(what); }
};

}  // namespace corvane::testing
