#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QToolButton>

namespace corvane::qt {

// The face of a graphical button: a picture instead of (or with) a caption, a background colour
// and three looks. Raised is the clear button; Sunken the set or chosen one; Grey the check
// button's third state, drawn sunken with a dithered face, the way a partly pressed button
// looks. The picture is drawn unscaled at the centre of the button, so that its pixels can be
// found again at (width - picture width) / 2, (height - picture height) / 2.
//
// It is a QToolButton so that programs and tests click it as any Qt button: a mouse press and
// release over it emits clicked(). Whether a click changes the look is the control's rule
// (QtCheckButton, QtOptionButton), which sets the look it wants.
class GraphicalButton : public QToolButton {
  Q_OBJECT

 public:
  enum class Look { Raised, Sunken, Grey };

  explicit GraphicalButton(QWidget* parent);

  Look look() const { return look_; }
  void setLook(Look look);
  void setPicture(const QImage& picture);
  const QImage& picture() const { return picture_; }
  // An invalid colour shows the style's own button face.
  void setFaceColor(const QColor& color);
  QColor faceColor() const { return faceColor_; }
  void setCaption(const QString& caption);
  void setCaptionFont(const QFont& font);
  // Where the picture is drawn, in the button's own pixels.
  QPoint pictureOrigin() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The click rule is the control's, not Qt's toggle.
  void nextCheckState() override {}

 private:
  void paintPanel(QPainter& painter, bool sunken);
  QRect faceRect() const;

  Look look_ = Look::Raised;
  QImage picture_;
  QColor faceColor_;
  QString caption_;
  QFont captionFont_;
};

}  // namespace corvane::qt
