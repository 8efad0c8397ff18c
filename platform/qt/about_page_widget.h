#pragma once

#include <QWidget>

#include "pictures/about_page.h"

namespace corvane::qt {

// The property page "about" as a QWidget: a fixed page of 6240 x 4485 twips (416 x 299 pixels)
// that draws the page description with QPainter, in this order: the background picture from
// the top-left corner, the three pictures stretched to their boxes (nearest pixel, like the
// platform's stretched image), then the labels in stacking order, each transparent, in its
// font and colour, cut at its box and wrapped at word ends; an ampersand shows as itself.
// Font sizes are converted at 20 twips to a point, so the text has the page's proportions
// whatever the screen's resolution. The page reacts to nothing.
class AboutPageWidget : public QWidget {
  Q_OBJECT

 public:
  explicit AboutPageWidget(QWidget* parent = nullptr);
  // Shows another description (tests, or a program that adds to the page).
  AboutPageWidget(const pictures::AboutPage& page, QWidget* parent);

  const pictures::AboutPage& page() const { return page_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void paintLabel(QPainter& painter, const pictures::AboutLabel& label) const;

  pictures::AboutPage page_;
};

}  // namespace corvane::qt
