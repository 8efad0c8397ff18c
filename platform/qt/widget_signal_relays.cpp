/*
 * Turns a control's events into Qt signals of the widget that shows it. makeSignalRelay hands out
 * a relay bound to one widget; when the control raises an event on it, the relay converts the
 * by-reference Variants to plain values and emits the signal within the same call. Nothing is
 * written back to the Variants, so a slot cannot change what the control reads afterwards. textOf,
 * intOf and floatOf put a default in place of a failed conversion, while toQVariant and timeOfDay
 * first look at the kind of value stored.
 */
#include "platform/qt/widget_signal_relays.h"

#include <QDateTime>
#include <cmath>

#include "platform/qt/html_text_box_widget.h"
#include "platform/qt/vellora_widget.h"

namespace corvane::qt {
namespace {

constexpr double kMillisecondsPerDay = 86400000.0;

// An earlier handler may have stored anything in a by-reference argument: the relay never
// fails on it, since a failure here would end the control's own work.
QString textOf(const Variant& value) {
  try {
    // fromStdString reads the bytes as UTF-8. A value with no text form becomes a null QString,
    // which compares equal to an empty one.
    return QString::fromStdString(value.toText());
  } catch (const std::exception&) {
    return QString();
  }
}

// A value that does not convert reaches the slot as 0, just as a real zero does.
int intOf(const Variant& value) {
  try {
    return value.toLong();
  } catch (const std::exception&) {
    return 0;
  }
}

float floatOf(const Variant& value) {
  try {
    return value.toSingle();
  } catch (const std::exception&) {
    return 0;
  }
}

// Keeps a bare reference to the widget. This holds because the widget owns the relay and its
// destructor disconnects it from the control before the control goes.
class VelloraSignalRelay : public VelloraEvents {
 public:
  explicit VelloraSignalRelay(VelloraWidget& widget) : w_(widget) {}

  void OnColorClick() override { emit w_.colorClick(); }
  void OnColorChange(Variant& c) override { emit w_.colorChange(intOf(c)); }
  void OnColorCancelClick() override { emit w_.colorCancelClick(); }
  void OnColorPaletteOversize() override { emit w_.colorPaletteOversize(); }
  void OnToolbarOversize() override { emit w_.toolbarOversize(); }
  void OnBoldClick() override { emit w_.boldClick(); }
  void OnItalicClick() override { emit w_.italicClick(); }
  void OnUnderlineClick() override { emit w_.underlineClick(); }
  void OnStrikeThruClick() override { emit w_.strikeThruClick(); }
  void OnBulletsClick() override { emit w_.bulletsClick(); }
  void OnAlignmentChange(Variant& a) override { emit w_.alignmentChange(intOf(a)); }
  void OnFontChange(Variant& f) override { emit w_.fontChange(textOf(f)); }
  void OnFontSizeChange(Variant& i) override { emit w_.fontSizeChange(intOf(i)); }
  void OnEditBoxClick() override { emit w_.editBoxClick(); }
  void OnEditBoxMouseMove(Variant& x, Variant& y) override {
    emit w_.editBoxMouseMove(floatOf(x), floatOf(y));
  }
  void OnEditBoxMouseDown(Variant& x, Variant& y) override {
    emit w_.editBoxMouseDown(floatOf(x), floatOf(y));
  }
  void OnEditBoxMouseUp(Variant& x, Variant& y) override {
    emit w_.editBoxMouseUp(floatOf(x), floatOf(y));
  }
  void OnEditBoxChange() override { emit w_.editBoxChange(); }
  void OnEditBoxSelectChange(Variant& start, Variant& length) override {
    emit w_.editBoxSelectChange(intOf(start), intOf(length));
  }
  void OnEditBoxKeyPress(Variant& key) override { emit w_.editBoxKeyPress(intOf(key)); }
  void OnResize(Variant& width, Variant& height) override {
    emit w_.controlResize(floatOf(width), floatOf(height));
  }
  // These arguments keep their stored type, so a slot sees a number, a text or a Boolean as the
  // last handler left it.
  void OnDiskAccess(Variant& mode, Variant& file, Variant& charSafe) override {
    emit w_.diskAccess(toQVariant(mode), toQVariant(file), toQVariant(charSafe));
  }
  void RTF2HTMLProgress(Variant& total, Variant& actual) override {
    emit w_.rtf2HtmlProgress(intOf(total), intOf(actual));
  }
  void RTF2HTMLStart(Variant& time) override { emit w_.rtf2HtmlStart(timeOfDay(time)); }
  void RTF2HTMLEnd(Variant& time) override { emit w_.rtf2HtmlEnd(timeOfDay(time)); }
  void OnOpenStateStart(Variant& time) override { emit w_.openStateStart(timeOfDay(time)); }
  void OnOpenStateEnd(Variant& time) override { emit w_.openStateEnd(timeOfDay(time)); }

