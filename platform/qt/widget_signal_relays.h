#pragma once

// The events interfaces behind the widgets' Qt signals: each event of a control emitted as the
// widget's signal of the same name, its arguments turned into Qt values.

#include <QString>
#include <QTime>
#include <QVariant>
#include <memory>

#include "core/variant.h"
#include "editor/vellora_events.h"
#include "sourcebox/html_text_box_events.h"

namespace corvane::qt {

class VelloraWidget;
class HTMLTextBoxWidget;

std::unique_ptr<VelloraEvents> makeSignalRelay(VelloraWidget& widget);
std::unique_ptr<HTMLTextBoxEvents> makeSignalRelay(HTMLTextBoxWidget& widget);

// An event argument as a Qt value: numbers as int or double, Boolean as bool, text as QString,
// a date as QDateTime; Empty, Null, Missing and objects as an invalid QVariant.
QVariant toQVariant(const Variant& value);
// The time of day a date value holds (its fraction of a day).
QTime timeOfDay(const Variant& value);

}  // namespace corvane::qt
