#pragma once

// What the widgets' Qt properties share: colour values to QColor and back, and the rule that a
// rejected write goes to the host's error handler instead of through Qt's property system.

#include <QColor>
#include <QMetaMethod>
#include <cstdint>
#include <exception>

#include "platform/qt/qt_host.h"

namespace corvane::qt {

// The colour value 0x00BBGGRR of a colour.
inline int32_t colorValueOf(const QColor& color) {
  return color.red() | (color.green() << 8) | (color.blue() << 16);
}

// Runs a property write; what the control rejects is reported to the host (a Qt warning by
// default), and nothing is changed.
template <typename Write>
void writeProperty(const QtHost& host, Write write) {
  try {
    write();
  } catch (const std::exception& error) {
    host.reportError(error);
  }
}

}  // namespace corvane::qt
