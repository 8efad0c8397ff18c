#pragma once

#include "host/image.h"
#include "pictures/about_page.h"

namespace corvane::pictures {

// Draws the about page as the headless platform shows it, at 15 twips to a pixel: the
// background from the top-left corner, the pictures stretched to their boxes (nearest pixel),
// then the labels in stacking order. Without a font engine, text is drawn "greeked": each
// visible character is a solid box of the label's colour with the font's size and weight
// (bold boxes are wider, italic ones slanted), spaces stay open, text is cut at the label's
// box. The page text colour is drawn black.
Image renderAboutPage(const AboutPage& page);

}  // namespace corvane::pictures
