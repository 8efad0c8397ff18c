/*
 * Owns the child controls of a headless control and answers questions about their names, option
 * groups and stacking. Each add method follows the same path: checkNewChild, construct the
 * control, then adopt, which appends it to children_. That list is the shared state behind the
 * lookups, and its order is the order of adding. Every entry also records its parent, and
 * comparing that pointer is what defines both option groups and siblings.
 */
#include "platform/headless/headless_container.h"

#include <algorithm>
#include <cmath>

#include "core/variant.h"

namespace corvane::headless {

HeadlessContainer::HeadlessContainer(std::string className, float width, float height,
                                     PrintDevices* printers)
    : className_(std::move(className)), width_(0), height_(0), printers_(printers) {
  // Uses className_ because the className parameter has already been moved from. The size is
  // stored only after this check.
  checkPlace(Place{0, 0, width, height}, className_);
  width_ = width;
  height_ = height;
}

HeadlessContainer::~HeadlessContainer() = default;

void HeadlessContainer::setBackColor(int32_t color) {
  checkColor(color, className_ + ".BackColor");
  backColor_ = color;
}

// The new size is in place before onResize is notified, so a handler can lay out children by it.
// Resizing to the same size notifies too.
void HeadlessContainer::resize(float width, float height) {
  checkPlace(Place{0, 0, width, height}, className_ + " resize");
  width_ = width;
  height_ = height;
  notify(onResize);
}

// Returns a pointer into children_, not a copy, or null if no child has the name.
const HeadlessContainer::Child* HeadlessContainer::entry(std::string_view name) const {
  const auto it = std::find_if(children_.begin(), children_.end(),
                               [&](const Child& child) { return child.name == name; });
  return it == children_.end() ? nullptr : &*it;
}

// Runs before a control is constructed, so a refused child leaves children_ and the option groups
// unchanged. Empty names skip the duplicate test, so several unnamed children can coexist.
void HeadlessContainer::checkNewChild(const ChildSpec& childSpec, const Control* parent) const {
  if (!childSpec.name.empty() && entry(childSpec.name))
    throw Error(err::kInvalidCall,
                className_ + ": a child named \"" + childSpec.name + "\" exists");
  // Null means the child lies directly on this control, with no frame or picture box between.
  if (parent == nullptr) return;
  // Compares addresses, so a frame that belongs to another container is refused even if its name
  // matches one here.
  const bool ours = std::any_of(children_.begin(), children_.end(),
                                [&](const Child& child) { return child.control.get() == parent; });
  if (!ours || !(dynamic_cast<const Frame*>(parent) || dynamic_cast<const PictureBox*>(parent)))
    throw Error(err::kInvalidCall, className_ + ": " + childSpec.name +
                                       " can only lie in a frame or picture box of this control");
}

// The reference is taken before the move and stays valid, since moving a unique_ptr does not move
// the control it owns. From here on children_ owns the control and the caller gets only a
// reference.
template <class T>
T& HeadlessContainer::adopt(std::unique_ptr<T> control, Control* parent, bool onTop) {
  T& adopted = *control;
  Child child;
  child.name = adopted.name();
  child.control = std::move(control);
  child.parent = parent;
  child.onTop = onTop;
  children_.push_back(std::move(child));
  return adopted;
}

Frame& HeadlessContainer::addFrame(const ChildSpec& childSpec, Control* parent) {
  checkNewChild(childSpec, parent);
  return adopt(std::make_unique<HeadlessFrame>(*this, childSpec, parent), parent, false);
}

CheckButton& HeadlessContainer::addCheckButton(const ChildSpec& childSpec, int16_t value,
                                               Control* parent) {
  checkNewChild(childSpec, parent);
  return adopt(std::make_unique<HeadlessCheckButton>(*this, childSpec, value, parent), parent,
               false);
}

OptionButton& HeadlessContainer::addOptionButton(const ChildSpec& childSpec, bool chosen,
                                                 Control* parent) {
  checkNewChild(childSpec, parent);
  // Constructed before the group is cleared, so a failing constructor leaves the old choice
  // standing. The group is cleared before adopt, because afterwards the new button would be in
  // children_ and lose its own choice.
  auto button = std::make_unique<HeadlessOptionButton>(*this, childSpec, chosen, parent);
  // A group has at most one chosen button: a new chosen one takes the choice over.
  if (chosen) clearOptionGroup(parent);
  return adopt(std::move(button), parent, false);
}

ComboBox& HeadlessContainer::addComboBox(const ChildSpec& childSpec, Control* parent) {
  checkNewChild(childSpec, parent);
  return adopt(std::make_unique<HeadlessComboBox>(*this, childSpec, parent), parent, false);
}

CommandButton& HeadlessContainer::addCommandButton(const ChildSpec& childSpec, Control* parent) {
  checkNewChild(childSpec, parent);
  return adopt(std::make_unique<HeadlessCommandButton>(*this, childSpec, parent), parent, false);
}

PictureBox& HeadlessContainer::addPictureBox(const ChildSpec& childSpec, Control* parent) {
  checkNewChild(childSpec, parent);
  // Picture boxes are the one kind added with onTop set, which places them above siblings of other
  // kinds even if those are added later.
  return adopt(std::make_unique<HeadlessPictureBox>(*this, childSpec, parent), parent, true);
}

// Clears without notifying clicks. A null parent is a group of its own: the option buttons lying
// directly on the control.
void HeadlessContainer::clearOptionGroup(const Control* parent) {
  for (Child& child : children_)
    if (auto* option = dynamic_cast<HeadlessOptionButton*>(child.control.get());
        option && child.parent == parent)
      option->clear();
}

std::vector<std::string> HeadlessContainer::childNames() const {
  std::vector<std::string> names;
  for (const Child& child : children_) names.push_back(child.name);
  return names;
}

std::vector<const HeadlessContainer::Child*> HeadlessContainer::siblingsBottomToTop(
    const Control* parent) const {
  std::vector<const Child*> siblings;
  for (const Child& child : children_)
    if (child.parent == parent) siblings.push_back(&child);
  // The partition must be stable to keep the order of adding within each layer: a frame, a picture
  // box and a button added in that order come out as frame, button, picture box.
  std::stable_partition(siblings.begin(), siblings.end(),
                        [](const Child* child) { return !child->onTop; });
  return siblings;
}

std::vector<std::string> HeadlessContainer::stackingOrder(const Control* parent) const {
  std::vector<std::string> names;
  for (const Child* child : siblingsBottomToTop(parent)) names.push_back(child->name);
  return names;
}

bool HeadlessContainer::isAboveSiblings(std::string_view name) const {
  const Child* found = entry(name);
  if (!found) throw Error(err::kInvalidCall, "no child control \"" + std::string(name) + "\"");
  // The list contains at least the child itself, so back() is valid. For an only child the answer
  // is true.
  return siblingsBottomToTop(found->parent).back() == found;
}

}  // namespace corvane::headless
