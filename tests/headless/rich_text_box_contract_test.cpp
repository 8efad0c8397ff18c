// The rich text box contract, run against the headless box.
#include "platform/headless/headless_rich_text_box.h"
#include "support/selection_attributes_contract.h"

namespace corvane::contract {
namespace {

// Lets the shared contract tests drive the headless box: user actions such as typing, pasting and
// clicking go to the box's own input methods, and box() gives the tests the plain RichTextBox
// interface.
class HeadlessDriver : public RichTextBoxDriver {
 public:
  RichTextBox& box() override { return box_; }
  void type(char32_t character) override { box_.type(character); }
  void backspace() override { box_.backspace(); }
  void deleteForward() override { box_.deleteForward(); }
  void paste(std::string_view text) override { box_.paste(text); }
  void click() override { box_.click(); }
  std::optional<int32_t> addPrinter(const std::string& path, bool rtf) override {
    // The number comes from the same device list that box_ was given, so a test can print to it
    // through the box.
    return printers_.add(
        path, rtf ? headless::PrintDevices::Format::Rtf : headless::PrintDevices::Format::Text);
  }
  bool makeFocusFail() override {
    box_.setFocusFails(true);
    return true;
  }
  bool controlKey(char32_t letter, bool shift) override {
    box_.pressControlKey(letter, shift);
    return true;
  }

 private:
  // Must stay declared before box_, which takes its address: members are built in this order and
  // destroyed in reverse, so the list outlives the box.
  headless::PrintDevices printers_;
  headless::HeadlessRichTextBox box_{&printers_};
};

// The case carries a factory instead of a driver, so each call of it yields a new box with no
// state from earlier tests.
INSTANTIATE_TEST_SUITE_P(Headless, RichTextBoxContract,
                         ::testing::Values(RichTextBoxContractCase{
                             "Headless", [] { return std::make_unique<HeadlessDriver>(); }}),
                         richTextBoxContractName);
INSTANTIATE_TEST_SUITE_P(Headless, SelectionAttributesContract,
                         ::testing::Values(RichTextBoxContractCase{
                             "Headless", [] { return std::make_unique<HeadlessDriver>(); }}),
                         richTextBoxContractName);

}  // namespace
}  // namespace corvane::contract
