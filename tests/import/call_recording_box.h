/*
 * Wraps one rich text box in another so that a test can compare the exact sequence of operations
 * made on it. Each override first appends an entry to the shared log and then calls the same
 * method of the inner box, which alone holds the text, selection and formats. Attribute writes
 * first have their value turned into text with its type, so a log comparison also tells apart
 * equal numbers of different types. Calls made directly on the inner box leave no entry.
 */
#pragma once

#include <string>
#include <vector>

#include "core/rich_text_box.h"
#include "core/variant.h"

namespace corvane::import_test {

// The type and value of a Variant as one word, e.g. "Boolean:-1", "Long:10", "String:arial".
inline std::string describe(const Variant& v) {
  // The type prefix keeps an Integer 10 ("Integer:10") distinct from a Long 10 ("Long:10"), which
  // the value's text alone would not.
  switch (v.type()) {
    case VarType::Boolean:
      // True appears as -1 and false as 0, so expected entries read "Boolean:-1" or "Boolean:0".
      return "Boolean:" + std::to_string(v.toBooleanValue());
    case VarType::Integer:
      return "Integer:" + v.toText();
    case VarType::Long:
      return "Long:" + v.toText();
    case VarType::Single:
      return "Single:" + v.toText();
    case VarType::Double:
      return "Double:" + v.toText();
    case VarType::String:
      return "String:" + v.toText();
    default:
      // Values of the remaining types all give the same word, so the log cannot tell them apart.
      return "other";
  }
}

// A box that passes every call on to another box and logs it, reads included, as one line such
// as "setSelStart(3)" or "setSelBold(Boolean:-1)". A call the inner box rejects is logged too.
class CallRecordingBox : public RichTextBox {
 public:
  // Keeps a reference without taking ownership: the inner box must outlive this one.
  explicit CallRecordingBox(RichTextBox& inner) : inner_(inner) {}

  // Mutable because the const reads log too. Tests index into it by position, so one call must add
  // exactly one entry.
  mutable std::vector<std::string> calls;

  // The listener goes to the inner box itself, so its notifications do not pass through this class
  // or the log. Here and below, the comma operator finishes the logging before the inner call
  // starts, which is why a call that throws still has its entry.
  void setListener(RichTextBoxListener* l) override { log("setListener"), inner_.setListener(l); }
  std::string Text() const override { return log("Text"), inner_.Text(); }
  void setText(std::string_view t) override {
    log("setText(" + std::string(t) + ")"), inner_.setText(t);
  }
  int32_t TextLength() const override { return log("TextLength"), inner_.TextLength(); }
  char32_t CharAt(int32_t p) const override { return log("CharAt"), inner_.CharAt(p); }
  int32_t SelStart() const override { return log("SelStart"), inner_.SelStart(); }
  void setSelStart(int32_t s) override {
    log("setSelStart(" + std::to_string(s) + ")"), inner_.setSelStart(s);
  }
  int32_t SelLength() const override { return log("SelLength"), inner_.SelLength(); }
  void setSelLength(int32_t n) override {
    log("setSelLength(" + std::to_string(n) + ")"), inner_.setSelLength(n);
  }
  std::string SelText() const override { return log("SelText"), inner_.SelText(); }
  void setSelText(std::string_view t) override {
    // The text is logged as passed, before the inner box can alter or absorb any of it; line ends
    // go in unescaped.
    log("setSelText(" + std::string(t) + ")"), inner_.setSelText(t);
  }

  Variant SelBold() const override { return log("SelBold"), inner_.SelBold(); }
  void setSelBold(const Variant& v) override { write("SelBold", v), inner_.setSelBold(v); }
  Variant SelItalic() const override { return log("SelItalic"), inner_.SelItalic(); }
  void setSelItalic(const Variant& v) override { write("SelItalic", v), inner_.setSelItalic(v); }
  Variant SelUnderline() const override { return log("SelUnderline"), inner_.SelUnderline(); }
  void setSelUnderline(const Variant& v) override {
    write("SelUnderline", v), inner_.setSelUnderline(v);
  }
  Variant SelStrikeThru() const override { return log("SelStrikeThru"), inner_.SelStrikeThru(); }
  void setSelStrikeThru(const Variant& v) override {
    write("SelStrikeThru", v), inner_.setSelStrikeThru(v);
  }
  Variant SelFontName() const override { return log("SelFontName"), inner_.SelFontName(); }
  void setSelFontName(const Variant& v) override {
    write("SelFontName", v), inner_.setSelFontName(v);
  }
  Variant SelFontSize() const override { return log("SelFontSize"), inner_.SelFontSize(); }
  void setSelFontSize(const Variant& v) override {
    write("SelFontSize", v), inner_.setSelFontSize(v);
  }
  Variant SelColor() const override { return log("SelColor"), inner_.SelColor(); }
  void setSelColor(const Variant& v) override { write("SelColor", v), inner_.setSelColor(v); }
  Variant SelProtected() const override { return log("SelProtected"), inner_.SelProtected(); }
  void setSelProtected(const Variant& v) override {
    write("SelProtected", v), inner_.setSelProtected(v);
  }
  Variant SelAlignment() const override { return log("SelAlignment"), inner_.SelAlignment(); }
  void setSelAlignment(const Variant& v) override {
    write("SelAlignment", v), inner_.setSelAlignment(v);
  }
  Variant SelBullet() const override { return log("SelBullet"), inner_.SelBullet(); }
  void setSelBullet(const Variant& v) override { write("SelBullet", v), inner_.setSelBullet(v); }

  // Logged by name alone: searches with different arguments leave equal entries, as do file,
  // print, font and move calls.
  int32_t Find(std::string_view t, const Variant& s, const Variant& e) override {
    return log("Find"), inner_.Find(t, s, e);
  }
  void LoadFile(const std::string& p) override { log("LoadFile"), inner_.LoadFile(p); }
  void SaveFile(const std::string& p) override { log("SaveFile"), inner_.SaveFile(p); }
  std::string SelRTF() const override { return log("SelRTF"), inner_.SelRTF(); }
  void SelPrint(int32_t d) override { log("SelPrint"), inner_.SelPrint(d); }
  BoxFont Font() const override { return log("Font"), inner_.Font(); }
  void setFont(const BoxFont& f) override { log("setFont"), inner_.setFont(f); }
  void Move(float l, float t, float w, float h) override { log("Move"), inner_.Move(l, t, w, h); }
  Place place() const override { return log("place"), inner_.place(); }
  void SetFocus() override { log("SetFocus"), inner_.SetFocus(); }

 private:
  void log(std::string call) const { calls.push_back(std::move(call)); }
  // Takes the property name without "set": "SelFontSize" with a Long 14 logs
  // "setSelFontSize(Long:14)".
  void write(const char* attribute, const Variant& v) const {
    log(std::string("set") + attribute + "(" + describe(v) + ")");
  }

  RichTextBox& inner_;
};

}  // namespace corvane::import_test
