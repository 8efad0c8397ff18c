#pragma once

#include "host/image.h"
#include "pictures/about_page.h"

namespace corvane::pictures {

// Draws the about page as the headless platform shows it, at 15 twips to a pixel: the
// background from the top-left corner, the pictures stretched to their boxes (nearest pixel),
// then the labels in stacking order, each with its font (found through the system's font
// configuration, a metric-compatible face standing in for one that is not installed), word
// wrapped and cut at its box, as the Qt widget draws them. A build without a font engine draws
// text "greeked": each visible character a solid box of the label's colour with the font's size
// and weight. The page text colour is drawn black.
Image renderAboutPage(const AboutPage& page);

}  // namespace corvane::pictures
