// VelloraWidget's Qt properties and the relay that feeds its signals.
#include "editor/toolbar.h"
#include "platform/qt/qt_units.h"
#include "platform/qt/vellora_widget.h"
#include "platform/qt/widget_properties.h"
#include "platform/qt/widget_signal_relays.h"

namespace corvane::qt {

QString VelloraWidget::plainText() const {
  return QString::fromStdString(control_->GetPlainText().toText());
}

void VelloraWidget::setPlainText(const QString& text) {
  writeProperty(*host_, [&] { control_->SetPlainText(Variant(text.toStdString())); });
}

int VelloraWidget::fontIndex() const {
  return control_->GetFont().toLong();
}

void VelloraWidget::setFontIndex(int index) {
  writeProperty(*host_, [&] { control_->SetFont(Variant(static_cast<int32_t>(index))); });
}

QColor VelloraWidget::backColor() const {
  return toQColor(control_->container().BackColor(), palette());
}

void VelloraWidget::setBackColor(const QColor& color) {
  writeProperty(*host_, [&] { control_->SetBackColor(Variant(colorValueOf(color))); });
}

bool VelloraWidget::toolbarVisible() const {
  return control_->toolbar().frame().Visible();
}

void VelloraWidget::setToolbarVisible(bool visible) {
  writeProperty(*host_, [&] { visible ? control_->ShowToolbar() : control_->HideToolbar(); });
}

void VelloraWidget::connectNotify(const QMetaMethod&) {
  updateSignalRelay();
}

void VelloraWidget::disconnectNotify(const QMetaMethod&) {
  updateSignalRelay();
}

void VelloraWidget::updateSignalRelay() {
  if (!control_) return;  // being destroyed
  const bool heard = declaredSignalHeard(
      staticMetaObject, [this](const QMetaMethod& m) { return isSignalConnected(m); });
  if (heard == relayConnected_) return;
  if (!signalRelay_) signalRelay_ = makeSignalRelay(*this);
  if (heard)
    control_->connect(signalRelay_.get());
  else
    control_->disconnect(signalRelay_.get());
  relayConnected_ = heard;
}

}  // namespace corvane::qt
