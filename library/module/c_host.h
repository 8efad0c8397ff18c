#pragma once

// The host a C program's control lives on: the headless host (child controls, text files,
// printing devices), with the services the program supplied in place of the defaults.

#include <string>

#include "library/corvane_c.h"
#include "platform/headless/headless_host.h"

namespace corvane::library::c_abi {

class CHost : public headless::HeadlessHost {
 public:
  // Copies the part of the table the caller's size covers; services may be null.
  CHost(const CorvaneCHostServices* services, void* context);

  void yield() override;
  void messageBox(const std::string& text, MessageIcon icon, const std::string& title) override;
  Variant timeOfDay() override;
  int16_t screenFontCount() const override;
  std::string screenFont(int16_t index) const override;
  std::string decimalSeparator() const override;

 private:
  CorvaneCHostServices services_{};
  void* context_;
};

}  // namespace corvane::library::c_abi
