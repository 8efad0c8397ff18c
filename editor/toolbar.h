#pragma once

#include <array>

#include "editor/editor_parts.h"
#include "host/controls.h"

namespace corvane {

// The formatting toolbar: a borderless frame with one row of eleven controls. A click applies
// the control's setting to the box's selection and raises the control's event. The toolbar only
// writes formatting; it never reads the selection's, so its buttons do not follow the text.
// The colour button is created here and handled by the Palette it opens.
class Toolbar {
 public:
  // Creates the frame at its design place and its controls with their start values, pictures
  // and default tool tips, and connects their click notifications.
  explicit Toolbar(EditorParts& parts);
  Toolbar(const Toolbar&) = delete;
  Toolbar& operator=(const Toolbar&) = delete;

  // The row of controls spans this width, from the bold button to the colour button's right edge.
  static constexpr float kRowWidth = 6375;
  static constexpr float kHeight = 375;
  // The items of the size list; the size applied is computed from the index, not the label.
  static constexpr std::array<const char*, 7> kSizeItems{"1 (8 pts)",  "2 (10 pts)", "3 (12 pts)",
                                                         "4 (14 pts)", "5 (18 pts)", "6 (24 pts)",
                                                         "7 (36 pts)"};

  Frame& frame() { return frame_; }
  CheckButton& negrita() { return negrita_; }
  CheckButton& cursiva() { return cursiva_; }
  CheckButton& subrayado() { return subrayado_; }
  CheckButton& tachado() { return tachado_; }
  CheckButton& bolos() { return bolos_; }
  OptionButton& izquierda() { return izquierda_; }
  OptionButton& centrada() { return centrada_; }
  OptionButton& derecha() { return derecha_; }
  ComboBox& fuentes() { return fuentes_; }
  ComboBox& tamanos() { return tamanos_; }
  CommandButton& color() { return color_; }

  // The eleven controls whose tool tips TranslateInterface replaces, in its argument order.
  std::array<Control*, 11> translatableControls();

 private:
  void connectHandlers();

  // One handler per notification.
  void negritaClick();
  void cursivaClick();
  void subrayadoClick();
  void tachadoClick();
  void bolosClick();
  void izquierdaClick();
  void centradaClick();
  void derechaClick();
  void fuentesClick();
  void tamanosClick();

  EditorParts& parts_;
  Frame& frame_;
  CheckButton& negrita_;
  CheckButton& cursiva_;
  CheckButton& subrayado_;
  CheckButton& tachado_;
  CheckButton& bolos_;
  OptionButton& izquierda_;
  OptionButton& centrada_;
  OptionButton& derecha_;
  ComboBox& fuentes_;
  ComboBox& tamanos_;
  CommandButton& color_;
};

}  // namespace corvane
