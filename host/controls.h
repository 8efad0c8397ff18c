#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/rich_text_box.h"
#include "host/image.h"

namespace corvane {

// A caption font of a child control.
struct CaptionFont {
  std::string name = "MS Sans Serif";
  float size = 8;
  bool bold = false;
};

// Mouse buttons and shift keys as the notifications report them.
enum MouseButton : int16_t { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };

using ClickHandler = std::function<void()>;
// button, shift, X and Y in twips relative to the control's inner area.
using MouseHandler = std::function<void(int16_t button, int16_t shift, float x, float y)>;

// Every child control: a name, a place in twips inside its parent, visibility and a tool tip.
// Failing operations raise corvane::Error (380 for a value the control does not take).
class Control {
 public:
  virtual ~Control() = default;

  virtual const std::string& name() const = 0;
  // Width and height are optional: an omitted one keeps its value. A negative width or height
  // is rejected with error 380 and nothing moves.
  virtual void Move(float left, float top, std::optional<float> width = std::nullopt,
                    std::optional<float> height = std::nullopt) = 0;
  virtual Place place() const = 0;
  float Left() const { return place().left; }
  float Top() const { return place().top; }
  float Width() const { return place().width; }
  float Height() const { return place().height; }

  virtual bool Visible() const = 0;
  virtual void setVisible(bool visible) = 0;
  virtual std::string ToolTipText() const = 0;
  virtual void setToolTipText(const std::string& text) = 0;
};

// Groups child controls; option buttons in one frame form one group.
class Frame : public virtual Control {};

// Graphical check button: Value 0 clear, 1 set, 2 grey. A click (user or driver) changes the
// value by the platform's rule (clear and grey become set, set becomes clear), then notifies.
// Writing Value with a different value notifies a click too; other values than 0..2: 380.
class CheckButton : public virtual Control {
 public:
  virtual int16_t Value() const = 0;
  virtual void setValue(int16_t value) = 0;
  virtual void setPicture(const Image& picture) = 0;
  ClickHandler onClick;
};

// Graphical option button; choosing one clears the others of its frame. Writing true notifies a
// click, as the user's choice does.
class OptionButton : public virtual Control {
 public:
  virtual bool Value() const = 0;
  virtual void setValue(bool chosen) = 0;
  virtual void setPicture(const Image& picture) = 0;
  ClickHandler onClick;
};

// Drop-down list combo box. ListIndex is -1 when nothing is chosen; writing an index outside
// -1..ListCount-1 fails with 380. Writing ListIndex or Text notifies a click. Writing a Text
// that no entry has chooses nothing (ListIndex -1) and does not notify.
class ComboBox : public virtual Control {
 public:
  virtual void AddItem(const std::string& item) = 0;
  virtual int32_t ListCount() const = 0;
  // The entry at index; an index outside the list fails with 381.
  virtual std::string List(int32_t index) const = 0;
  virtual int32_t ListIndex() const = 0;
  virtual void setListIndex(int32_t index) = 0;
  // The chosen entry's text, empty when nothing is chosen.
  virtual std::string Text() const = 0;
  virtual void setText(const std::string& text) = 0;
  ClickHandler onClick;
};

// Command button; graphical buttons show their background colour.
class CommandButton : public virtual Control {
 public:
  virtual std::string Caption() const = 0;
  virtual void setCaption(const std::string& caption) = 0;
  virtual void setCaptionFont(const CaptionFont& font) = 0;
  // Colour value 0x00BBGGRR.
  virtual int32_t BackColor() const = 0;
  virtual void setBackColor(int32_t color) = 0;
  virtual void setPicture(const Image& picture) = 0;
  ClickHandler onClick;
};

// Shows a picture from its top-left corner, above its sibling controls.
class PictureBox : public virtual Control {
 public:
  virtual void setPicture(const Image& picture) = 0;
  virtual const Image& picture() const = 0;
  // The colour value of the picture under a point in twips (15 to a pixel), also while hidden;
  // -1 outside the picture.
  virtual int32_t Point(float x, float y) const = 0;
  virtual void setMousePointer(const MousePointer& pointer) = 0;
  MouseHandler onMouseDown;
  MouseHandler onMouseMove;
  MouseHandler onMouseUp;
};

// Where a child goes and how it starts.
struct ChildSpec {
  std::string name;
  Place place;
  std::string toolTip;
  bool visible = true;
};

// The surface of one control: its inner size in twips, its background colour, the notifications
// Initialize (once, when the control calls initialize()) and Resize, and the factory of its
// children. Children live as long as the container; `parent` places a child inside a frame or a
// picture box (option buttons with the same parent form one group).
class Container {
 public:
  virtual ~Container() = default;

  virtual float ScaleWidth() const = 0;
  virtual float ScaleHeight() const = 0;
  virtual int32_t BackColor() const = 0;
  virtual void setBackColor(int32_t color) = 0;

  virtual Frame& addFrame(const ChildSpec& childSpec, Control* parent = nullptr) = 0;
  virtual CheckButton& addCheckButton(const ChildSpec& childSpec, int16_t value,
                                      Control* parent = nullptr) = 0;
  virtual OptionButton& addOptionButton(const ChildSpec& childSpec, bool chosen,
                                        Control* parent = nullptr) = 0;
  virtual ComboBox& addComboBox(const ChildSpec& childSpec, Control* parent = nullptr) = 0;
  virtual CommandButton& addCommandButton(const ChildSpec& childSpec,
                                          Control* parent = nullptr) = 0;
  virtual PictureBox& addPictureBox(const ChildSpec& childSpec, Control* parent = nullptr) = 0;
  virtual RichTextBox& addRichTextBox(const ChildSpec& childSpec) = 0;

  // Property pages the control names, by class name.
  virtual void setPropertyPages(std::vector<std::string> pages) = 0;
  virtual std::vector<std::string> propertyPages() const = 0;

  // The control calls this once its children exist; it runs onInitialize.
  void initialize() {
    if (onInitialize) onInitialize();
  }

  ClickHandler onInitialize;
  ClickHandler onResize;
};

}  // namespace corvane
