#include "platform/qt/qt_host.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLocale>
#include <QMessageBox>
#include <algorithm>
#include <limits>

#include "core/error.h"
#include "platform/qt/qt_units.h"

namespace corvane::qt {
namespace {

std::string systemDecimalSeparator() {
  const std::string separator = toUtf8(QLocale::system().decimalPoint());
  return separator.empty() ? std::string(".") : separator;
}

}  // namespace

// Hears the application's Quit event, sent to the application object when it is to leave its
// event loop: a pass running inside a handler keeps the loop from returning until it ends.
class QtHost::QuitWatch : public QObject {
 public:
  explicit QuitWatch(QtHost& host) : host_(host) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) host_.close();
    return false;
  }

 private:
  QtHost& host_;
};

QtHost::QtHost() : fonts_(databaseFonts()), decimalSeparator_(systemDecimalSeparator()) {
  if (QCoreApplication* app = QCoreApplication::instance()) {
    quitWatch_ = std::make_unique<QuitWatch>(*this);
    app->installEventFilter(quitWatch_.get());
  }
}

QtHost::~QtHost() = default;

void QtHost::close() {
  if (closing_) return;
  closing_ = true;
  for (auto& [context, handler] : std::exchange(closingHandlers_, {}))
    if (context) notify(handler);
}

void QtHost::onClosing(QObject* context, std::function<void()> handler) {
  closingHandlers_.emplace_back(context, std::move(handler));
}

// The first call always processes. Between processings the clock is read every
// clockStride_ calls, about sixteen times per interval at the rate of the calls before: an
// export yields a million times a second, and reading the clock at each would cost a tenth of
// its time.
void QtHost::yield() {
  ++yieldCount_;
  notify(yieldHook_);
  if (closing_ || QCoreApplication::instance() == nullptr) return;
  if (processCount_ > 0 && yieldInterval_.count() > 0) {
    if (++sinceClockRead_ < clockStride_) return;
    sinceClockRead_ = 0;
    if (std::chrono::steady_clock::now() - lastProcessed_ < yieldInterval_) return;
  }
  ++processCount_;
  constexpr long kClockReadsPerInterval = 16, kLongestStride = 256;
  clockStride_ =
      std::clamp((yieldCount_ - yieldsAtProcess_) / kClockReadsPerInterval, 1L, kLongestStride);
  yieldsAtProcess_ = yieldCount_;
  sinceClockRead_ = 0;
  // Set before processing too: a yield nested in an event handler waits its interval as well,
  // instead of processing again from inside the processing.
  lastProcessed_ = std::chrono::steady_clock::now();
  QCoreApplication::processEvents();
  // And after, so that slow event handling does not make every following yield process.
  lastProcessed_ = std::chrono::steady_clock::now();
}

void QtHost::messageBox(const std::string& text, MessageIcon icon, const std::string& title) {
  messages_.push_back(ShownMessage{text, icon, title});
  if (messageBoxHandler_) {
    notify(messageBoxHandler_, text, icon, title);
    return;
  }
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
  QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Information,
                  toQString(title), toQString(text), QMessageBox::Ok, dialogParent_.data());
  box.setWindowModality(dialogParent_ ? Qt::WindowModal : Qt::ApplicationModal);
  box.exec();
}

std::vector<std::string> QtHost::databaseFonts() {
  std::vector<std::string> fonts;
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return fonts;
  for (const QString& family : QFontDatabase::families()) fonts.push_back(toUtf8(family));
  if (fonts.size() > static_cast<size_t>(std::numeric_limits<int16_t>::max()))
    fonts.resize(static_cast<size_t>(std::numeric_limits<int16_t>::max()));
  return fonts;
}

int16_t QtHost::screenFontCount() const {
  return static_cast<int16_t>(fonts_.size());
}

std::string QtHost::screenFont(int16_t index) const {
  if (index < 0 || index >= screenFontCount())
    throw Error(err::kInvalidPropertyIndex, "screen font " + std::to_string(index) + " of " +
                                                std::to_string(screenFontCount()));
  return fonts_[static_cast<size_t>(index)];
}

void QtHost::setScreenFonts(std::vector<std::string> fonts) {
  if (fonts.size() > static_cast<size_t>(std::numeric_limits<int16_t>::max()))
    throw Error(err::kOverflow, std::to_string(fonts.size()) + " screen fonts are too many");
  fonts_ = std::move(fonts);
}

void QtHost::setDecimalSeparator(std::string separator) {
  if (separator.empty())
    throw Error(err::kInvalidPropertyValue, "the decimal separator cannot be empty");
  decimalSeparator_ = std::move(separator);
}

std::unique_ptr<Container> QtHost::createContainer(const std::string& className, float width,
                                                   float height) {
  auto printTarget = [this](int32_t device) { return printers_.find(device); };
  auto errors = [this](const std::exception& error) { reportError(error); };
  return std::make_unique<QtContainer>(className, width, height, printTarget, errors);
}

void QtHost::reportError(const std::exception& error) const {
  if (errorHandler_) {
    errorHandler_(error);
    return;
  }
  qWarning("corvane: %s", error.what());
}

}  // namespace corvane::qt
