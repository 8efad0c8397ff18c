#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/error.h"
#include "host/controls.h"
#include "platform/headless/headless_buttons.h"
#include "platform/headless/headless_combo_box.h"
#include "platform/headless/headless_control.h"
#include "platform/headless/headless_picture_box.h"
#include "platform/headless/print_devices.h"

namespace corvane::headless {

// The surface of one control on the headless host: its inner size, background colour and
// children. A test or host program acts as the user through the children's drivers and
// resizes the surface with resize(); everything the children show can be read back, and
// children are found by name.
//
// Children lie in the container or in a frame or picture box of it. Among the children of one
// parent, later ones lie above earlier ones, and picture boxes lie above every other kind.
class HeadlessContainer : public Container {
 public:
  // The platform's button face colour, the background of a new surface.
  static constexpr int32_t kButtonFace = static_cast<int32_t>(0x8000000Fu);

  // `printers` is what the rich text boxes print to; it must outlive the container.
  HeadlessContainer(std::string className, float width, float height,
                    PrintDevices* printers = nullptr);
  ~HeadlessContainer() override;

  float ScaleWidth() const override { return width_; }
  float ScaleHeight() const override { return height_; }
  int32_t BackColor() const override { return backColor_; }
  void setBackColor(int32_t color) override;

  Frame& addFrame(const ChildSpec& childSpec, Control* parent = nullptr) override;
  CheckButton& addCheckButton(const ChildSpec& childSpec, int16_t value,
                              Control* parent = nullptr) override;
  OptionButton& addOptionButton(const ChildSpec& childSpec, bool chosen,
                                Control* parent = nullptr) override;
  ComboBox& addComboBox(const ChildSpec& childSpec, Control* parent = nullptr) override;
  CommandButton& addCommandButton(const ChildSpec& childSpec, Control* parent = nullptr) override;
  PictureBox& addPictureBox(const ChildSpec& childSpec, Control* parent = nullptr) override;
  // A HeadlessRichTextBox placed at childSpec.place; it has no visibility or tool tip of its own.
  RichTextBox& addRichTextBox(const ChildSpec& childSpec) override;

  void setPropertyPages(std::vector<std::string> pages) override { pages_ = std::move(pages); }
  std::vector<std::string> propertyPages() const override { return pages_; }

  const std::string& className() const { return className_; }

  // The host gives the surface a new inner size in twips and raises Resize (380 for a negative
  // or non-finite size, which changes nothing).
  void resize(float width, float height);

  // The child of this name and kind (a HeadlessCheckButton, a HeadlessRichTextBox, a Control,
  // ...), or error 5 naming what is missing.
  template <class T>
  T& child(std::string_view name) const {
    if (T* found = findChild<T>(name)) return *found;
    throw Error(err::kInvalidCall, "no child control \"" + std::string(name) + "\" of that kind");
  }
  // The same, or nullptr.
  template <class T>
  T* findChild(std::string_view name) const {
    const Child* found = entry(name);
    if (!found) return nullptr;
    if constexpr (std::is_base_of_v<RichTextBox, T>)
      return dynamic_cast<T*>(found->box.get());
    else
      return dynamic_cast<T*>(found->control.get());
  }
  // Every child's name in the order of creation.
  std::vector<std::string> childNames() const;
  // The names of the children of one parent (nullptr: the container itself), bottom to top.
  std::vector<std::string> stackingOrder(const Control* parent = nullptr) const;
  // True when no sibling of the named child lies above it.
  bool isAboveSiblings(std::string_view name) const;

 private:
  friend class HeadlessOptionButton;

  struct Child {
    std::string name;
    std::unique_ptr<Control> control;
    std::unique_ptr<RichTextBox> box;
    const Control* parent = nullptr;
    bool onTop = false;  // picture boxes
  };

  const Child* entry(std::string_view name) const;
  // Checks that a new child's name is free and its parent a frame or picture box of this
  // container (error 5 otherwise).
  void checkNewChild(const ChildSpec& childSpec, const Control* parent) const;
  template <class T>
  T& adopt(std::unique_ptr<T> control, Control* parent, bool onTop);
  // Clears every option button with this parent.
  void clearOptionGroup(const Control* parent);
  std::vector<const Child*> siblingsBottomToTop(const Control* parent) const;

  std::string className_;
  float width_;
  float height_;
  int32_t backColor_ = kButtonFace;
  PrintDevices* printers_;
  std::vector<Child> children_;
  std::vector<std::string> pages_;
};

}  // namespace corvane::headless
