/*
 * Paints a page description at a fixed size, converting its twips to pixels. The constructor
 * copies the description and takes caption, size and paint attribute from it once; each paint then
 * reads the copy again, drawing background, images and labels in that order, so later items cover
 * earlier ones.
 */
#include "platform/qt/about_page_widget.h"

#include <QPainter>
#include <cmath>

#include "platform/qt/qt_units.h"

namespace corvane::qt {
namespace {

// Points to pixels through twips: 20 twips to a point, 15 to a pixel.
int pixelSizeOfPoints(float points) {
  // 8 points are 160 twips, or 10.67 pixels, which rounds to 11. The lower bound of 1 is there
  // because Qt accepts only pixel sizes above zero.
  return std::max(1, static_cast<int>(std::lround(points * 20 / kTwipsPerPixel)));
}

QFont fontOf(const pictures::AboutLabel& label) {
  QFont font(toQString(label.fontName));
  font.setPixelSize(pixelSizeOfPoints(label.fontSize));
  font.setBold(label.bold);
  font.setItalic(label.italic);
  return font;
}

}  // namespace

AboutPageWidget::AboutPageWidget(QWidget* parent)
    : AboutPageWidget(pictures::aboutPage(), parent) {}

AboutPageWidget::AboutPageWidget(const pictures::AboutPage& page, QWidget* parent)
    : QWidget(parent), page_(page) {
  setWindowTitle(toQString(page_.caption));
  setFixedSize(sizeHint());
  // The drawing does not change, so Qt may keep it instead of asking again.
  setAttribute(Qt::WA_OpaquePaintEvent, page_.persistentDrawing);
}

QSize AboutPageWidget::sizeHint() const {
  return QSize(toPixels(page_.width), toPixels(page_.height));
}

void AboutPageWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // With the opaque attribute set Qt does not erase the widget beforehand, so this fill has to
  // cover the whole rectangle.
  painter.fillRect(rect(), palette().color(QPalette::Window));
  painter.drawImage(QPoint(0, 0), toQImage(page_.background));
  for (const pictures::AboutImage& image : page_.images) {
    const QRect box = toPixelRect(image.place);
    if (image.stretch)
      painter.drawImage(box, toQImage(image.picture));
    else
      painter.drawImage(box.topLeft(), toQImage(image.picture));
  }
  for (const pictures::AboutLabel& label : page_.labels) paintLabel(painter, label);
}

void AboutPageWidget::paintLabel(QPainter& painter, const pictures::AboutLabel& label) const {
  const QRect box = toPixelRect(label.place);
  // The saved state keeps one label's clip, font and pen from carrying over to the next.
  painter.save();
  painter.setClipRect(box);
  if (!label.transparent) painter.fillRect(box, palette().color(QPalette::Window));
  painter.setFont(fontOf(label));
  painter.setPen(toQColor(label.color, palette()));
  int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
  if (label.useMnemonic) flags |= Qt::TextShowMnemonic;
  painter.drawText(box, flags, toQString(label.text));
  painter.restore();
}

}  // namespace corvane::qt
