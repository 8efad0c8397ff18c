#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/variant.h"
#include "host/controls.h"
#include "host/text_files.h"

namespace corvane {

enum class MessageIcon : uint8_t { Information, Error };

// The services a control host gives the controls. Everything runs on one thread: raising an
// event and yield() are the only points where host code runs in the middle of a method.
class Host {
 public:
  virtual ~Host() = default;

  // Processes pending input and host calls, then returns.
  virtual void yield() = 0;
  // A modal message box with one OK button.
  virtual void messageBox(const std::string& text, MessageIcon icon, const std::string& title) = 0;
  // The current time as a date-time Variant with the date part 0, read anew each time.
  virtual Variant timeOfDay() { return corvane::timeOfDay(); }
  // The screen fonts, by index 0 to count - 1.
  virtual int16_t screenFontCount() const = 0;
  virtual std::string screenFont(int16_t index) const = 0;
  // The decimal separator of the user's number format.
  virtual std::string decimalSeparator() const { return "."; }
  // Sequential text files under free file numbers.
  virtual TextFiles& files() = 0;
  // The device handle a print goes to when the caller names none.
  virtual int32_t defaultPrinter() const = 0;
  // A new control surface of the given design size (twips), owned by the caller.
  virtual std::unique_ptr<Container> createContainer(const std::string& className, float width,
                                                     float height) = 0;
};

}  // namespace corvane
