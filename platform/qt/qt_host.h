#pragma once

#include <QPointer>
#include <QWidget>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/host.h"
#include "host/text_files.h"
#include "platform/qt/qt_container.h"
#include "platform/qt/qt_print_devices.h"

namespace corvane::qt {

// A message box the host was asked to show.
struct ShownMessage {
  std::string text;
  MessageIcon icon = MessageIcon::Information;
  std::string title;
  friend bool operator==(const ShownMessage&, const ShownMessage&) = default;
};

// The host of the Qt desktop front end. It needs a QApplication for its message boxes and its
// containers' widgets.
//
// - yield() processes pending events (QCoreApplication::processEvents) at most once per yield
//   interval, 10 ms by default: a call that comes sooner after the last processing returns at
//   once after reading the steady clock, so an export that yields once per position spends
//   almost all of its time converting, while the window still repaints and a Cancel button
//   still reacts about a hundred times a second (the clock itself is read only every few calls,
//   as many as make about a sixteenth of the interval). The interval 0 processes at every call. A
//   yield hook, when set, runs at every call, before the processing.
// - messageBox() shows a modal QMessageBox (information or critical icon, the title, one OK
//   button) over the dialog parent, unless the program installed a handler, which then takes
//   the place of the dialog (tests do). Every message is recorded.
// - The screen fonts are QFontDatabase::families() in the database's order, read when the host
//   is made; the program can replace the list.
// - The decimal separator is the system locale's (QLocale::system()); the program can set it.
// - Printing goes to the PDF files registered in printers().
// - Closing: once the application quits (its Quit event, which QCoreApplication::quit() and
//   the closing of the last window send) or the program calls close(), every later yield
//   returns at once without processing events, so that a pass still running in a window that
//   is gone ends at its own speed instead of serving an event loop nobody uses, and the closing
//   handlers run (VelloraWidget's cancels its control's export).
// - createContainer() makes QtContainers. Errors that a user action raises in a control's
//   notification handler (no caller of the control's own to reach) go to the error handler:
//   by default a warning on the Qt log.
// The host must outlive the containers and controls it made.
class QtHost : public Host {
 public:
  using YieldHook = std::function<void()>;
  using MessageBoxHandler =
      std::function<void(const std::string& text, MessageIcon icon, const std::string& title)>;
  using ErrorHandler = QtContainer::ErrorHandler;

  static constexpr std::chrono::milliseconds kDefaultYieldInterval{10};

  QtHost();
  ~QtHost() override;
  QtHost(const QtHost&) = delete;
  QtHost& operator=(const QtHost&) = delete;

  void yield() override;
  void setYieldInterval(std::chrono::milliseconds interval) { yieldInterval_ = interval; }
  std::chrono::milliseconds yieldInterval() const { return yieldInterval_; }
  void setYieldHook(YieldHook hook) { yieldHook_ = std::move(hook); }
  bool closing() const { return closing_; }
  // Takes the host as closing (see above); the closing handlers run once, on the first call.
  void close();
  // Runs `handler` when the host closes, unless `context` is gone by then.
  void onClosing(QObject* context, std::function<void()> handler);
  // How many times yield() ran, and how many of them processed events.
  long yieldCount() const { return yieldCount_; }
  long processCount() const { return processCount_; }

  void messageBox(const std::string& text, MessageIcon icon, const std::string& title) override;
  void setMessageBoxHandler(MessageBoxHandler handler) { messageBoxHandler_ = std::move(handler); }
  // The window the message boxes stand over (none: application modal, centred on the screen).
  void setDialogParent(QWidget* parent) { dialogParent_ = parent; }
  const std::vector<ShownMessage>& messages() const { return messages_; }

  // The font families of the font database, in its order.
  static std::vector<std::string> databaseFonts();
  int16_t screenFontCount() const override;
  // Error 381 for an index outside 0 to count - 1.
  std::string screenFont(int16_t index) const override;
  // Replaces the list (error 6 for more than 32767 names).
  void setScreenFonts(std::vector<std::string> fonts);

  std::string decimalSeparator() const override { return decimalSeparator_; }
  // Error 380 for the empty text.
  void setDecimalSeparator(std::string separator);

  TextFiles& files() override { return files_; }

  QtPrintDevices& printers() { return printers_; }
  // The first device registered, or 0 when none is (printing to 0 fails with error 5).
  int32_t defaultPrinter() const override { return printers_.defaultDevice(); }

  // A QtContainer with a widget of the design size (380 for a negative size).
  std::unique_ptr<Container> createContainer(const std::string& className, float width,
                                             float height) override;
  void setErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }
  // Hands an error that no caller of the control's can receive (a user action, a widget
  // property written by Qt) to the error handler.
  void reportError(const std::exception& error) const;

 private:

  class QuitWatch;

  std::unique_ptr<QuitWatch> quitWatch_;
  bool closing_ = false;
  std::vector<std::pair<QPointer<QObject>, std::function<void()>>> closingHandlers_;
  std::chrono::milliseconds yieldInterval_ = kDefaultYieldInterval;
  std::chrono::steady_clock::time_point lastProcessed_{};
  YieldHook yieldHook_;
  long yieldCount_ = 0;
  long processCount_ = 0;
  long yieldsAtProcess_ = 0;  // yieldCount_ at the last processing
  long clockStride_ = 1;      // calls between two readings of the clock
  long sinceClockRead_ = 0;
  MessageBoxHandler messageBoxHandler_;
  QPointer<QWidget> dialogParent_;
  std::vector<ShownMessage> messages_;
  std::vector<std::string> fonts_;
  std::string decimalSeparator_;
  TextFiles files_;
  QtPrintDevices printers_;
  ErrorHandler errorHandler_;
};

}  // namespace corvane::qt
