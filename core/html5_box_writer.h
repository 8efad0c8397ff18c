#pragma once

#include "core/html5_document.h"
#include "core/rich_text_box.h"

namespace corvane {

// Replaces the box's content with the document: its text in one write, then each attribute
// written once over every stretch where it differs from the document's first format (character
// attributes of the line ends included, from their paragraphs' line formats), then alignment
// and bullets per stretch of paragraphs that share them. The caret ends at the end of the text.
void writeHtml5Document(RichTextBox& box, const Html5Document& document);

// Writes the document over the box's selection as a paste does, through SelText (which fails
// with error 70 over protected text), then its formats the same way; the paragraphs the pasted
// text starts take its alignment and bullets. The caret ends after the text.
void insertHtml5Document(RichTextBox& box, const Html5Document& document);

}  // namespace corvane
