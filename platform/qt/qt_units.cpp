#include "platform/qt/qt_units.h"

#include <QBitmap>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace corvane::qt {
namespace {

// The palette role that stands for a system colour index; the button face for the rest.
QPalette::ColorRole roleOfSystemColor(uint32_t index) {
  switch (index) {
    case 0x05:
      return QPalette::Base;  // window background
    case 0x08:
      return QPalette::Text;  // window text
    case 0x0D:
      return QPalette::Highlight;  // highlight
    case 0x0E:
      return QPalette::HighlightedText;  // highlighted text
    case 0x12:
      return QPalette::ButtonText;  // button text
    case 0x14:
      return QPalette::Light;  // 3D highlight
    case 0x10:
      return QPalette::Dark;  // button shadow
    case 0x18:
      return QPalette::ToolTipBase;  // tool tip background
    default:
      return QPalette::Button;  // button face and the rest
  }
}

}  // namespace

int toPixels(float twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

QRect toPixelRect(const Place& place) {
  // Both edges are rounded, so that neighbours placed edge to edge in twips stay edge to edge.
  const int left = toPixels(place.left);
  const int top = toPixels(place.top);
  const int right = toPixels(place.left + place.width);
  const int bottom = toPixels(place.top + place.height);
  return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

QString toQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string toUtf8(const QString& text) {
  return text.toUtf8().toStdString();
}

QColor toQColor(int32_t color, const QPalette& palette) {
  const uint32_t value = static_cast<uint32_t>(color);
  if (isSystemColor(color)) return palette.color(roleOfSystemColor(value & 0xFFu));
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

QImage toQImage(const Image& image) {
  QImage converted(image.width, image.height, QImage::Format_ARGB32);
  for (int y = 0; y < image.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(converted.scanLine(y));
    for (int x = 0; x < image.width; ++x) line[x] = image.at(x, y);
  }
  return converted;
}

Image fromQImage(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  Image converted(argb.width(), argb.height());
  for (int y = 0; y < argb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x) converted.set(x, y, line[x]);
  }
  return converted;
}

QCursor toCursor(const MousePointer& pointer) {
  if (pointer.image.width == 0 || pointer.image.height == 0) return QCursor(Qt::ArrowCursor);
  return QCursor(QPixmap::fromImage(toQImage(pointer.image)), pointer.hotX, pointer.hotY);
}

}  // namespace corvane::qt
