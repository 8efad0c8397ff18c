#pragma once

#include <QColor>
#include <QCursor>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/rich_text_box.h"
#include "host/control_checks.h"
#include "host/image.h"

namespace corvane::qt {

// Places and sizes of the controls are in twips; Qt widgets are placed in device-independent
// pixels, 15 twips to a pixel.
inline constexpr float kTwipsPerPixel = 15;

// Twips to whole pixels, rounded to the nearest pixel.
int toPixels(float twips);
// The widget geometry of a place in twips.
QRect toPixelRect(const Place& place);
// Pixels to twips.
inline float toTwips(double pixels) {
  return static_cast<float>(pixels * kTwipsPerPixel);
}

QString toQString(std::string_view utf8);
std::string toUtf8(const QString& text);

// The platform's system colours as colour values (0x80000000 + index); the button face is the
// background of new surfaces and buttons.
inline constexpr int32_t kSystemColorFlag = static_cast<int32_t>(0x80000000u);
inline constexpr int32_t kButtonFace = static_cast<int32_t>(0x8000000Fu);
// The colour a colour value 0x00BBGGRR shows; system colours come from the widget's palette.
QColor toQColor(int32_t color, const QPalette& palette);

// An Image (0xAARRGGBB, rows top to bottom) as a QImage with alpha, and back.
QImage toQImage(const Image& image);
Image fromQImage(const QImage& image);
// A mouse pointer picture with its hot spot as a cursor.
QCursor toCursor(const MousePointer& pointer);

}  // namespace corvane::qt
