#pragma once

#include "platform/headless/headless_control.h"

namespace corvane::headless {

// Check button with the platform's click rule: clear and grey become set, set becomes clear,
// then the click is notified. Writing a different Value notifies a click too.
class HeadlessCheckButton : public CheckButton, public HeadlessControl {
 public:
  HeadlessCheckButton(HeadlessContainer& container, const ChildSpec& childSpec, int16_t value,
                      Control* parent);

  int16_t Value() const override { return value_; }
  void setValue(int16_t value) override;
  void setPicture(const Image& picture) override { picture_ = picture; }
  const Image& picture() const { return picture_; }

  // The user clicks the button.
  void click();

 private:
  int16_t value_ = 0;
  Image picture_;
};

// Option button; the buttons with the same parent form one group, of which choosing one
// clears the others. Every choice notifies a click, also of the button already chosen: the
// editor applies an alignment on each click, whatever the button showed before.
class HeadlessOptionButton : public OptionButton, public HeadlessControl {
 public:
  HeadlessOptionButton(HeadlessContainer& container, const ChildSpec& childSpec, bool chosen,
                       Control* parent);

  bool Value() const override { return chosen_; }
  void setValue(bool chosen) override;
  void setPicture(const Image& picture) override { picture_ = picture; }
  const Image& picture() const { return picture_; }

  // The user clicks the button: it is chosen, the others of its group are cleared, then the
  // click is notified.
  void click();

 private:
  friend class HeadlessContainer;
  void clear() { chosen_ = false; }

  bool chosen_ = false;
  Image picture_;
};

// Command button with a caption, its font, a background colour and a picture.
class HeadlessCommandButton : public CommandButton, public HeadlessControl {
 public:
  // The platform's button face colour, the background of a new button.
  static constexpr int32_t kButtonFace = static_cast<int32_t>(0x8000000Fu);

  using HeadlessControl::HeadlessControl;

  std::string Caption() const override { return caption_; }
  void setCaption(const std::string& caption) override { caption_ = caption; }
  void setCaptionFont(const CaptionFont& font) override;
  const CaptionFont& captionFont() const { return font_; }
  int32_t BackColor() const override { return backColor_; }
  void setBackColor(int32_t color) override;
  void setPicture(const Image& picture) override { picture_ = picture; }
  const Image& picture() const { return picture_; }

  // The user clicks the button.
  void click();

 private:
  std::string caption_;
  CaptionFont font_;
  int32_t backColor_ = kButtonFace;
  Image picture_;
};

}  // namespace corvane::headless
