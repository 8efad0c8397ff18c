#pragma once

#include <QPointer>
#include <cstdint>

class QTextEdit;

namespace corvane {
class RichTextBox;
}

namespace corvane::qt {

class QtRichTextBox;

// What a person sees of a Qt box, kept across a program's walk of its selection (an export,
// which leaves the selection where the walk ended) and given back when the keeper goes: the
// selection with its anchor side, and the scroll position. A host program puts one around the
// call:
//
//   {
//     corvane::qt::KeptView kept(editor.box());
//     html = editor.GetHTMLCode();
//   }
//
// The selection is given back through the box (SelChange where it moves) and is clipped to the
// text as it is then. For a box that is not a Qt box the keeper does nothing.
class KeptView {
 public:
  explicit KeptView(RichTextBox& box);
  ~KeptView();
  KeptView(const KeptView&) = delete;
  KeptView& operator=(const KeptView&) = delete;

 private:
  QtRichTextBox* box_ = nullptr;
  QPointer<QTextEdit> edit_;
  int32_t start_ = 0, length_ = 0;
  bool caretAtStart_ = false;  // selected from right to left
  int left_ = 0, top_ = 0;     // the scroll bars' values
};

}  // namespace corvane::qt
