#pragma once

#include <QColor>
#include <QTime>
#include <QVariant>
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
// a Variant passed by reference, as the control raises it, so a handler can change it. Beside
// it the widget emits a Qt signal for every event (docs/qt.md lists them), with the arguments as
// values: a program can connect() to them, but not change the event's values through them. The
// signals are fed from the first connection to one of them on, so a widget whose signals nobody
// connects to costs the control nothing.
//
// Properties (Qt Designer, QObject::setProperty, .ui files): plainText, fontIndex, backColor,
// toolbarVisible and toolbarFollowsSelection. An invalid value is reported to the host's error
// handler and changes nothing.
//
//   corvane::qt::QtHost host;
//   MyEvents events;  // derived from corvane::VelloraEvents
//   auto* editor = new corvane::qt::VelloraWidget(host, &events, window);
//   editor->control().SetHTMLCode("<b>Hello</b>");
class ExportCancelOnClose;

class VelloraWidget : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString plainText READ plainText WRITE setPlainText)
  Q_PROPERTY(int fontIndex READ fontIndex WRITE setFontIndex)
  Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor)
  Q_PROPERTY(bool toolbarVisible READ toolbarVisible WRITE setToolbarVisible)
  // Whether the toolbar follows the selection (Vellora::setToolbarFollowsSelection); off by
  // default.
  Q_PROPERTY(
      bool toolbarFollowsSelection READ toolbarFollowsSelection WRITE setToolbarFollowsSelection)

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

  // On: every selection change shows the selection's formatting in the toolbar, without raising
  // the toolbar's events or writing to the box; so does every change of the document's formats
  // that the box does not notify (Ctrl+B, Ctrl+I, Ctrl+U), on the next turn of the event loop.
  // Off (the default): the toolbar keeps what was last clicked.
  void setToolbarFollowsSelection(bool follows) { control_->setToolbarFollowsSelection(follows); }
  bool toolbarFollowsSelection() const { return control_->toolbarFollowsSelection(); }

  // The control's design size, 6705 x 5835 twips.
  QSize sizeHint() const override;
  // Room for the toolbar's row of controls and a few lines of text.
  QSize minimumSizeHint() const override;

  // The properties: GetPlainText/SetPlainText, GetFont/SetFont (the font list's index, -1 for
  // none), the surface's background colour (SetBackColor) and the toolbar's visibility
  // (ShowToolbar/HideToolbar).
  QString plainText() const;
  void setPlainText(const QString& text);
  int fontIndex() const;
  void setFontIndex(int index);
  QColor backColor() const;
  void setBackColor(const QColor& color);
  bool toolbarVisible() const;
  void setToolbarVisible(bool visible);

 signals:
  // One signal for each event of the control, in the order of its events interface.
  void colorClick();
  void colorChange(int newColor);
  void colorCancelClick();
  void colorPaletteOversize();
  void toolbarOversize();
  void boldClick();
  void italicClick();
  void underlineClick();
  void strikeThruClick();
  void bulletsClick();
  void alignmentChange(int newAlignment);
  void fontChange(const QString& newFontCaption);
  void fontSizeChange(int newSizeIndex);
  void editBoxClick();
  void editBoxMouseMove(float x, float y);
  void editBoxMouseDown(float x, float y);
  void editBoxMouseUp(float x, float y);
  void editBoxChange();
  void editBoxSelectChange(int selectionStart, int selectionLength);
  void editBoxKeyPress(int keyCode);
  void controlResize(float width, float height);
  void diskAccess(const QVariant& accessMode, const QVariant& filename, const QVariant& charSafe);
  void rtf2HtmlProgress(int total, int actual);
  void rtf2HtmlStart(const QTime& actualTime);
  void rtf2HtmlEnd(const QTime& actualTime);
  void openStateStart(const QTime& actualTime);
  void openStateEnd(const QTime& actualTime);

 protected:
  void connectNotify(const QMetaMethod& signal) override;

 private:
  void embed();

  std::unique_ptr<QtHost> ownHost_;
  QtHost* host_;
  std::unique_ptr<Vellora> control_;
  std::unique_ptr<VelloraEvents> signalRelay_;
  bool relayConnected_ = false;
  // Cancels the export when the window closes or the host does.
  std::unique_ptr<ExportCancelOnClose> cancelOnClose_;
  bool toolbarShowQueued_ = false;
};

}  // namespace corvane::qt
