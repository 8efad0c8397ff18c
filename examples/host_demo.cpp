// host_demo: how a program uses the control host contract on the headless host. It builds a
// small surface with child controls, connects their notifications, and then plays the user:
// clicks, picks a list entry, moves the mouse over a picture and resizes the surface.
#include <iostream>

#include "core/error.h"
#include "platform/headless/headless_host.h"

using namespace corvane;
using namespace corvane::headless;

namespace {

// Where a child goes, with an optional tool tip; children start visible.
ChildSpec childSpec(std::string name, Place place, std::string toolTip = {}) {
  return ChildSpec{std::move(name), place, std::move(toolTip), true};
}

}  // namespace

int main() {
  HeadlessHost host;
  host.setMessageBoxHandler([](const std::string& text, MessageIcon, const std::string& title) {
    std::cout << "message box \"" << title << "\": " << text << '\n';
  });

  // The surface of one control, 6000 x 3000 twips, and its children.
  auto surface = host.createContainer("Demo", 6000, 3000);
  Frame& toolbar = surface->addFrame(childSpec("toolbar", {0, 0, 6000, 375}));
  CheckButton& bold =
      surface->addCheckButton(childSpec("bold", {0, 0, 375, 375}, "Bold"), 0, &toolbar);
  OptionButton& left =
      surface->addOptionButton(childSpec("left", {480, 0, 375, 375}), true, &toolbar);
  OptionButton& centre =
      surface->addOptionButton(childSpec("centre", {840, 0, 375, 375}), false, &toolbar);
  ComboBox& fonts = surface->addComboBox(childSpec("fonts", {1320, 0, 1575, 315}), &toolbar);
  CommandButton& about =
      surface->addCommandButton(childSpec("about", {3000, 0, 375, 375}), &toolbar);
  PictureBox& swatch = surface->addPictureBox(childSpec("swatch", {0, 375, 300, 300}));

  for (int16_t i = 0; i < host.screenFontCount(); ++i) fonts.AddItem(host.screenFont(i));
  Image picture(20, 20, opaqueRgb(0xFF8000));  // orange, #FF8000
  swatch.setPicture(picture);

  // The notifications a control's handlers would receive.
  bold.onClick = [&] { std::cout << "bold clicked, value " << bold.Value() << '\n'; };
  left.onClick = [] { std::cout << "left alignment chosen\n"; };
  centre.onClick = [&] { std::cout << "centre chosen, left now " << left.Value() << '\n'; };
  fonts.onClick = [&] { std::cout << "font chosen: " << fonts.Text() << '\n'; };
  about.onClick = [&] { host.messageBox("A host demo", MessageIcon::Information, "About"); };
  swatch.onMouseMove = [&](int16_t, int16_t, float x, float y) {
    std::cout << "colour under the pointer: " << swatch.Point(x, y) << '\n';
  };
  surface->onResize = [&] {
    toolbar.Move(0, 0, surface->ScaleWidth());
    std::cout << "resized to " << surface->ScaleWidth() << " x " << surface->ScaleHeight()
              << ", toolbar width " << toolbar.Width() << '\n';
  };

  // Program writes notify like the user's actions do.
  fonts.setText("Times New Roman");

  // The user, through the drivers of the headless controls.
  auto& demo = dynamic_cast<HeadlessContainer&>(*surface);
  demo.child<HeadlessCheckButton>("bold").click();
  demo.child<HeadlessCheckButton>("bold").click();
  demo.child<HeadlessOptionButton>("centre").click();
  demo.child<HeadlessComboBox>("fonts").choose(std::string("Verdana"));
  demo.child<HeadlessPictureBox>("swatch").mouseMove(0, 0, 45, 45);
  demo.child<HeadlessCommandButton>("about").click();
  demo.resize(9000, 4000);

  // Failures are corvane::Error with the platform's number and what failed.
  try {
    fonts.setListIndex(99);
  } catch (const Error& e) {
    std::cout << "error " << e.number() << ": " << e.what() << '\n';
  }
  return 0;
}
