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

// The first connection to one of the widget's own signals connects the relay that feeds them,
// for the rest of the widget's life. Qt may call this with its own locks held, so it reads only
// the meta-object's data and touches nothing but the control.
void VelloraWidget::connectNotify(const QMetaMethod& signal) {
  if (relayConnected_ || !control_ || signal.enclosingMetaObject() != &staticMetaObject) return;
  signalRelay_ = makeSignalRelay(*this);
  control_->connect(signalRelay_.get());
  relayConnected_ = true;
}

}  // namespace corvane::qt
