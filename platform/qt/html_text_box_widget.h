#pragma once

#include <QWidget>
#include <memory>

#include "platform/qt/qt_container.h"
#include "platform/qt/qt_host.h"
#include "sourcebox/html_text_box.h"
#include "sourcebox/html_text_box_events.h"

namespace corvane::qt {

// An HTMLTextBox source box as a QWidget that a Qt program places on its windows. The widget
// owns the control (created with a QtHost) and shows its surface, in which the control's one
// rich text box fills the whole inner area.
//
// Events: the control's own events interface. Pass an HTMLTextBoxEvents* to the constructor or
// connect one later with control().connect().
class HTMLTextBoxWidget : public QWidget {
  Q_OBJECT

 public:
  // Uses the program's host, which must outlive the widget.
  explicit HTMLTextBoxWidget(QtHost& host, HTMLTextBoxEvents* events = nullptr,
                             QWidget* parent = nullptr);
  // Uses a host of its own.
  explicit HTMLTextBoxWidget(QWidget* parent = nullptr);
  ~HTMLTextBoxWidget() override;

  HTMLTextBox& control() { return *control_; }
  QtHost& host() { return *host_; }
  // The control's surface; its one child is the box "rtf".
  QtContainer& surface();

  // The control's design size, 4800 x 3600 twips.
  QSize sizeHint() const override;

 private:
  void embed();

  std::unique_ptr<QtHost> ownHost_;
  QtHost* host_;
  std::unique_ptr<HTMLTextBox> control_;
};

}  // namespace corvane::qt
