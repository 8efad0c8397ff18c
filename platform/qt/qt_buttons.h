#pragma once

#include "platform/qt/qt_control.h"
#include "platform/qt/qt_graphical_button.h"

namespace corvane::qt {

// Graphical check button over a GraphicalButton, with the platform's click rule: a click
// (the user's, or the widget's click()) turns clear and grey into set and set into clear, then
// notifies. Writing a different Value notifies a click too; values other than 0..2 fail
// with 380. Clear looks raised, set sunken, grey sunken with a dithered face.
class QtCheckButton : public CheckButton, public QtControl {
 public:
  QtCheckButton(QtContainer& container, const ChildSpec& childSpec, int16_t value, Control* parent,
                QWidget* parentWidget);

  int16_t Value() const override { return value_; }
  void setValue(int16_t value) override;
  void setPicture(const Image& picture) override;
  GraphicalButton* button() const;

 private:
  void clicked();
  void showValue();

  int16_t value_ = 0;
};

// Graphical option button; the buttons with the same parent form one group, of which choosing
// one clears the others (the container keeps the groups). Every choice notifies a click, also
// of the button already chosen. Chosen looks sunken.
class QtOptionButton : public OptionButton, public QtControl {
 public:
  QtOptionButton(QtContainer& container, const ChildSpec& childSpec, bool chosen, Control* parent,
                 QWidget* parentWidget);

  bool Value() const override { return chosen_; }
  void setValue(bool chosen) override;
  void setPicture(const Image& picture) override;
  GraphicalButton* button() const;

 private:
  friend class QtContainer;
  // Cleared by the choice of another button of the group; notifies nothing.
  void clear();
  void showValue();

  bool chosen_ = false;
};

// Command button with a caption in its caption font, a picture and a background colour, which
// it shows (a graphical button): the platform's button face until a colour is written.
class QtCommandButton : public CommandButton, public QtControl {
 public:
  QtCommandButton(QtContainer& container, const ChildSpec& childSpec, Control* parent,
                  QWidget* parentWidget);

  std::string Caption() const override { return caption_; }
  void setCaption(const std::string& caption) override;
  // Sizes above 0 up to 2160 points; others fail with 380.
  void setCaptionFont(const CaptionFont& font) override;
  const CaptionFont& captionFont() const { return font_; }
  int32_t BackColor() const override { return backColor_; }
  // A colour value or a system colour (380 otherwise).
  void setBackColor(int32_t color) override;
  void setPicture(const Image& picture) override;
  GraphicalButton* button() const;

 private:
  std::string caption_;
  CaptionFont font_;
  int32_t backColor_;
};

}  // namespace corvane::qt
