#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/rich_text_box.h"
#include "support/forwarding_box.h"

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
class RecordingBox : public test::ForwardingBox {
 public:
  using ForwardingBox::ForwardingBox;

  std::vector<AttributeWrite> writes;

  void setSelBold(const Variant& v) override { log("SelBold", v), inner().setSelBold(v); }
  void setSelItalic(const Variant& v) override { log("SelItalic", v), inner().setSelItalic(v); }
  void setSelUnderline(const Variant& v) override {
    log("SelUnderline", v), inner().setSelUnderline(v);
  }
  void setSelStrikeThru(const Variant& v) override {
    log("SelStrikeThru", v), inner().setSelStrikeThru(v);
  }
  void setSelFontName(const Variant& v) override {
    log("SelFontName", v), inner().setSelFontName(v);
  }
  void setSelFontSize(const Variant& v) override {
    log("SelFontSize", v), inner().setSelFontSize(v);
  }
  void setSelColor(const Variant& v) override { log("SelColor", v), inner().setSelColor(v); }
  void setSelProtected(const Variant& v) override {
    log("SelProtected", v), inner().setSelProtected(v);
  }
  void setSelAlignment(const Variant& v) override {
    log("SelAlignment", v), inner().setSelAlignment(v);
  }
  void setSelBullet(const Variant& v) override { log("SelBullet", v), inner().setSelBullet(v); }

 private:
  void log(const char* attribute, const Variant& value) {
    writes.push_back({attribute, value, inner().SelStart(), inner().SelLength()});
  }
};

}  // namespace corvane::testing
