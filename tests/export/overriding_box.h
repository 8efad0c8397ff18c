#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/rich_text_box.h"

namespace corvane::testing {

// A box that forwards to a real one, except that a test can replace what a read returns at a
// given selection start (to make the box answer "no single value" or report several characters
// for one position), and that it records every call that would change the box other than the
// selection writes.
class OverridingBox : public RichTextBox {
 public:
  using ReadOverride =
      std::function<std::optional<Variant>(std::string_view attribute, int32_t selStart)>;
  using TextOverride = std::function<std::optional<std::string>(int32_t selStart)>;

  explicit OverridingBox(RichTextBox& inner) : inner_(inner) {}

  ReadOverride readOverride;
  TextOverride textOverride;
  // Names of the calls that changed something besides the selection.
  std::vector<std::string> changes;
  int wholeTextReads = 0;

  void setListener(RichTextBoxListener* listener) override { inner_.setListener(listener); }
  std::string Text() const override {
    ++const_cast<OverridingBox*>(this)->wholeTextReads;
    return inner_.Text();
  }
  void setText(std::string_view text) override { change("setText"), inner_.setText(text); }
  int32_t TextLength() const override { return inner_.TextLength(); }
  char32_t CharAt(int32_t position) const override { return inner_.CharAt(position); }

  int32_t SelStart() const override { return inner_.SelStart(); }
  void setSelStart(int32_t start) override { inner_.setSelStart(start); }
  int32_t SelLength() const override { return inner_.SelLength(); }
  void setSelLength(int32_t length) override { inner_.setSelLength(length); }
  std::string SelText() const override {
    if (textOverride)
      if (auto text = textOverride(inner_.SelStart())) return *text;
    return inner_.SelText();
  }
  void setSelText(std::string_view text) override { change("setSelText"), inner_.setSelText(text); }

  Variant SelBold() const override { return read("SelBold", inner_.SelBold()); }
  void setSelBold(const Variant& v) override { change("setSelBold"), inner_.setSelBold(v); }
  Variant SelItalic() const override { return read("SelItalic", inner_.SelItalic()); }
  void setSelItalic(const Variant& v) override { change("setSelItalic"), inner_.setSelItalic(v); }
  Variant SelUnderline() const override { return read("SelUnderline", inner_.SelUnderline()); }
  void setSelUnderline(const Variant& v) override {
    change("setSelUnderline"), inner_.setSelUnderline(v);
  }
  Variant SelStrikeThru() const override { return read("SelStrikeThru", inner_.SelStrikeThru()); }
  void setSelStrikeThru(const Variant& v) override {
    change("setSelStrikeThru"), inner_.setSelStrikeThru(v);
  }
  Variant SelFontName() const override { return read("SelFontName", inner_.SelFontName()); }
  void setSelFontName(const Variant& v) override {
    change("setSelFontName"), inner_.setSelFontName(v);
  }
  Variant SelFontSize() const override { return read("SelFontSize", inner_.SelFontSize()); }
  void setSelFontSize(const Variant& v) override {
    change("setSelFontSize"), inner_.setSelFontSize(v);
  }
  Variant SelColor() const override { return read("SelColor", inner_.SelColor()); }
  void setSelColor(const Variant& v) override { change("setSelColor"), inner_.setSelColor(v); }
  Variant SelProtected() const override { return read("SelProtected", inner_.SelProtected()); }
  void setSelProtected(const Variant& v) override {
    change("setSelProtected"), inner_.setSelProtected(v);
  }
  Variant SelAlignment() const override { return read("SelAlignment", inner_.SelAlignment()); }
  void setSelAlignment(const Variant& v) override {
    change("setSelAlignment"), inner_.setSelAlignment(v);
  }
  Variant SelBullet() const override { return read("SelBullet", inner_.SelBullet()); }
  void setSelBullet(const Variant& v) override { change("setSelBullet"), inner_.setSelBullet(v); }

  int32_t Find(std::string_view text, const Variant& start, const Variant& end) override {
    return inner_.Find(text, start, end);
  }
  void LoadFile(const std::string& path) override { change("LoadFile"), inner_.LoadFile(path); }
  void SaveFile(const std::string& path) override { inner_.SaveFile(path); }
  std::string SelRTF() const override { return inner_.SelRTF(); }
  void SelPrint(int32_t device) override { inner_.SelPrint(device); }

  BoxFont Font() const override { return inner_.Font(); }
  void setFont(const BoxFont& font) override { change("setFont"), inner_.setFont(font); }
  void Move(float left, float top, float width, float height) override {
    change("Move"), inner_.Move(left, top, width, height);
  }
  Place place() const override { return inner_.place(); }
  void SetFocus() override { inner_.SetFocus(); }

 private:
  Variant read(std::string_view attribute, Variant actual) const {
    if (readOverride)
      if (auto value = readOverride(attribute, inner_.SelStart())) return *value;
    return actual;
  }
  void change(const char* what) { changes.emplace_back(what); }

  RichTextBox& inner_;
};

}  // namespace corvane::testing
