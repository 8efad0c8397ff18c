// The container's factory of rich text boxes, apart so that the rest of the container does not
// depend on the box's implementation.
#include "platform/headless/headless_container.h"
#include "platform/headless/headless_rich_text_box.h"

namespace corvane::headless {

RichTextBox& HeadlessContainer::addRichTextBox(const ChildSpec& childSpec) {
  checkNewChild(childSpec, nullptr);
  checkPlace(childSpec.place, childSpec.name);
  auto box = std::make_unique<HeadlessRichTextBox>(printers_);
  box->Move(childSpec.place.left, childSpec.place.top, childSpec.place.width,
            childSpec.place.height);
  RichTextBox& added = *box;
  Child child;
  child.name = childSpec.name;
  child.box = std::move(box);
  children_.push_back(std::move(child));
  return added;
}

}  // namespace corvane::headless
