#pragma once

// The one-call reads of the rich text box contract: a box's readSelectionAttributes and
// selectCharacterAndRead against the single reads and writes they stand for (the interface's
// defaults, through a box that forwards every call), on documents made through the box. Include
// it in the one .cpp per test program that instantiates RichTextBoxContract.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/forwarding_box.h"
#include "support/rich_text_box_contract.h"

namespace corvane::contract {

// A document made through the box, named for the failure messages.
struct AttributeDocument {
  const char* name;
  std::function<void(RichTextBox&)> build;
};

inline void formatRange(RichTextBox& box, int32_t start, int32_t length,
                        void (RichTextBox::*set)(const Variant&), const Variant& value) {
  box.setSelStart(start);
  box.setSelLength(length);
  (box.*set)(value);
}

inline const AttributeDocument kAttributeDocuments[] = {
    {"Empty", [](RichTextBox&) {}},
    {"PlainLines", [](RichTextBox& box) { box.setText("ab\ncd\n"); }},
    {"OverlappingRuns",
     [](RichTextBox& box) {
       const Variant on = Variant::boolean(true);
       box.setText("Hello world\nsecond line\nthird");
       formatRange(box, 0, 5, &RichTextBox::setSelBold, on);
       formatRange(box, 3, 6, &RichTextBox::setSelItalic, on);
       formatRange(box, 6, 8, &RichTextBox::setSelUnderline, on);
       formatRange(box, 10, 4, &RichTextBox::setSelStrikeThru, on);
       formatRange(box, 6, 5, &RichTextBox::setSelFontName, Variant("Arial"));
       formatRange(box, 2, 3, &RichTextBox::setSelFontSize, Variant(9.05f));
       formatRange(box, 13, 3, &RichTextBox::setSelFontSize, Variant(14.0f));
     }},
    {"AlignmentsAndBullets",
     [](RichTextBox& box) {
       const Variant on = Variant::boolean(true);
       box.setText("left\ncentre\nright\nbullet\n\nlast");
       formatRange(box, 5, 1, &RichTextBox::setSelAlignment, Variant(int32_t{kAlignCenter}));
       formatRange(box, 12, 1, &RichTextBox::setSelAlignment, Variant(int32_t{kAlignRight}));
       formatRange(box, 18, 1, &RichTextBox::setSelBullet, on);
       formatRange(box, 25, 1, &RichTextBox::setSelBullet, on);
     }},
    {"ProtectedText",
     [](RichTextBox& box) {
       const Variant on = Variant::boolean(true);
       box.setText("free locked free");
       formatRange(box, 5, 6, &RichTextBox::setSelProtected, on);
       formatRange(box, 7, 2, &RichTextBox::setSelBold, on);
     }},
    {"NonAsciiText",
     [](RichTextBox& box) {
       box.setText(
           "a\xC3\xB1"
           "b\xE2\x82\xAC\xF0\x9F\x98\x80\nz");
       formatRange(box, 1, 2, &RichTextBox::setSelFontName, Variant("Courier New"));
       formatRange(box, 4, 1, &RichTextBox::setSelItalic, Variant::boolean(true));
     }},
};

class SelectionAttributesContract : public RichTextBoxContract {
 protected:
  // No listener: a box may take its one-call steps its own way only when nobody hears the
  // single writes apart.
  void SetUp() override {
    RichTextBoxContract::SetUp();
    box().setListener(nullptr);
    forwarding = std::make_unique<test::ForwardingBox>(box());
  }

  // A document in place of the content, from an empty box.
  void build(const AttributeDocument& document) {
    box().setText("");
    document.build(box());
  }

  // Both reads of the selection [start, start + length), which the box clips.
  void expectSameReads(int32_t start, int32_t length, const char* document) {
    select(start, length);
    SelectionAttributes fast, single;
    box().readSelectionAttributes(fast);
    forwarding->readSelectionAttributes(single);
    EXPECT_EQ(fast, single) << document << ", selection " << start << "+" << length
                            << "\n  box:    " << test::describe(fast)
                            << "\n  single: " << test::describe(single);
  }

  std::unique_ptr<test::ForwardingBox> forwarding;
};

TEST_P(SelectionAttributesContract, OneCallReadAgreesWithTheSingleReadsForEverySelection) {
  for (const AttributeDocument& document : kAttributeDocuments) {
    build(document);
    const int32_t length = box().TextLength();
    // Single characters (line ends included), the empty selections (the one at the end too),
    // selections across runs and paragraphs, and the whole text.
    for (int32_t start = 0; start <= length; ++start)
      for (const int32_t count : {0, 1, 2, 3, 7, length - start})
        expectSameReads(start, count, document.name);
  }
}

TEST_P(SelectionAttributesContract, OneCallReadAgreesOnThePendingInsertionFormat) {
  for (const AttributeDocument& document : kAttributeDocuments) {
    build(document);
    const int32_t caret = box().TextLength() / 2;
    select(caret, 0);
    box().setSelBold(Variant::boolean(true));
    box().setSelFontSize(Variant(20.0f));
    box().setSelFontName(Variant("Verdana"));
    expectSameReads(caret, 0, document.name);
  }
}

TEST_P(SelectionAttributesContract, ReusedResultKeepsNothingOfTheLastSelection) {
  for (const AttributeDocument& document : kAttributeDocuments) {
    build(document);
    // One result filled at every position in turn, as the export reuses its own.
    SelectionAttributes reused;
    for (int32_t start = box().TextLength(); start >= 0; --start) {
      select(start, start % 3);
      box().readSelectionAttributes(reused);
      SelectionAttributes fresh;
      forwarding->readSelectionAttributes(fresh);
      EXPECT_EQ(reused, fresh) << document.name << ", selection " << start << "+" << start % 3;
    }
  }
}

// The export's step, one character at a time with one result reused throughout, from the
// character before as the export moves and also from elsewhere: the box's one call against the
// two writes and the nine reads, on the selection as well as on what is read.
TEST_P(SelectionAttributesContract, ExportStepAgreesWithTheWritesAndTheSingleReads) {
  for (const AttributeDocument& document : kAttributeDocuments) {
    build(document);
    SelectionAttributes stepped;
    const int32_t length = box().TextLength();
    std::vector<int32_t> positions;
    for (int32_t p = 0; p <= length + 1; ++p) positions.push_back(p);
    for (int32_t p = length; p >= 0; p -= 2) positions.push_back(p);
    for (const int32_t position : positions) {
      box().selectCharacterAndRead(position, stepped);
      const int32_t start = box().SelStart(), selected = box().SelLength();
      SelectionAttributes single;
      forwarding->selectCharacterAndRead(position, single);
      EXPECT_EQ(start, box().SelStart()) << document.name << ", position " << position;
      EXPECT_EQ(selected, box().SelLength()) << document.name << ", position " << position;
      EXPECT_EQ(stepped, single) << document.name << ", position " << position
                                 << "\n  box:    " << test::describe(stepped)
                                 << "\n  single: " << test::describe(single);
    }
  }
}

}  // namespace corvane::contract
