#pragma once

#include <QWidget>
#include <memory>

#include "editor/vellora.h"
#include "editor/vellora_events.h"
#include "platform/qt/qt_container.h"
#include "platform/qt/qt_host.h"

namespace corvane::qt {

// A Vellora editor as a QWidget that a Qt program places on its windows. The widget owns the
// control (created with a QtHost) and shows its surface, which fills the widget: the toolbar,
// the rich text box and the palette are real Qt widgets inside it, laid out by the control on
// every resize.
//
// Events: the control's own events interface. Pass a VelloraEvents* to the constructor to hear
// the start-up events as well, or connect one later with control().connect(); every argument is
// a Variant passed by reference, as the control raises it.
//
//   corvane::qt::QtHost host;
//   MyEvents events;  // derived from corvane::VelloraEvents
//   auto* editor = new corvane::qt::VelloraWidget(host, &events, window);
//   editor->control().SetHTMLCode("<b>Hello</b>");
class VelloraWidget : public QWidget {
  Q_OBJECT

 public:
  // Uses the program's host, which must outlive the widget.
  explicit VelloraWidget(QtHost& host, VelloraEvents* events = nullptr, QWidget* parent = nullptr);
  // Uses a host of its own.
  explicit VelloraWidget(QWidget* parent = nullptr);
  ~VelloraWidget() override;

  Vellora& control() { return *control_; }
  QtHost& host() { return *host_; }
  // The control's surface and its child controls (by name: "negrita", "pal", "rtf", ...).
  QtContainer& surface();

  // The control's design size, 6705 x 5835 twips.
  QSize sizeHint() const override;
  // Room for the toolbar's row of controls and a few lines of text.
  QSize minimumSizeHint() const override;

 private:
  void embed();

  std::unique_ptr<QtHost> ownHost_;
  QtHost* host_;
  std::unique_ptr<Vellora> control_;
};

}  // namespace corvane::qt
