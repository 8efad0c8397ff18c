// The about page as the Qt front end draws it, compared with its description.
#include "platform/qt/about_page_widget.h"

#include <gtest/gtest.h>

#include "pictures/toolbox_bitmaps.h"
#include "platform/qt/qt_units.h"
#include "qt_widget_input.h"

namespace corvane::qt {
namespace {

using pictures::AboutPage;
using testing::artifactPath;
using testing::screenshot;

// How many pixels of a rectangle have exactly this colour.
int countColour(const QImage& image, const QRect& area, QColor colour) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (QColor(image.pixel(x, y)) == colour) ++count;
  return count;
}

class AboutPageWidgetTest : public ::testing::Test {
 protected:
  AboutPageWidgetTest() : shot_(screenshot(&widget_)) {}
  const AboutPage& page() { return widget_.page(); }
  // A label's box on the page (the contact lines reach beyond the page's right edge).
  QRect area(const char* label) {
    return toPixelRect(page().label(label)->place).intersected(shot_.rect());
  }

  AboutPageWidget widget_;
  QImage shot_;
};

TEST_F(AboutPageWidgetTest, ThePageHasItsDesignSizeAndCaption) {
  EXPECT_EQ(widget_.size(), QSize(416, 299));
  EXPECT_EQ(widget_.windowTitle(), "About Corvane");
  ASSERT_TRUE(shot_.save(artifactPath("about-page.png")));
}

TEST_F(AboutPageWidgetTest, TheBackgroundShowsWhereNothingLiesOnIt) {
  // Below the title's shadow and left of the contact lines, and at the bottom right corner.
  for (const QPoint at : {QPoint(2, 2), QPoint(410, 290), QPoint(3, 200)}) {
    SCOPED_TRACE(at.x());
    EXPECT_EQ(QColor(shot_.pixel(at)), QColor(page().background.at(at.x(), at.y()) & 0xFFFFFF));
  }
}

TEST_F(AboutPageWidgetTest, TheToolboxPicturesAreStretchedToTheirBoxes) {
  for (const auto& [name, resource] : {std::pair{"Image1", pictures::kVelloraBitmap},
                                       std::pair{"Image2", pictures::kHTMLTextBoxBitmap}}) {
    SCOPED_TRACE(name);
    const QRect box = toPixelRect(page().image(name)->place);
    ASSERT_EQ(box.size(), QSize(32, 32));
    const Image picture = pictures::toolboxPicture16(resource);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        EXPECT_EQ(QColor(shot_.pixel(box.left() + 2 * x + 1, box.top() + 2 * y + 1)),
                  QColor(picture.at(x, y) & 0xFFFFFF))
            << x << "," << y;
  }
}

TEST_F(AboutPageWidgetTest, TheTitleHasAGreyShadowAndTheLinksAreBlue) {
  const QRect title = area("Label1").united(area("Label2"));
  EXPECT_GT(countColour(shot_, title, QColor(0x80, 0x80, 0x80)), 50) << "the shadow";
  const QColor text = widget_.palette().color(QPalette::ButtonText);
  EXPECT_GT(countColour(shot_, title, text), 50) << "the title in the page's text colour";
  EXPECT_GT(countColour(shot_, area("Label6"), QColor(0, 0, 255)), 20) << "a link";
  const QRect beforeTheLink = area("Label5").intersected(QRect(0, 0, area("Label6").left(), 299));
  EXPECT_EQ(countColour(shot_, beforeTheLink, QColor(0, 0, 255)), 0) << "not a link";
  int dark = 0;  // small text is smoothed: count the pixels near the text colour
  for (int y = beforeTheLink.top(); y <= beforeTheLink.bottom(); ++y)
    for (int x = beforeTheLink.left(); x <= beforeTheLink.right(); ++x)
      if (QColor(shot_.pixel(x, y)).lightness() < 96) ++dark;
  EXPECT_GT(dark, 20) << "\"Web site:\" in the page's text colour";
}

}  // namespace
}  // namespace corvane::qt
