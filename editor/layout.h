#pragma once

#include "editor/editor_parts.h"
#include "host/controls.h"

namespace corvane {

// The editor's resize handling, run on every Resize of its container: the toolbar goes across
// the top at the full inner width, keeping its height, and the box fills the rest below the
// toolbar's strip (also while the toolbar is hidden, so the strip stays). Then OnResize reports
// the inner size, and OnToolbarOversize follows when the inner width is narrower than the
// toolbar's row of controls. Each of these four steps is abandoned where it fails and the next
// one still runs: no error leaves the handling.
void layOutEditor(EditorParts& parts, Frame& toolbar, float toolbarRowWidth);

}  // namespace corvane
