#pragma once

#include <string>
#include <string_view>

namespace corvane {

inline constexpr const char* kAboutBoxTitle = "About Vellora ActiveX Control";

// The about box's text, lines separated by a single line feed and no line feed after the last:
// the product line, the maker's notice, the web and mail addresses, then the description, whose
// last line names the host program that uses the control ("is using by: <usingBy>.").
std::string aboutBoxText(std::string_view usingBy);

}  // namespace corvane
