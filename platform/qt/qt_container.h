#pragma once

#include <QPointer>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/error.h"
#include "host/controls.h"
#include "platform/qt/qt_control.h"
#include "platform/qt/qt_rich_text_box.h"

namespace corvane::qt {

class QtOptionButton;

// The widget of a control surface: it paints the surface's background colour and reports
// every resize.
class ContainerWidget : public QWidget {
  Q_OBJECT

 public:
  explicit ContainerWidget(QWidget* parent = nullptr);
  void setResizeReport(std::function<void()> report) { report_ = std::move(report); }
  // The background, a colour value or a system colour.
  void setSurfaceColor(int32_t color);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<void()> report_;
  int32_t color_;
};

// The surface of one control on the Qt host: a QWidget whose inner size in twips is its size
// in pixels times 15, its background colour, and its children, which are real Qt widgets
// (QtFrame, QtCheckButton, QtOptionButton, QtComboBox, QtCommandButton, QtPictureBox, and a
// QtRichTextBox). A program places widget() on a window, or lets VelloraWidget or
// HTMLTextBoxWidget do it.
//
// - Resize is raised from the widget's resizeEvent: whenever a layout or the program resizes
//   it, and once when it is first shown. resize() sets a size in twips.
// - Children lie in the surface, in a frame or in a picture box of it. Among the children of
//   one parent, later ones lie above earlier ones, and picture boxes lie above every other
//   kind.
// - Notifications that come from the user (a click, a choice, the mouse over a picture box, a
//   resize) have no caller to hand an error to: runUserAction() catches it and passes it to the
//   error handler the host gave (by default a warning on the Qt log).
//
// The container owns its children and its widget, and deletes them when it goes; the host that
// made it must outlive it. A widget that Qt deleted first (with a parent window the program
// destroyed) is noticed and not deleted again, but the control can no longer show anything.
class QtContainer : public Container {
 public:
  using ErrorHandler = std::function<void(const std::exception& error)>;

  // `printTarget` is what the rich text boxes print to. A negative or non-finite size: 380.
  QtContainer(std::string className, float width, float height,
              QtRichTextBox::PrintTarget printTarget = {}, ErrorHandler errors = {});
  ~QtContainer() override;
  QtContainer(const QtContainer&) = delete;
  QtContainer& operator=(const QtContainer&) = delete;

  float ScaleWidth() const override;
  float ScaleHeight() const override;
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
  // A QtRichTextBox whose QTextEdit lies in the surface at childSpec.place.
  RichTextBox& addRichTextBox(const ChildSpec& childSpec) override;

  void setPropertyPages(std::vector<std::string> pages) override { pages_ = std::move(pages); }
  std::vector<std::string> propertyPages() const override { return pages_; }

  const std::string& className() const { return className_; }
  QWidget* widget() const { return widget_; }

  // Gives the surface a new inner size in twips (rounded to whole pixels) and raises Resize,
  // also while the widget is hidden. 380 for a negative or non-finite size.
  void resize(float width, float height);

  // Runs a notification that the user caused; an error it raises goes to the error handler.
  void runUserAction(const std::function<void()>& action) const;

  // The child of this name and kind (a QtCheckButton, a QtRichTextBox, a Control, ...), or
  // error 5 naming what is missing.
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
  // The widget of a child, nullptr when there is no such child.
  QWidget* childWidget(std::string_view name) const;

 private:
  friend class QtOptionButton;

  struct Child {
    std::string name;
    std::unique_ptr<Control> control;
    std::unique_ptr<RichTextBox> box;
    const Control* parent = nullptr;
  };

  const Child* entry(std::string_view name) const;
  // Checks a new child's name, place and parent (a frame or picture box of this container) and
  // gives the widget it lies in (error 5 or 380 otherwise).
  QWidget* checkNewChild(const ChildSpec& childSpec, const Control* parent) const;
  template <class T>
  T& adopt(std::unique_ptr<T> control, Control* parent);
  // Clears every option button with this parent.
  void clearOptionGroup(const Control* parent);
  // Keeps the picture boxes of one parent above their siblings.
  void raisePictureBoxes(const Control* parent) const;
  void reportResize();

  std::string className_;
  QPointer<ContainerWidget> widget_;
  int32_t backColor_;
  QtRichTextBox::PrintTarget printTarget_;
  ErrorHandler errors_;
  std::vector<Child> children_;
  std::vector<std::string> pages_;
};

}  // namespace corvane::qt
