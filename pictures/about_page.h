#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/controls.h"
#include "host/image.h"

namespace corvane::pictures {

// A label of the about page. Every label is transparent, so the page's picture shows behind
// its text, and shows an ampersand as a character (no access key).
struct AboutLabel {
  std::string name;
  Place place;  // twips
  std::string text;
  std::string fontName;
  float fontSize = 0;  // points
  bool bold = false;
  bool italic = false;
  int32_t color = 0;  // colour value, or kPageTextColor
  bool transparent = true;
  bool useMnemonic = false;
};

// A picture of the page, stretched to its box.
struct AboutImage {
  std::string name;
  Place place;  // twips
  Image picture;
  bool stretch = true;
};

// The property page `about`: static content only. It reacts to nothing, applies nothing and
// reads nothing from the controls; a platform draws it from this description.
struct AboutPage {
  std::string name;     // "about"
  std::string caption;  // "About Corvane"
  float width = 0;      // twips
  float height = 0;
  // Drawn from the top-left corner, behind everything; the page keeps its drawing.
  Image background;
  bool persistentDrawing = true;
  // In stacking order, bottom to top: the title's grey shadow lies under the title.
  std::vector<AboutLabel> labels;
  std::vector<AboutImage> images;

  const AboutLabel* label(const std::string& labelName) const;
  const AboutImage* image(const std::string& imageName) const;
};

// The page's own text colour: the platform's button text colour (a system colour value).
inline constexpr int32_t kPageTextColor = static_cast<int32_t>(0x80000012u);
// Grey of the title's shadow and blue of the links.
inline constexpr int32_t kShadowGrey = 8421504;  // &H00808080&
inline constexpr int32_t kLinkBlue = 16711680;   // &H00FF0000&

const AboutPage& aboutPage();

// The 416 x 300 background: steel blue at the top fading to white at two thirds of the
// height, white below.
Image aboutBackground();
// Image3's 146 x 211 picture: a sheet of paper with lines of text and a pen writing on it.
Image aboutPenPicture();

}  // namespace corvane::pictures
