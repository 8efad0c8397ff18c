#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/text_files.h"
#include "platform/headless/headless_container.h"
#include "platform/headless/print_devices.h"

namespace corvane::headless {

namespace detail {
struct ContainerRegistry;
}

// A message box the host showed, as the control asked for it.
struct RecordedMessage {
  std::string text;
  MessageIcon icon = MessageIcon::Information;
  std::string title;
  friend bool operator==(const RecordedMessage&, const RecordedMessage&) = default;
};

// The host without a toolkit: for command-line tools, embedding in converters, and tests. A
// test or host program stands in for the user and the message loop:
// - yield() runs the yield hook (nothing by default), so a test can type, call methods or
//   cancel from inside a long pass. The hook runs again for every nested yield, so a hook that
//   starts a pass which yields must guard against running into itself;
// - message boxes are recorded and answered OK; an installed handler sees each one after it
//   is recorded;
// - the screen fonts are a fixed list that the program can replace;
// - printing goes to the devices registered in printers();
// - the containers it creates are HeadlessContainers, found again by class name.
// The host must outlive the containers and controls it made.
class HeadlessHost : public Host {
 public:
  using YieldHook = std::function<void()>;
  using MessageBoxHandler =
      std::function<void(const std::string& text, MessageIcon icon, const std::string& title)>;
  using Clock = std::function<Variant()>;

  HeadlessHost();
  ~HeadlessHost() override;

  void yield() override;
  void setYieldHook(YieldHook hook) { yieldHook_ = std::move(hook); }
  // How many times yield() ran.
  long yieldCount() const { return yieldCount_; }

  void messageBox(const std::string& text, MessageIcon icon, const std::string& title) override;
  void setMessageBoxHandler(MessageBoxHandler handler) { messageBoxHandler_ = std::move(handler); }
  const std::vector<RecordedMessage>& messages() const { return messages_; }
  void clearMessages() { messages_.clear(); }

  // The time of day from the clock the program set, else the current local time.
  Variant timeOfDay() override;
  void setClock(Clock clock) { clock_ = std::move(clock); }

  // Fixed in this order: Arial, Courier New, Georgia, MS Sans Serif, Tahoma, Times New Roman,
  // Verdana.
  static const std::vector<std::string>& defaultScreenFonts();
  int16_t screenFontCount() const override;
  // Error 381 for an index outside 0 to count - 1.
  std::string screenFont(int16_t index) const override;
  // Replaces the list (error 6 for more than 32767 names).
  void setScreenFonts(std::vector<std::string> fonts);

  std::string decimalSeparator() const override { return decimalSeparator_; }
  // Error 380 for the empty text.
  void setDecimalSeparator(std::string separator);

  TextFiles& files() override { return files_; }

  PrintDevices& printers() { return printers_; }
  // The first device registered, or 0 when none is (printing to 0 fails with error 5).
  int32_t defaultPrinter() const override { return printers_.defaultDevice(); }

  // A HeadlessContainer (380 for a negative size).
  std::unique_ptr<Container> createContainer(const std::string& className, float width,
                                             float height) override;
  // The newest living container of that class name, or nullptr: how a test reaches the
  // surface of a control that owns its container.
  HeadlessContainer* findContainer(std::string_view className) const;
  // The same, or error 5.
  HeadlessContainer& container(std::string_view className) const;

 private:
  YieldHook yieldHook_;
  long yieldCount_ = 0;
  MessageBoxHandler messageBoxHandler_;
  std::vector<RecordedMessage> messages_;
  Clock clock_;
  std::vector<std::string> fonts_;
  std::string decimalSeparator_ = ".";
  TextFiles files_;
  PrintDevices printers_;
  std::shared_ptr<detail::ContainerRegistry> registry_;
};

}  // namespace corvane::headless
