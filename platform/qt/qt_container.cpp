/*
 * Builds a control surface and keeps its children in one list, in the order they were added. The
 * add methods first let checkNewChild validate the request and find the holder widget, then create
 * the child on it, store it and raise that parent's picture boxes again. Name lookup, option
 * groups and stacking all walk this list and compare names or parents. Resize events and user
 * actions pass through runUserAction, which keeps standard exceptions out of Qt's event handling.
 */
#include "platform/qt/qt_container.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "platform/qt/qt_buttons.h"
#include "platform/qt/qt_combo_box.h"
#include "platform/qt/qt_picture_box.h"
#include "platform/qt/qt_units.h"

namespace corvane::qt {

ContainerWidget::ContainerWidget(QWidget* parent) : QWidget(parent), color_(kButtonFace) {}

void ContainerWidget::setSurfaceColor(int32_t color) {
  color_ = color;
  update();
}

void ContainerWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (report_) report_();
}

void ContainerWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The colour is resolved at each paint, so a system colour follows the widget's current palette.
  painter.fillRect(rect(), toQColor(color_, palette()));
}

QtContainer::QtContainer(std::string className, float width, float height,
                         QtRichTextBox::PrintTarget printTarget, ErrorHandler errors)
    : className_(std::move(className)),
      backColor_(kButtonFace),
      printTarget_(std::move(printTarget)),
      errors_(std::move(errors)) {
  // Checked before the widget is created, so a bad size leaves nothing to free. The parameter
  // className has been moved from, hence className_.
  checkPlace(Place{0, 0, width, height}, className_);
  widget_ = new ContainerWidget;
  widget_->setObjectName(toQString(className_));
  widget_->resize(toPixels(width), toPixels(height));
  widget_->setResizeReport([this] { runUserAction([this] { reportResize(); }); });
}

// Children go first, newest first, each deleting its widget; then the surface.
QtContainer::~QtContainer() {
  // Without its report, the surface raises no Resize while the container is being taken down.
  // Removing children from the back deletes a frame's contents before the frame, since a holder
  // must exist before anything is added to it.
  if (widget_) widget_->setResizeReport(nullptr);
  while (!children_.empty()) children_.pop_back();
  delete widget_.data();
}

float QtContainer::ScaleWidth() const {
  return widget_ ? toTwips(widget_->width()) : 0;
}

float QtContainer::ScaleHeight() const {
  return widget_ ? toTwips(widget_->height()) : 0;
}

void QtContainer::setBackColor(int32_t color) {
  checkColor(color, className_ + ".BackColor");
  backColor_ = color;
  if (widget_) widget_->setSurfaceColor(color);
}

void QtContainer::resize(float width, float height) {
  checkPlace(Place{0, 0, width, height}, className_ + " resize");
  if (!widget_) return;
  const QSize size(toPixels(width), toPixels(height));
  // True when Qt will send a resize event at once, which raises Resize through the widget's
  // report. Otherwise it is raised directly below, so one call gives one notification. At 15 twips
  // to a pixel, going from 1500 to 1505 twips stays at 100 pixels and takes the direct way. A
  // handler's error reaches the caller only on the direct way; the event passes it to the error
  // handler.
  const bool reported = widget_->isVisible() && widget_->size() != size;
  widget_->resize(size);
  // A hidden widget gets its resize event only when it is shown.
  if (!reported) reportResize();
}

void QtContainer::reportResize() {
  notify(onResize);
}

void QtContainer::runUserAction(const std::function<void()>& action) const {
  try {
    action();
  } catch (const std::exception& error) {
    if (errors_)
      errors_(error);
    else
      qWarning("%s: %s", className_.c_str(), error.what());
  }
}

// Gives the first exact match. The pointer refers into children_, so adding a child can invalidate
// it.
const QtContainer::Child* QtContainer::entry(std::string_view name) const {
  const auto it = std::find_if(children_.begin(), children_.end(),
                               [&](const Child& child) { return child.name == name; });
  return it == children_.end() ? nullptr : &*it;
}

QWidget* QtContainer::childWidget(std::string_view name) const {
  const Child* found = entry(name);
  if (!found) return nullptr;
  // addRichTextBox stores nothing but QtRichTextBox objects here, so the static cast holds.
  // Controls need dynamic_cast because Control is a virtual base.
  if (found->box) return static_cast<QtRichTextBox*>(found->box.get())->widget();
  const auto* control = dynamic_cast<const QtControl*>(found->control.get());
  return control ? control->widget() : nullptr;
}

