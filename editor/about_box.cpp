/*
 * Builds the about box's message by appending the caller's text and a full stop to a fixed notice,
 * so an empty argument makes the last line end in "by: .".
 */
#include "editor/about_box.h"

namespace corvane {

std::string aboutBoxText(std::string_view usingBy) {
  std::string text =
      "Vellora ActiveX 32-bits control\n"
      "Copyright (c) the Corvane project contributors\n"
      "\n"
      "https://corvane.example.org/\n"
      "https://corvane.example.org/vellora/\n"
      "\n"
      "info@corvane.example.org\n"
      "support@corvane.example.org\n"
      "\n"
      "HTML Visual Editor 32-bits ActiveX Control\n"
      "for Windows. Thanks for using\n"
      "this control. This control\n"
      "is using by: ";
  text += usingBy;
  text += '.';
  return text;
}

}  // namespace corvane
