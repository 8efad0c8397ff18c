/*
 * Turns an event's member id into its name by position in a constant table, so a name out of step
 * with the MemberId enum would mislabel events.
 */
#include "editor/vellora_events.h"

#include <array>

namespace corvane {

namespace {

// Indexed by member id - 1, in the order of the event interface.
constexpr std::array<std::string_view, VelloraEvents::kEventCount> kEventNames{
    "OnColorClick",      "OnColorChange",    "OnColorCancelClick",    "OnColorPaletteOversize",
    "OnToolbarOversize", "OnBoldClick",      "OnItalicClick",         "OnUnderlineClick",
    "OnStrikeThruClick", "OnBulletsClick",   "OnAlignmentChange",     "OnFontChange",
    "OnFontSizeChange",  "OnEditBoxClick",   "OnEditBoxMouseMove",    "OnEditBoxMouseDown",
    "OnEditBoxMouseUp",  "OnEditBoxChange",  "OnEditBoxSelectChange", "OnEditBoxKeyPress",
    "OnResize",          "OnDiskAccess",     "RTF2HTMLProgress",      "RTF2HTMLStart",
    "RTF2HTMLEnd",       "OnOpenStateStart", "OnOpenStateEnd",
};

}  // namespace

std::string_view VelloraEvents::name(int32_t memberId) {
  // Must precede the lookup, which isn't range-checked: id 0 would become a huge unsigned index.
  if (memberId < 1 || memberId > kEventCount) return {};
  // Id 27 reads entry 26, "OnOpenStateEnd"; the view refers to a literal and never expires.
  return kEventNames[size_t(memberId - 1)];
}

}  // namespace corvane
