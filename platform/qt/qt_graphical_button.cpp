/*
 * Paints a tool button in layers and keeps its checked state in step with its look. The setters
 * store a value and ask for a repaint; paintEvent then draws the panel, face colour, dither,
 * picture, caption and focus frame in that order, each over the ones before.
 */
#include "platform/qt/qt_graphical_button.h"

#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace corvane::qt {

GraphicalButton::GraphicalButton(QWidget* parent) : QToolButton(parent) {
  setFocusPolicy(Qt::TabFocus);
  // setChecked() has no effect on a button that is not checkable, so setLook depends on this.
  setCheckable(true);
}

void GraphicalButton::setLook(Look look) {
  look_ = look;
  // The checked state mirrors the look for accessibility and for programs that ask Qt.
  const bool blocked = blockSignals(true);
  setChecked(look != Look::Raised);
  blockSignals(blocked);
  // Needed even when the checked state stays the same, as between Sunken and Grey.
  update();
}

void GraphicalButton::setPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void GraphicalButton::setFaceColor(const QColor& color) {
  faceColor_ = color;
  update();
}

void GraphicalButton::setCaption(const QString& caption) {
  caption_ = caption;
  update();
}

void GraphicalButton::setCaptionFont(const QFont& font) {
  captionFont_ = font;
  update();
}

QPoint GraphicalButton::pictureOrigin() const {
  return QPoint((width() - picture_.width()) / 2, (height() - picture_.height()) / 2);
}

QRect GraphicalButton::faceRect() const {
  return rect().adjusted(2, 2, -2, -2);
}

void GraphicalButton::paintPanel(QPainter& painter, bool sunken) {
  QStyleOptionToolButton option;
  initStyleOption(&option);
  // initStyleOption takes these bits from the button's real state; clearing them lets `sunken`
  // alone decide, and the panel does not change under the mouse.
  option.state &= ~(QStyle::State_Sunken | QStyle::State_On | QStyle::State_Raised |
                    QStyle::State_MouseOver | QStyle::State_AutoRaise);
  option.state |= sunken ? (QStyle::State_Sunken | QStyle::State_On) : QStyle::State_Raised;
  option.features &= ~QStyleOptionToolButton::Menu;
  option.subControls = QStyle::SC_ToolButton;
  option.activeSubControls = sunken ? QStyle::SC_ToolButton : QStyle::SC_None;
  style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, this);
}

void GraphicalButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const bool sunken = look_ != Look::Raised || isDown();
  paintPanel(painter, sunken);
  if (faceColor_.isValid()) painter.fillRect(faceRect(), faceColor_);
  // The pattern leaves pixels between its dots unpainted, so the face colour shows through. While
  // pressed, a grey button loses the dither and looks like a sunken one.
  if (look_ == Look::Grey && !isDown())
    painter.fillRect(faceRect(), QBrush(palette().color(QPalette::Light), Qt::Dense4Pattern));
  if (!picture_.isNull()) painter.drawImage(pictureOrigin(), picture_);
  if (!caption_.isEmpty()) {
    painter.setFont(captionFont_);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(rect(), Qt::AlignCenter, caption_);
  }
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = faceRect();
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

}  // namespace corvane::qt
