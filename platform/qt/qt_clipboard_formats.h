#pragma once

#include <QMimeData>

namespace corvane::qt {

class QtRichTextBox;

// The clipboard data of the box's selection: plain text, standards HTML (a page, as
// GetHTML5Code writes it) and RTF (as "text/rtf" and "application/rtf").
QMimeData* selectionMimeData(QtRichTextBox& box);

// Whether the data holds formatted text the box pastes: RTF or HTML.
bool hasFormattedText(const QMimeData& data);

// Pastes the data's RTF (preferred: word processors give it exactly) or HTML (read as a browser
// shows it) over the box's selection, formatted, as one paste. Protected text stays as it is: a
// paste there inserts nothing. False when the data holds no formatted text the box can read, so
// that the caller pastes its plain text.
bool pasteFormattedText(QtRichTextBox& box, const QMimeData& data);

}  // namespace corvane::qt
