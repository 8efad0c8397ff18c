#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/rich_text_box.h"

namespace corvane::testing {

// One attribute write seen by a RecordingBox: which attribute, the value written and the
// selection it went to.
struct AttributeWrite {
  std::string attribute;
  Variant value;
  int32_t selStart = 0;
  int32_t selLength = 0;
};

// A box that passes everything on to another box and logs every character and paragraph
// attribute write before passing it on (a write the inner box rejects is logged too).
class RecordingBox : public RichTextBox {
 public:
  explicit RecordingBox(RichTextBox& inner) : inner_(inner) {}

  std::vector<AttributeWrite> writes;

  void setListener(RichTextBoxListener* listener) override { inner_.setListener(listener); }
  std::string Text() const override { return inner_.Text(); }
  void setText(std::string_view text) override { inner_.setText(text); }
  int32_t TextLength() const override { return inner_.TextLength(); }
  char32_t CharAt(int32_t position) const override { return inner_.CharAt(position); }
  int32_t SelStart() const override { return inner_.SelStart(); }
  void setSelStart(int32_t start) override { inner_.setSelStart(start); }
  int32_t SelLength() const override { return inner_.SelLength(); }
  void setSelLength(int32_t length) override { inner_.setSelLength(length); }
  std::string SelText() const override { return inner_.SelText(); }
  void setSelText(std::string_view text) override { inner_.setSelText(text); }

  Variant SelBold() const override { return inner_.SelBold(); }
  void setSelBold(const Variant& v) override { log("SelBold", v), inner_.setSelBold(v); }
  Variant SelItalic() const override { return inner_.SelItalic(); }
  void setSelItalic(const Variant& v) override { log("SelItalic", v), inner_.setSelItalic(v); }
  Variant SelUnderline() const override { return inner_.SelUnderline(); }
  void setSelUnderline(const Variant& v) override {
    log("SelUnderline", v), inner_.setSelUnderline(v);
  }
  Variant SelStrikeThru() const override { return inner_.SelStrikeThru(); }
  void setSelStrikeThru(const Variant& v) override {
    log("SelStrikeThru", v), inner_.setSelStrikeThru(v);
  }
  Variant SelFontName() const override { return inner_.SelFontName(); }
  void setSelFontName(const Variant& v) override {
    log("SelFontName", v), inner_.setSelFontName(v);
  }
  Variant SelFontSize() const override { return inner_.SelFontSize(); }
  void setSelFontSize(const Variant& v) override {
    log("SelFontSize", v), inner_.setSelFontSize(v);
  }
  Variant SelColor() const override { return inner_.SelColor(); }
  void setSelColor(const Variant& v) override { log("SelColor", v), inner_.setSelColor(v); }
  Variant SelProtected() const override { return inner_.SelProtected(); }
  void setSelProtected(const Variant& v) override {
    log("SelProtected", v), inner_.setSelProtected(v);
  }
  Variant SelAlignment() const override { return inner_.SelAlignment(); }
  void setSelAlignment(const Variant& v) override {
    log("SelAlignment", v), inner_.setSelAlignment(v);
  }
  Variant SelBullet() const override { return inner_.SelBullet(); }
  void setSelBullet(const Variant& v) override { log("SelBullet", v), inner_.setSelBullet(v); }

  int32_t Find(std::string_view text, const Variant& start, const Variant& end) override {
    return inner_.Find(text, start, end);
  }
  void LoadFile(const std::string& path) override { inner_.LoadFile(path); }
  void SaveFile(const std::string& path) override { inner_.SaveFile(path); }
  std::string SelRTF() const override { return inner_.SelRTF(); }
  void SelPrint(int32_t device) override { inner_.SelPrint(device); }
  BoxFont Font() const override { return inner_.Font(); }
  void setFont(const BoxFont& font) override { inner_.setFont(font); }
  void Move(float left, float top, float width, float height) override {
    inner_.Move(left, top, width, height);
  }
  Place place() const override { return inner_.place(); }
  void SetFocus() override { inner_.SetFocus(); }

 private:
  void log(const char* attribute, const Variant& value) {
    writes.push_back({attribute, value, inner_.SelStart(), inner_.SelLength()});
  }

  RichTextBox& inner_;
};

}  // namespace corvane::testing
