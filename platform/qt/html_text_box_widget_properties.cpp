// HTMLTextBoxWidget's Qt properties and the relay that feeds its signals.
#include <limits>

#include "core/error.h"
#include "platform/qt/html_text_box_widget.h"
#include "platform/qt/qt_units.h"
#include "platform/qt/widget_properties.h"
#include "platform/qt/widget_signal_relays.h"

namespace corvane::qt {
namespace {

// The control's 16-bit variables take what fits; anything else overflows (error 6).
int16_t toInteger(int value, const char* name) {
  if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
    throw Error(err::kOverflow, std::string(name) + " " + std::to_string(value));
  return static_cast<int16_t>(value);
}

}  // namespace

QString HTMLTextBoxWidget::htmlCode() const {
  return QString::fromStdString(control_->GetHTMLCode());
}

void HTMLTextBoxWidget::setHtmlCode(const QString& code) {
  writeProperty(*host_, [&] { control_->SetHTMLCode(code.toStdString()); });
}

QColor HTMLTextBoxWidget::tagColor() const {
  return toQColor(control_->TagColor, palette());
}

void HTMLTextBoxWidget::setTagColor(const QColor& color) {
  control_->TagColor = colorValueOf(color);
}

QColor HTMLTextBoxWidget::textForeColor() const {
  return toQColor(control_->TextForeColor, palette());
}

void HTMLTextBoxWidget::setTextForeColor(const QColor& color) {
  control_->TextForeColor = colorValueOf(color);
}

void HTMLTextBoxWidget::setTagFontSize(int points) {
  writeProperty(*host_, [&] { control_->TagFontSize = toInteger(points, "TagFontSize"); });
}

void HTMLTextBoxWidget::setTextFontSize(int points) {
  writeProperty(*host_, [&] { control_->TextFontSize = toInteger(points, "TextFontSize"); });
}

void HTMLTextBoxWidget::setTagCount(int count) {
  writeProperty(*host_, [&] { control_->TagCount = toInteger(count, "TagCount"); });
}

// The first connection to one of the widget's own signals connects the relay that feeds them,
// for the rest of the widget's life. Qt may call this with its own locks held, so it reads only
// the meta-object's data and touches nothing but the control.
void HTMLTextBoxWidget::connectNotify(const QMetaMethod& signal) {
  if (relayConnected_ || !control_ || signal.enclosingMetaObject() != &staticMetaObject) return;
  signalRelay_ = makeSignalRelay(*this);
  control_->connect(signalRelay_.get());
  relayConnected_ = true;
}

}  // namespace corvane::qt
