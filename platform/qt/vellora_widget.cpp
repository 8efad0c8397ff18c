#include "platform/qt/vellora_widget.h"

#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "editor/toolbar.h"
#include "platform/qt/export_cancel_on_close.h"
#include "platform/qt/qt_rich_text_box.h"
#include "platform/qt/qt_units.h"

namespace corvane::qt {

VelloraWidget::VelloraWidget(QtHost& host, VelloraEvents* events, QWidget* parent)
    : QWidget(parent), host_(&host), control_(std::make_unique<Vellora>(host, events)) {
  embed();
}

VelloraWidget::VelloraWidget(QWidget* parent)
    : QWidget(parent),
      ownHost_(std::make_unique<QtHost>()),
      host_(ownHost_.get()),
      control_(std::make_unique<Vellora>(*host_)) {
  embed();
}

// The control goes before the widget's own children are deleted: it deletes its surface,
// which leaves the layout.
VelloraWidget::~VelloraWidget() {
  cancelOnClose_.reset();
  if (relayConnected_) control_->disconnect(signalRelay_.get());
  control_.reset();
}

QtContainer& VelloraWidget::surface() {
  return dynamic_cast<QtContainer&>(control_->container());
}

void VelloraWidget::embed() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(surface().widget());
  if (QWidget* box = surface().childWidget("rtf")) setFocusProxy(box);
  cancelOnClose_ = std::make_unique<ExportCancelOnClose>(*this, *control_, *host_);
  // A formatting key changes the document's formats without a notification of the box: the
  // toolbar is shown once the change is done, not inside the document's signal.
  if (auto* box = dynamic_cast<QtRichTextBox*>(&control_->box()))
    connect(box->widget()->document(), &QTextDocument::contentsChanged, this, [this] {
      if (toolbarShowQueued_ || !control_->toolbarFollowsSelection()) return;
      toolbarShowQueued_ = true;
      QTimer::singleShot(0, this, [this] {
        toolbarShowQueued_ = false;
        control_->showSelectionInToolbar();
      });
    });
}

QSize VelloraWidget::sizeHint() const {
  return QSize(toPixels(Vellora::kDesignWidth), toPixels(Vellora::kDesignHeight));
}

QSize VelloraWidget::minimumSizeHint() const {
  return QSize(toPixels(Toolbar::kRowWidth), toPixels(Toolbar::kHeight) + 60);
}

}  // namespace corvane::qt
