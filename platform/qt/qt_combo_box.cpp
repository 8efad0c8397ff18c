/*
 * Keeps the entries and the chosen index in the control and makes a QComboBox mirror them. A
 * choice in the widget, a written ListIndex and a written Text that matches an entry all end in
 * setListIndex, which checks, stores, shows and then notifies. The control's own changes to the
 * widget run under a QSignalBlocker, so they send no signals back.
 */
#include "platform/qt/qt_combo_box.h"

#include "host/combo_box_rules.h"
#include "platform/qt/qt_container.h"
#include "platform/qt/qt_units.h"

namespace corvane::qt {
namespace {

QComboBox* makeComboBox(QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setEditable(false);
  combo->setFocusPolicy(Qt::TabFocus);
  combo->setMaxVisibleItems(16);
  return combo;
}

}  // namespace

QtComboBox::QtComboBox(QtContainer& container, const ChildSpec& childSpec, Control* parent,
                       QWidget* parentWidget)
    : QtControl(container, childSpec, parent, makeComboBox(parentWidget)) {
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
  // The first entry moves Qt's index from -1 to 0; showIndex then sets it back to -1, and neither
  // change is signalled.
  const QSignalBlocker quiet(comboBox());
  comboBox()->addItem(toQString(item));
  // QComboBox chooses its first entry by itself; the choice is the control's.
  showIndex();
}

std::string QtComboBox::List(int32_t index) const {
  return combo_box::listEntry(items_, index, name());
}

void QtComboBox::setListIndex(int32_t index) {
  combo_box::checkListIndex(index, ListCount(), name());
  index_ = index;
  showIndex();
  notify(onClick);
}

std::string QtComboBox::Text() const {
  return combo_box::chosenText(items_, index_);
}

int32_t QtComboBox::find(const std::string& text) const {
  return combo_box::findEntry(items_, text);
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
  // Dropped here because setListIndex accepts -1 and would notify a click for it.
  if (index < 0 || index >= ListCount()) return;
  setListIndex(index);
}

}  // namespace corvane::qt
