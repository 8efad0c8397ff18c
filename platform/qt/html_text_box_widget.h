#pragma once

#include <QColor>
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
// connect one later with control().connect(). Beside it the widget emits a Qt signal for each of
// the six events (change, keyPress, mouseMove, click, mouseDown, mouseUp), fed from the first
// connection to one of them on.
//
// Properties (Qt Designer, QObject::setProperty, .ui files): htmlCode (GetHTMLCode; a write
// runs SetHTMLCode, which paints the code), the two styles' public variables (tagColor,
// textForeColor, tagBold, ..., textFontSize; written as they are, repainting nothing, as the
// control's own variables are) and tagCount. An invalid value is reported to the host's error
// handler and changes nothing.
class HTMLTextBoxWidget : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString htmlCode READ htmlCode WRITE setHtmlCode)
  Q_PROPERTY(QColor tagColor READ tagColor WRITE setTagColor)
  Q_PROPERTY(QColor textForeColor READ textForeColor WRITE setTextForeColor)
  Q_PROPERTY(bool tagBold READ tagBold WRITE setTagBold)
  Q_PROPERTY(bool tagItalic READ tagItalic WRITE setTagItalic)
  Q_PROPERTY(bool tagUnderline READ tagUnderline WRITE setTagUnderline)
  Q_PROPERTY(QString tagFont READ tagFont WRITE setTagFont)
  Q_PROPERTY(int tagFontSize READ tagFontSize WRITE setTagFontSize)
  Q_PROPERTY(bool textBold READ textBold WRITE setTextBold)
  Q_PROPERTY(bool textItalic READ textItalic WRITE setTextItalic)
  Q_PROPERTY(bool textUnderline READ textUnderline WRITE setTextUnderline)
  Q_PROPERTY(QString textFont READ textFont WRITE setTextFont)
  Q_PROPERTY(int textFontSize READ textFontSize WRITE setTextFontSize)
  Q_PROPERTY(int tagCount READ tagCount WRITE setTagCount)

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

  QString htmlCode() const;
  void setHtmlCode(const QString& code);
  QColor tagColor() const;
  void setTagColor(const QColor& color);
  QColor textForeColor() const;
  void setTextForeColor(const QColor& color);
  bool tagBold() const { return control_->TagBold != 0; }
  void setTagBold(bool on) { control_->TagBold = on ? -1 : 0; }
  bool tagItalic() const { return control_->TagItalic != 0; }
  void setTagItalic(bool on) { control_->TagItalic = on ? -1 : 0; }
  bool tagUnderline() const { return control_->TagUnderline != 0; }
  void setTagUnderline(bool on) { control_->TagUnderline = on ? -1 : 0; }
  QString tagFont() const { return QString::fromStdString(control_->TagFont); }
  void setTagFont(const QString& name) { control_->TagFont = name.toStdString(); }
  int tagFontSize() const { return control_->TagFontSize; }
  void setTagFontSize(int points);
  bool textBold() const { return control_->TextBold != 0; }
  void setTextBold(bool on) { control_->TextBold = on ? -1 : 0; }
  bool textItalic() const { return control_->TextItalic != 0; }
  void setTextItalic(bool on) { control_->TextItalic = on ? -1 : 0; }
  bool textUnderline() const { return control_->TextUnderline != 0; }
  void setTextUnderline(bool on) { control_->TextUnderline = on ? -1 : 0; }
  QString textFont() const { return QString::fromStdString(control_->TextFont); }
  void setTextFont(const QString& name) { control_->TextFont = name.toStdString(); }
  int textFontSize() const { return control_->TextFontSize; }
  void setTextFontSize(int points);
  int tagCount() const { return control_->TagCount; }
  void setTagCount(int count);

 signals:
  void change();
  void keyPress();
  void mouseMove(float x, float y);
  void click();
  void mouseDown(float x, float y);
  void mouseUp(float x, float y);

 protected:
  void connectNotify(const QMetaMethod& signal) override;

 private:
  void embed();

  std::unique_ptr<QtHost> ownHost_;
  QtHost* host_;
  std::unique_ptr<HTMLTextBox> control_;
  std::unique_ptr<HTMLTextBoxEvents> signalRelay_;
  bool relayConnected_ = false;
};

}  // namespace corvane::qt