 private:
  VelloraWidget& w_;
};

class HTMLTextBoxSignalRelay : public HTMLTextBoxEvents {
 public:
  explicit HTMLTextBoxSignalRelay(HTMLTextBoxWidget& widget) : w_(widget) {}

  void OnChange() override { emit w_.change(); }
  void OnKeyPress() override { emit w_.keyPress(); }
  void OnMouseMove(Variant& x, Variant& y) override { emit w_.mouseMove(floatOf(x), floatOf(y)); }
  void OnClick() override { emit w_.click(); }
  void OnMouseDown(Variant& x, Variant& y) override { emit w_.mouseDown(floatOf(x), floatOf(y)); }
  void OnMouseUp(Variant& x, Variant& y) override { emit w_.mouseUp(floatOf(x), floatOf(y)); }

 private:
  HTMLTextBoxWidget& w_;
};

}  // namespace

// The caller owns the relay and must keep it alive while it is connected: connectNotify gives the
// control only the raw pointer.
std::unique_ptr<VelloraEvents> makeSignalRelay(VelloraWidget& widget) {
  return std::make_unique<VelloraSignalRelay>(widget);
}

std::unique_ptr<HTMLTextBoxEvents> makeSignalRelay(HTMLTextBoxWidget& widget) {
  return std::make_unique<HTMLTextBoxSignalRelay>(widget);
}

// The stored type alone picks the Qt type, so the text "12" stays a QString and does not become a
// number.
QVariant toQVariant(const Variant& value) {
  switch (value.type()) {
    case VarType::Boolean:
      return QVariant(intOf(value) != 0);
    case VarType::Integer:
    case VarType::Long:
      return QVariant(intOf(value));
    case VarType::Single:
    case VarType::Double:
      return QVariant(value.toDouble());
    case VarType::Date: {
      // Days since 1899-12-30, the fraction the time of day.
      const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
      // 1.5 days are 129600000 ms, noon on 1899-12-31. Rounding absorbs the error of a binary
      // fraction, where truncation could land a millisecond early.
      return QVariant(epoch.addMSecs(
          static_cast<qint64>(std::llround(value.toDouble() * kMillisecondsPerDay))));
    }
    case VarType::String:
      return QVariant(textOf(value));
    default:
      return QVariant();
  }
}

QTime timeOfDay(const Variant& value) {
  // The null QTime is not valid, so a slot can tell it from midnight, which is.
  if (!value.isNumeric()) return QTime();
  const double days = value.toDouble();
  const double fraction = days - std::floor(days);
  // 45000.75 leaves 0.75, or 64800000 ms: 18:00. The remainder matters just before midnight:
  // 0.999999999 rounds up to 86400000 ms, a whole day, and wraps to 0.
  return QTime(0, 0).addMSecs(static_cast<int>(std::llround(fraction * kMillisecondsPerDay)) %
                              static_cast<int>(kMillisecondsPerDay));
}

}  // namespace corvane::qt
