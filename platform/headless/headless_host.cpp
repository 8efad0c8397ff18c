/*
 * Stands in for a desktop host: yields are counted and message boxes recorded before the program's
 * hooks see them, and the fonts, decimal separator and clock are values the program can set. The
 * containers it creates enter themselves in a registry shared with the host and leave it when they
 * are destroyed. findContainer searches that registry, which is how the host can hand out
 * containers it does not own.
 */
#include "platform/headless/headless_host.h"

#include <algorithm>
#include <limits>

#include "core/error.h"

namespace corvane::headless {

// The containers the host made that are still alive, newest last. Each container keeps the
// registry alive, so a container that outlives its host by mistake still unregisters safely.
struct detail::ContainerRegistry {
  // Not owning: createContainer gives the ownership to its caller.
  std::vector<HeadlessContainer*> living;
};

namespace {

class RegisteredContainer : public HeadlessContainer {
 public:
  RegisteredContainer(std::shared_ptr<detail::ContainerRegistry> registry, std::string className,
                      float width, float height, PrintDevices* printers)
      : HeadlessContainer(std::move(className), width, height, printers),
        registry_(std::move(registry)) {
    // Added at the end, so the vector stays in order of creation, on which findContainer relies.
    registry_->living.push_back(this);
  }
  ~RegisteredContainer() override { std::erase(registry_->living, this); }

 private:
  std::shared_ptr<detail::ContainerRegistry> registry_;
};

}  // namespace

HeadlessHost::HeadlessHost()
    : fonts_(defaultScreenFonts()), registry_(std::make_shared<detail::ContainerRegistry>()) {}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::yield() {
  // Counted before the hook runs, so a hook that reads yieldCount() finds its own yield included.
  ++yieldCount_;
  notify(yieldHook_);
}

void HeadlessHost::messageBox(const std::string& text, MessageIcon icon, const std::string& title) {
  messages_.push_back(RecordedMessage{text, icon, title});
  notify(messageBoxHandler_, text, icon, title);
}

Variant HeadlessHost::timeOfDay() {
  // The clock is called through a copy, since it may replace clock_ through setClock while it
  // runs.
  return clock_ ? Clock(clock_)() : corvane::timeOfDay();
}

const std::vector<std::string>& HeadlessHost::defaultScreenFonts() {
  static const std::vector<std::string> fonts{
      "Arial", "Courier New", "Georgia", "MS Sans Serif", "Tahoma", "Times New Roman", "Verdana"};
  return fonts;
}

int16_t HeadlessHost::screenFontCount() const {
  // The cast keeps the value: setScreenFonts refuses more than 32767 names, and the default list
  // has seven.
  return static_cast<int16_t>(fonts_.size());
}

std::string HeadlessHost::screenFont(int16_t index) const {
  if (index < 0 || index >= screenFontCount())
    throw Error(err::kInvalidPropertyIndex, "screen font " + std::to_string(index) + " of " +
                                                std::to_string(screenFontCount()));
  return fonts_[static_cast<size_t>(index)];
}

void HeadlessHost::setScreenFonts(std::vector<std::string> fonts) {
  if (fonts.size() > static_cast<size_t>(std::numeric_limits<int16_t>::max()))
    throw Error(err::kOverflow, std::to_string(fonts.size()) + " screen fonts are too many");
  fonts_ = std::move(fonts);
}

void HeadlessHost::setDecimalSeparator(std::string separator) {
  if (separator.empty())
    throw Error(err::kInvalidPropertyValue, "the decimal separator cannot be empty");
  decimalSeparator_ = std::move(separator);
}

std::unique_ptr<Container> HeadlessHost::createContainer(const std::string& className, float width,
                                                         float height) {
  return std::make_unique<RegisteredContainer>(registry_, className, width, height, &printers_);
}

HeadlessContainer* HeadlessHost::findContainer(std::string_view className) const {
  const auto& living = registry_->living;
  // Searched from the back: of two living containers with one class name, the one made last is
  // found.
  const auto it = std::find_if(living.rbegin(), living.rend(),
                               [&](HeadlessContainer* c) { return c->className() == className; });
  return it == living.rend() ? nullptr : *it;
}

HeadlessContainer& HeadlessHost::container(std::string_view className) const {
  if (HeadlessContainer* found = findContainer(className)) return *found;
  throw Error(err::kInvalidCall, "no container of class " + std::string(className));
}

}  // namespace corvane::headless