QWidget* QtContainer::checkNewChild(const ChildSpec& childSpec, const Control* parent) const {
  // Empty names are exempt, so several unnamed children may exist.
  if (!childSpec.name.empty() && entry(childSpec.name))
    throw Error(err::kInvalidCall,
                className_ + ": a child named \"" + childSpec.name + "\" exists");
  checkPlace(childSpec.place, childSpec.name);
  if (parent == nullptr) return widget_;
  // The parent is found by address among this container's own children, so a frame of another
  // container is refused. Rich text box entries hold a null control and cannot match.
  const auto ours = std::find_if(children_.begin(), children_.end(),
                                 [&](const Child& child) { return child.control.get() == parent; });
  const bool holder = dynamic_cast<const Frame*>(parent) || dynamic_cast<const PictureBox*>(parent);
  if (ours == children_.end() || !holder)
    throw Error(err::kInvalidCall, className_ + ": " + childSpec.name +
                                       " can only lie in a frame or picture box of this control");
  return dynamic_cast<const QtControl&>(*parent).widget();
}

template <class T>
T& QtContainer::adopt(std::unique_ptr<T> control, Control* parent) {
  // The reference stays valid when children_ grows, because the vector moves the owning pointer
  // and not the control.
  T& adopted = *control;
  Child child;
  child.name = adopted.name();
  child.control = std::move(control);
  child.parent = parent;
  children_.push_back(std::move(child));
  raisePictureBoxes(parent);
  return adopted;
}

// Qt places a new widget above its siblings, so a frame added after a picture box would cover it
// until this runs. Raising in list order keeps later picture boxes above earlier ones.
void QtContainer::raisePictureBoxes(const Control* parent) const {
  for (const Child& child : children_)
    if (auto* box = dynamic_cast<QtPictureBox*>(child.control.get());
        box && child.parent == parent && box->widget())
      box->widget()->raise();
}

Frame& QtContainer::addFrame(const ChildSpec& childSpec, Control* parent) {
  QWidget* holder = checkNewChild(childSpec, parent);
  return adopt(std::make_unique<QtFrame>(*this, childSpec, parent, holder), parent);
}

CheckButton& QtContainer::addCheckButton(const ChildSpec& childSpec, int16_t value,
                                         Control* parent) {
  QWidget* holder = checkNewChild(childSpec, parent);
  return adopt(std::make_unique<QtCheckButton>(*this, childSpec, value, parent, holder), parent);
}

OptionButton& QtContainer::addOptionButton(const ChildSpec& childSpec, bool chosen,
                                           Control* parent) {
  QWidget* holder = checkNewChild(childSpec, parent);
  // Built before the group is cleared, so a failing constructor leaves the old choice alone, and
  // adopted after it, so the clearing does not reach the new button.
  auto button = std::make_unique<QtOptionButton>(*this, childSpec, chosen, parent, holder);
  // A group has at most one chosen button: a new chosen one takes the choice over.
  if (chosen) clearOptionGroup(parent);
  return adopt(std::move(button), parent);
}

ComboBox& QtContainer::addComboBox(const ChildSpec& childSpec, Control* parent) {
  QWidget* holder = checkNewChild(childSpec, parent);
  return adopt(std::make_unique<QtComboBox>(*this, childSpec, parent, holder), parent);
}

CommandButton& QtContainer::addCommandButton(const ChildSpec& childSpec, Control* parent) {
  QWidget* holder = checkNewChild(childSpec, parent);
  return adopt(std::make_unique<QtCommandButton>(*this, childSpec, parent, holder), parent);
}

PictureBox& QtContainer::addPictureBox(const ChildSpec& childSpec, Control* parent) {
  QWidget* holder = checkNewChild(childSpec, parent);
  return adopt(std::make_unique<QtPictureBox>(*this, childSpec, parent, holder), parent);
}

// A rich text box is not a Control, so it bypasses adopt and gets its place, name and visibility
// here. Its entry keeps a null parent, meaning the surface.
RichTextBox& QtContainer::addRichTextBox(const ChildSpec& childSpec) {
  QWidget* holder = checkNewChild(childSpec, nullptr);
  auto box = std::make_unique<QtRichTextBox>(holder);
  box->setPrintTarget(printTarget_);
  box->Move(childSpec.place.left, childSpec.place.top, childSpec.place.width,
            childSpec.place.height);
  box->widget()->setObjectName(toQString(childSpec.name));
  box->widget()->setVisible(childSpec.visible);
  RichTextBox& added = *box;
  Child child;
  child.name = childSpec.name;
  child.box = std::move(box);
  children_.push_back(std::move(child));
  raisePictureBoxes(nullptr);
  return added;
}

// A null parent is a group too: the option buttons lying directly on the surface.
void QtContainer::clearOptionGroup(const Control* parent) {
  for (Child& child : children_)
    if (auto* option = dynamic_cast<QtOptionButton*>(child.control.get());
        option && child.parent == parent)
      option->clear();
}

}  // namespace corvane::qt
