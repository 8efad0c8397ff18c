/*
 * Embeds a source box control in a Qt widget: either constructor creates the control on a host,
 * then its surface fills the layout.
 */
#include "platform/qt/html_text_box_widget.h"

#include <QVBoxLayout>

#include "platform/qt/qt_units.h"

namespace corvane::qt {
namespace {

constexpr float kDesignWidth = 4800;
constexpr float kDesignHeight = 3600;

}  // namespace

HTMLTextBoxWidget::HTMLTextBoxWidget(QtHost& host, HTMLTextBoxEvents* events, QWidget* parent)
    : QWidget(parent), host_(&host), control_(std::make_unique<HTMLTextBox>(host, events)) {
  embed();
}

// The own host is declared before the control, so it is built first and destroyed last.
HTMLTextBoxWidget::HTMLTextBoxWidget(QWidget* parent)
    : QWidget(parent),
      ownHost_(std::make_unique<QtHost>()),
      host_(ownHost_.get()),
      control_(std::make_unique<HTMLTextBox>(*host_)) {
  embed();
}

HTMLTextBoxWidget::~HTMLTextBoxWidget() {
  // The relay is disconnected while the control still exists, and the control goes before the
  // relay, the host and the child widgets.
  if (relayConnected_) control_->disconnect(signalRelay_.get());
  control_.reset();
}

QtContainer& HTMLTextBoxWidget::surface() {
  return dynamic_cast<QtContainer&>(control_->container());
}

void HTMLTextBoxWidget::embed() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(surface().widget());
  if (QWidget* box = surface().childWidget("rtf")) setFocusProxy(box);
}

QSize HTMLTextBoxWidget::sizeHint() const {
  return QSize(toPixels(kDesignWidth), toPixels(kDesignHeight));
}

}  // namespace corvane::qt
