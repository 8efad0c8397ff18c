#pragma once

// What a person does to the Qt child controls, as real mouse and key events, and where the
// tests keep their screenshots.

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QString>
#include <QWidget>

namespace corvane::qt::testing {

inline void sendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::MouseButtons held, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, modifiers);
  QCoreApplication::sendEvent(widget, &event);
}

// A press and a release of a mouse button at a point of the widget (its centre by default).
inline void clickAt(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  sendMouse(widget, QEvent::MouseButtonPress, at, button, button);
  sendMouse(widget, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}
inline void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
  clickAt(widget, widget->rect().center(), button);
}

// A pointer move with no button held.
inline void hover(QWidget* widget, QPoint at) {
  sendMouse(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
}

// The widget as drawn, one image pixel per widget pixel.
inline QImage screenshot(QWidget* widget) {
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where the tests leave their pictures, so that CI keeps them: <build>/artifacts/.
inline QString artifactPath(const QString& fileName) {
  const QString folder = QStringLiteral(CORVANE_BINARY_DIR "/artifacts");
  QDir().mkpath(folder);
  return folder + '/' + fileName;
}

}  // namespace corvane::qt::testing
