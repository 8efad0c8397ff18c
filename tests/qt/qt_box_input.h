#pragma once

// What a person does to a QtRichTextBox, as real Qt events sent to its widget.

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextEdit>
#include <string_view>

#include "platform/qt/qt_rich_text_box.h"

namespace corvane::qt::testing {

inline void sendKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QCoreApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QCoreApplication::sendEvent(widget, &release);
}

// One typed character: Enter for "\r", the Tab and Backspace keys, else a key with that text.
inline void typeCharacter(QWidget* widget, char32_t c) {
  switch (c) {
    case U'\r':
      sendKey(widget, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
      return;
    case U'\b':
      sendKey(widget, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
      return;
    case U'\t':
      sendKey(widget, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
      return;
    default:
      sendKey(widget, Qt::Key_unknown, Qt::NoModifier,
              QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1));
  }
}

// A letter key pressed with Ctrl (and Shift), with the control character as its text.
inline void pressControlKey(QWidget* widget, char32_t letter, bool shift = false) {
  const int offset = static_cast<int>(letter - U'A');
  Qt::KeyboardModifiers modifiers = Qt::ControlModifier;
  if (shift) modifiers |= Qt::ShiftModifier;
  sendKey(widget, Qt::Key_A + offset, modifiers, QString(QChar(char16_t(offset + 1))));
}

inline void pasteText(QWidget* widget, std::string_view text) {
  QGuiApplication::clipboard()->setText(QString::fromUtf8(text.data(), qsizetype(text.size())));
  sendKey(widget, Qt::Key_V, Qt::ControlModifier);
}

inline void sendMouse(QTextEdit* edit, QEvent::Type type, QPoint point, Qt::MouseButton button,
                      Qt::MouseButtons buttons) {
  QMouseEvent event(type, QPointF(point), QPointF(edit->viewport()->mapToGlobal(point)), button,
                    buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(edit->viewport(), &event);
}

inline void clickAt(QTextEdit* edit, QPoint point) {
  sendMouse(edit, QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
  sendMouse(edit, QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton);
}

}  // namespace corvane::qt::testing
