// Each public method and each toolbar click of the editor undoes as one step.
#include "editor_fixture.h"

namespace corvane::testing {
namespace {

TEST_F(EditorTest, EachMethodUndoesAsOneStep) {
  box().typeText("typed");
  ASSERT_EQ(box().history().undoSteps(), 1u);
  editor->SetHTMLCode("x <b>bold</b> <i>it</i>");
  ASSERT_EQ(box().history().undoSteps(), 2u);
  editor->SetPlainText("plain");
  ASSERT_EQ(box().history().undoSteps(), 3u);
  editor->SelectText(0, 5);
  checkButton("negrita").click();  // grey to the check button's next value
  const Variant boldAfterClick = box().SelBold();
  ASSERT_EQ(boldAfterClick, Variant::boolean(true));
  ASSERT_EQ(box().history().undoSteps(), 4u);
  editor->SetFont(1);  // a toolbar handler run by program
  ASSERT_EQ(box().SelFontName(), Variant(comboBox("fuentes").List(1)));

  box().Undo();  // the font
  EXPECT_EQ(box().SelBold(), boldAfterClick);
  EXPECT_EQ(box().SelFontName(), Variant("Times New Roman"));
  box().Undo();  // the bold click
  EXPECT_EQ(box().SelBold(), Variant::boolean(false));
  box().Undo();  // SetPlainText
  EXPECT_EQ(box().Text(), "x bold it");
  box().Undo();  // SetHTMLCode: every character and format of the import at once
  EXPECT_EQ(box().Text(), "typed");
  box().Undo();
  EXPECT_EQ(box().Text(), "");
  EXPECT_FALSE(box().CanUndo());

  box().Redo();
  box().Redo();
  EXPECT_EQ(box().Text(), "x bold it");
  editor->SelectText(2, 1);
  EXPECT_EQ(box().SelBold(), Variant::boolean(true));
  editor->SelectText(7, 1);
  EXPECT_EQ(box().SelItalic(), Variant::boolean(true));
}

TEST_F(EditorTest, AnImportThatFailsIsOneUndoAway) {
  editor->SetPlainText("kept");
  EXPECT_RUNTIME_ERROR(editor->SetHTMLCode("good <font color=red>bad</font>"), 13);
  ASSERT_NE(box().Text(), "kept");
  box().Undo();
  EXPECT_EQ(box().Text(), "kept");
}

TEST_F(EditorTest, OpenRtfUndoesToTheDocumentBefore) {
  const std::string file = temp.file("a.rtf");
  editor->SetPlainText("saved");
  editor->SaveRTF(file);
  editor->SetPlainText("");
  box().typeText("typed");
  editor->OpenRTF(file);
  EXPECT_EQ(box().Text(), "saved");
  box().Undo();
  EXPECT_EQ(box().Text(), "typed");
}

TEST_F(EditorTest, PalettePickAndAlignmentUndo) {
  editor->SetPlainText("abc");
  editor->SelectText(0, 3);
  optionButton("centrada").click();
  commandButton("color").click();
  pal().mouseUp(1, 0, 5 * 15 + 7, 5 * 15 + 7);  // the black cell's colour square
  commandButton("color").click();
  pal().mouseUp(1, 0, 90 * 15 + 7, 5 * 15 + 7);  // #800000
  ASSERT_EQ(box().SelColor(), Variant(int32_t{0x000080}));
  box().Undo();
  EXPECT_EQ(box().SelColor(), Variant(int32_t{0}));
  box().Undo();
  box().Undo();
  EXPECT_EQ(box().SelAlignment(), Variant(int32_t{kAlignLeft}));
}

}  // namespace
}  // namespace corvane::testing
