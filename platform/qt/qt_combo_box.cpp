#include "platform/qt/qt_combo_box.h"

#include <cctype>

#include "core/error.h"
#include "platform/qt/qt_container.h"
#include "platform/qt/qt_units.h"

namespace corvane::qt {
namespace {

bool equalsIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

QComboBox* makeComboBox(QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setEditable(false);
  combo->setFocusPolicy(Qt::TabFocus);
  combo->setMaxVisibleItems(16);
  return combo;
}

}  // namespace

QtComboBox::QtComboBox(QtContainer& container, const ChildSpec& spec, Control* parent,
                       QWidget* parentWidget)
    : QtControl(container, spec, parent, makeComboBox(parentWidget)) {
  QObject::connect(comboBox(), &QComboBox::activated, comboBox(), [this](int index) {
    QtControl::container().runUserAction([this, index] { userChose(index); });
  });
}

QComboBox* QtComboBox::comboBox() const {
  return static_cast<QComboBox*>(widget());
}

void QtComboBox::AddItem(const std::string& item) {
  items_.push_back(item);
  if (!comboBox()) return;
  const QSignalBlocker quiet(comboBox());
  comboBox()->addItem(toQString(item));
  // QComboBox chooses its first entry by itself; the choice is the control's.
  showIndex();
}

std::string QtComboBox::List(int32_t index) const {
  if (index < 0 || index >= ListCount())
    throw Error(err::kInvalidPropertyIndex, name() + ".List(" + std::to_string(index) +
                                                "): the list has " + std::to_string(ListCount()) +
                                                " entries");
  return items_[static_cast<size_t>(index)];
}

void QtComboBox::setListIndex(int32_t index) {
  if (index < -1 || index >= ListCount())
    throw Error(err::kInvalidPropertyValue, name() + ".ListIndex: " + std::to_string(index) +
                                                " is outside -1 to " +
                                                std::to_string(ListCount() - 1));
  index_ = index;
  showIndex();
  notify(onClick);
}

std::string QtComboBox::Text() const {
  return index_ < 0 ? std::string() : items_[static_cast<size_t>(index_)];
}

int32_t QtComboBox::find(const std::string& text) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i] == text) return static_cast<int32_t>(i);
  for (size_t i = 0; i < items_.size(); ++i)
    if (equalsIgnoringAsciiCase(items_[i], text)) return static_cast<int32_t>(i);
  return -1;
}

void QtComboBox::setText(const std::string& text) {
  const int32_t index = find(text);
  if (index < 0) {
    index_ = -1;
    showIndex();
    return;
  }
  setListIndex(index);
}

void QtComboBox::showIndex() {
  if (!comboBox() || comboBox()->currentIndex() == index_) return;
  const QSignalBlocker quiet(comboBox());
  comboBox()->setCurrentIndex(index_);
}

void QtComboBox::userChose(int index) {
  if (index < 0 || index >= ListCount()) return;
  setListIndex(index);
}

}  // namespace corvane::qt
