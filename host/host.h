#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/export_host.h"
#include "core/variant.h"
#include "host/controls.h"
#include "host/text_files.h"

namespace corvane {

enum class MessageIcon : uint8_t { Information, Error };

// The services a control host gives the controls. Everything runs on one thread: raising an
// event and yield() are the only points where host code runs in the middle of a method. The
// export's needs (ExportHost) are among them; its file is one of files().
class Host : public ExportHost {
 public:
  // Processes pending input and host calls, then returns.
  void yield() override = 0;
  // A modal message box with one OK button.
  virtual void messageBox(const std::string& text, MessageIcon icon, const std::string& title) = 0;
  // The current time as a date-time Variant with the date part 0, read anew each time.
  Variant timeOfDay() override { return corvane::timeOfDay(); }
  // The screen fonts, by index 0 to count - 1.
  virtual int16_t screenFontCount() const = 0;
  virtual std::string screenFont(int16_t index) const = 0;
  // The decimal separator of the user's number format.
  std::string decimalSeparator() const override { return "."; }
  // Sequential text files under free file numbers.
  virtual TextFiles& files() = 0;
  // The export file is one of them.
  int16_t freeFileNumber() final { return files().freeFile(); }
  void openTextFile(int16_t number, const std::string& path, bool append) final {
    files().openReplacement(number, path, append ? FileMode::Append : FileMode::Output);
  }
  void writeTextLine(int16_t number, std::string_view text) final {
    files().writeLine(number, text);
  }
  void closeTextFile(int16_t number) final { files().close(number); }
  // The device handle a print goes to when the caller names none.
  virtual int32_t defaultPrinter() const = 0;
  // A new control surface of the given design size (twips), owned by the caller.
  virtual std::unique_ptr<Container> createContainer(const std::string& className, float width,
                                                     float height) = 0;
};

}  // namespace corvane
