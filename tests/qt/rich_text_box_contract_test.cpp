// The rich text box contract, run against the Qt box, with the person's keyboard and mouse as
// real Qt events sent to its widget.
#include "support/selection_attributes_contract.h"
#include "tests/qt/qt_box_input.h"

namespace corvane::contract {
namespace {

using namespace corvane::qt::testing;

class QtDriver : public RichTextBoxDriver {
 public:
  RichTextBox& box() override { return box_; }
  void type(char32_t character) override { typeCharacter(box_.widget(), character); }
  void backspace() override { typeCharacter(box_.widget(), U'\b'); }
  void deleteForward() override { sendKey(box_.widget(), Qt::Key_Delete); }
  void paste(std::string_view text) override { pasteText(box_.widget(), text); }
  void click() override { clickAt(box_.widget(), QPoint(5, 5)); }
  // The Qt box prints PDF files only: its printing is tested on its own.
  bool makeFocusFail() override {
    box_.widget()->setEnabled(false);
    return true;
  }
  bool controlKey(char32_t letter, bool shift) override {
    pressControlKey(box_.widget(), letter, shift);
    return true;
  }

 private:
  qt::QtRichTextBox box_;
};

INSTANTIATE_TEST_SUITE_P(Qt, RichTextBoxContract,
                         ::testing::Values(RichTextBoxContractCase{
                             "Qt", [] { return std::make_unique<QtDriver>(); }}),
                         richTextBoxContractName);
INSTANTIATE_TEST_SUITE_P(Qt, SelectionAttributesContract,
                         ::testing::Values(RichTextBoxContractCase{
                             "Qt", [] { return std::make_unique<QtDriver>(); }}),
                         richTextBoxContractName);

}  // namespace
}  // namespace corvane::contract
