/*
 * Answers the runtime's requests to its host from the C program's service table, and falls back to
 * the headless host for a service the program left out. The table is copied once, at construction,
 * and each call passes the program's context back to it. The text a service returns is copied into
 * a string at once.
 */
#include "library/module/c_host.h"

#include <algorithm>
#include <cstring>

#include "core/error.h"

namespace corvane::library::c_abi {

CHost::CHost(const CorvaneCHostServices* services, void* context) : context_(context) {
  // Services beyond the caller's size stay null and so take the default.
  if (services)
    std::memcpy(&services_, services, std::min<size_t>(services->size, sizeof services_));
  services_.size = sizeof services_;
}

void CHost::yield() {
  if (services_.Yield)
    services_.Yield(context_);
  else
    HeadlessHost::yield();
}

void CHost::messageBox(const std::string& text, MessageIcon icon, const std::string& title) {
  if (services_.MessageBox)
    services_.MessageBox(context_, text.c_str(), icon == MessageIcon::Error ? 1 : 0, title.c_str());
  else
    HeadlessHost::messageBox(text, icon, title);
}

Variant CHost::timeOfDay() {
  return services_.TimeOfDay ? Variant::date(services_.TimeOfDay(context_))
                             : HeadlessHost::timeOfDay();
}

int16_t CHost::screenFontCount() const {
  if (!services_.ScreenFontCount) return HeadlessHost::screenFontCount();
  const int32_t count = services_.ScreenFontCount(context_);
  // Limited before narrowing: 40000 becomes 32767 and -1 becomes 0.
  return int16_t(std::clamp<int32_t>(count, 0, INT16_MAX));
}

std::string CHost::screenFont(int16_t index) const {
  // The count service decides for the names as well, so that both come from the same list.
  if (!services_.ScreenFontCount) return HeadlessHost::screenFont(index);
  if (index < 0 || index >= screenFontCount() || !services_.ScreenFont)
    throw Error(err::kInvalidPropertyIndex, "screen font " + std::to_string(index));
  const char* name = services_.ScreenFont(context_, index);
  return name ? name : "";
}

std::string CHost::decimalSeparator() const {
  if (!services_.DecimalSeparator) return HeadlessHost::decimalSeparator();
  const char* separator = services_.DecimalSeparator(context_);
  // A null or empty answer also takes the default.
  return separator && *separator ? separator : HeadlessHost::decimalSeparator();
}

}  // namespace corvane::library::c_abi
