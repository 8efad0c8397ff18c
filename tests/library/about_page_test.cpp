/*
 * Checks the about page first as data (size, background, labels and pictures), then as the image
 * renderAboutPage draws from it, and last as the property page that both controls name. Places on
 * the page are in twips and pictures in pixels, at 15 twips to the pixel, so the page of 6240 by
 * 4485 twips is drawn as 416 by 299 pixels. Labels and images are looked up by name, and the tests
 * assert that the pointers are set before they read through them.
 */
#include "pictures/about_page.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/vellora.h"
#include "pictures/about_render.h"
#include "pictures/toolbox_bitmaps.h"
#include "platform/headless/headless_host.h"
#include "sourcebox/html_text_box.h"

namespace corvane::pictures {
namespace {

// Compares field by field so that a failure shows which one differs. The expected values are given
// as left, top, width, height.
void expectPlace(const Place& actual, Place expected) {
  EXPECT_EQ(actual.left, expected.left);
  EXPECT_EQ(actual.top, expected.top);
  EXPECT_EQ(actual.width, expected.width);
  EXPECT_EQ(actual.height, expected.height);
}

TEST(AboutPage, SizeCaptionAndBackground) {
  const AboutPage& page = aboutPage();
  EXPECT_EQ(page.name, "about");
  EXPECT_EQ(page.caption, "About Corvane");
  EXPECT_EQ(page.width, 6240);
  EXPECT_EQ(page.height, 4485);
  EXPECT_TRUE(page.persistentDrawing);
  const Image& back = page.background;
  ASSERT_EQ(back.width, 416);
  // One row more than the page shows: 4485 / 15 = 299.
  ASSERT_EQ(back.height, 300);
  // The mask drops the top byte, leaving red, green and blue as 0xRRGGBB.
  EXPECT_EQ(back.at(0, 0) & 0xFFFFFF, 0x4682B4u) << "steel blue at the top";
  // Row 200 is two thirds of the 300 rows, so this pixel checks where the fade has ended.
  EXPECT_EQ(back.at(200, 200) & 0xFFFFFF, 0xFFFFFFu) << "white from two thirds down";
  EXPECT_EQ(back.at(415, 299) & 0xFFFFFF, 0xFFFFFFu);
  const uint32_t middle = back.at(10, 100) & 0xFFFFFF;
  EXPECT_NE(middle, 0x4682B4u);
  EXPECT_NE(middle, 0xFFFFFFu) << "fading in between";
}

TEST(AboutPage, TitleAndItsShadow) {
  const AboutPage& page = aboutPage();
  const AboutLabel* title = page.label("Label1");
  const AboutLabel* shadow = page.label("Label2");
  ASSERT_TRUE(title && shadow);
  expectPlace(title->place, {120, 240, 5895, 495});
  // The shadow has the title's size and is moved 15 twips, one pixel, to the right and down.
  expectPlace(shadow->place, {135, 255, 5895, 495});
  for (const AboutLabel* l : {title, shadow}) {
    EXPECT_EQ(l->text, "About Corvane");
    EXPECT_EQ(l->fontName, "Arial");
    EXPECT_EQ(l->fontSize, 24);
    EXPECT_TRUE(l->bold && l->italic && l->transparent);
  }
  EXPECT_EQ(title->color, kPageTextColor);
  // 8421504 is 0x808080, a mid grey with three equal bytes, so the order of red and blue does not
  // matter here.
  EXPECT_EQ(shadow->color, 8421504);
  // The shadow lies under the title.
  EXPECT_LT(shadow - page.labels.data(), title - page.labels.data());
}

TEST(AboutPage, DescriptionAndContactBlock) {
  const AboutPage& page = aboutPage();
  const AboutLabel* line = page.label("Label3");
  ASSERT_TRUE(line);
  expectPlace(line->place, {120, 840, 6015, 375});
  EXPECT_EQ(line->text, "Complete HTML editor & viewer ActiveX 32-bits controls.");
  EXPECT_FALSE(line->useMnemonic) << "the ampersand is shown";
  EXPECT_EQ(line->fontSize, 9.75f);
  // Records that at least one link was seen. Without it the comparison in the loop would also pass
  // on a page with no link text and no blue label.
  bool anyLink = false;
  for (int n = 4; n <= 11; ++n) {
    const AboutLabel* l = page.label("Label" + std::to_string(n));
    ASSERT_TRUE(l) << n;
    EXPECT_TRUE(l->place.left == 120 || l->place.left == 240 || l->place.left == 1440) << n;
    EXPECT_GE(l->place.top, 1200) << n;
    EXPECT_LE(l->place.top, 3000) << n;
    EXPECT_EQ(l->place.width, 6015) << n;
    EXPECT_EQ(l->place.height, 375) << n;
    EXPECT_EQ(l->fontName, "Arial");
    EXPECT_EQ(l->fontSize, 9.75f);
    EXPECT_EQ(l->bold, n == 4) << "only the first line is bold";
    EXPECT_TRUE(l->color == kPageTextColor || l->color == kLinkBlue) << n;
    const bool link = l->text.find("example.org") != std::string::npos;
    // Holds in both directions: a label with link text must be blue, and a blue label must have
    // link text.
    EXPECT_EQ(link, l->color == kLinkBlue) << l->text;
    anyLink |= link;
  }
  EXPECT_TRUE(anyLink);
  // Label4 and Label11 can be read without another check, because the loop has already asserted
  // that both exist.
  EXPECT_EQ(page.label("Label4")->text, "The Corvane developers");
  EXPECT_EQ(page.label("Label4")->place.top, 1200);
  EXPECT_EQ(page.label("Label11")->place.top, 3000);
}

TEST(AboutPage, Pictures) {
  const AboutPage& page = aboutPage();
  const AboutImage* pen = page.image("Image3");
  const AboutImage* editor = page.image("Image1");
  const AboutImage* box = page.image("Image2");
  ASSERT_TRUE(pen && editor && box);
  expectPlace(pen->place, {4680, 1560, 1335, 1965});
  expectPlace(editor->place, {2520, 3720, 480, 480});
  expectPlace(box->place, {3360, 3720, 480, 480});
  // The picture is larger than its place of 1335 by 1965 twips, which is 89 by 131 pixels, so
  // stretching shrinks it.
  EXPECT_EQ(pen->picture.width, 146);
  EXPECT_EQ(pen->picture.height, 211);
  // The two controls' pictures must equal their 16 by 16 toolbox bitmaps. Their places of 480
  // twips are 32 pixels wide, so these are enlarged to twice their size.
  EXPECT_EQ(editor->picture, toolboxPicture16(kVelloraBitmap));
  EXPECT_EQ(box->picture, toolboxPicture16(kHTMLTextBoxBitmap));
  for (const AboutImage* i : {pen, editor, box}) EXPECT_TRUE(i->stretch);
}

TEST(AboutPageRendering, DrawsBackgroundPicturesAndText) {
  const AboutPage& page = aboutPage();
  const Image image = renderAboutPage(page);
  ASSERT_EQ(image.width, 416);
  ASSERT_EQ(image.height, 299);
  // A corner no label or picture covers shows the background.
  EXPECT_EQ(image.at(410, 2), page.background.at(410, 2));
  // Image1 (2520, 3720 twips = 168, 248 px), its 16 x 16 picture stretched to 32 x 32.
  EXPECT_EQ(image.at(168, 248), page.image("Image1")->picture.at(0, 0));
  // The last of the 32 drawn pixels must match the last of the 16 source pixels, so the picture
  // has to fill its place right to the far corner.
  EXPECT_EQ(image.at(168 + 31, 248 + 31), page.image("Image1")->picture.at(15, 15));
  // Image3 covers its 89 x 131 pixel box with its drawing.
  EXPECT_EQ(image.at(312, 104), page.image("Image3")->picture.at(0, 0));
  // A link's characters in blue, the title's in black over its grey shadow.
  int blue = 0, black = 0, grey = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const uint32_t p = image.at(x, y) & 0xFFFFFF;
      blue += p == 0x0000FF;
      // The limit of 50 rows takes in the title, rows 16 to 48, and its shadow, rows 17 to 49. The
      // description starts at row 56 (840 / 15), so its text is not counted.
      black += p == 0x000000 && y < 50;
      grey += p == 0x808080 && y < 50;
    }
  // Only lower bounds are checked, so the test does not depend on the exact shape of the
  // characters.
  EXPECT_GT(blue, 100);
  EXPECT_GT(black, 500);
  EXPECT_GT(grey, 10);
}

TEST(AboutPage, BothControlsNameItAsTheirPropertyPage) {
  headless::HeadlessHost host;
  Vellora editor(host);
  HTMLTextBox box(host);
  // Comparing with a list of one name also requires that the control offers no further page.
  EXPECT_EQ(editor.container().propertyPages(), std::vector<std::string>{aboutPage().name});
  EXPECT_EQ(box.container().propertyPages(), std::vector<std::string>{aboutPage().name});
}

}  // namespace
}  // namespace corvane::pictures
