// The about page drawn headless (as `corvane about` writes it) against the Qt widget's drawing:
// each label's text lands in the same place with about the same extent, not pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "pictures/about_render.h"
#include "pictures/label_text.h"
#include "platform/qt/about_page_widget.h"
#include "qt_widget_input.h"

namespace corvane::qt {
namespace {

using pictures::AboutLabel;
using pictures::AboutPage;

// Where a drawing differs from the drawing without any label: the ink of the labels drawn.
struct Ink {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  int pixels = 0;
};

template <typename With, typename Without>
Ink inkBetween(int width, int height, With with, Without without) {
  Ink ink;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (with(x, y) == without(x, y)) continue;
      ink.left = std::min(ink.left, x);
      ink.top = std::min(ink.top, y);
      ink.right = std::max(ink.right, x);
      ink.bottom = std::max(ink.bottom, y);
      ++ink.pixels;
    }
  return ink;
}

AboutPage pageWith(const AboutLabel* label) {
  AboutPage page = pictures::aboutPage();
  page.labels.clear();
  if (label) page.labels.push_back(*label);
  return page;
}

Ink headlessInk(const AboutLabel& label) {
  const Image with = pictures::renderAboutPage(pageWith(&label));
  const Image without = pictures::renderAboutPage(pageWith(nullptr));
  return inkBetween(
      with.width, with.height, [&](int x, int y) { return with.at(x, y) & 0xFFFFFF; },
      [&](int x, int y) { return without.at(x, y) & 0xFFFFFF; });
}

Ink widgetInk(const AboutLabel& label) {
  AboutPageWidget withWidget(pageWith(&label), nullptr);
  AboutPageWidget withoutWidget(pageWith(nullptr), nullptr);
  const QImage with = testing::screenshot(&withWidget);
  const QImage without = testing::screenshot(&withoutWidget);
  return inkBetween(
      with.width(), with.height(), [&](int x, int y) { return with.pixel(x, y) & 0xFFFFFF; },
      [&](int x, int y) { return without.pixel(x, y) & 0xFFFFFF; });
}

TEST(AboutPageRendering, HeadlessTextLiesWhereTheWidgetDrawsIt) {
  if (!pictures::fontEngineAvailable()) GTEST_SKIP() << "built without FreeType and fontconfig";
  int compared = 0;
  for (const AboutLabel& label : pictures::aboutPage().labels) {
    if (label.text.find_first_not_of(' ') == std::string::npos) continue;
    SCOPED_TRACE(label.name + ": " + label.text);
    const Ink headless = headlessInk(label), widget = widgetInk(label);
    ASSERT_GT(widget.pixels, 0);
    ASSERT_GT(headless.pixels, 0);
    // The same text box: edges within a few pixels (hinting and rounding differ).
    constexpr int kTolerance = 4;
    EXPECT_NEAR(headless.left, widget.left, kTolerance);
    EXPECT_NEAR(headless.top, widget.top, kTolerance);
    EXPECT_NEAR(headless.right, widget.right, kTolerance * 2);
    EXPECT_NEAR(headless.bottom, widget.bottom, kTolerance);
    // About the same amount of ink: real glyphs, not boxes.
    const double ratio = double(headless.pixels) / widget.pixels;
    EXPECT_GT(ratio, 0.6);
    EXPECT_LT(ratio, 1.6);
    ++compared;
  }
  EXPECT_GE(compared, 8);
}

}  // namespace
}  // namespace corvane::qt
