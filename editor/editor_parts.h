#pragma once

#include <concepts>
#include <functional>

#include "core/rich_text_box.h"
#include "core/variant.h"
#include "editor/vellora_events.h"
#include "host/controls.h"
#include "host/event_source.h"
#include "host/host.h"

namespace corvane {

using VelloraEventSource = EventSource<VelloraEvents>;

// Raises one of the editor's events under its member id and name; with nobody connected it
// costs one test.
template <class... Args>
void raiseEvent(VelloraEventSource& source, VelloraEvents::MemberId id,
                void (VelloraEvents::*method)(Args...), std::same_as<Variant> auto&... args) {
  if (!source.hasListeners()) return;
  source.raise(id, VelloraEvents::name(id), method, args...);
}

// What the toolbar, the palette and the layout work on. The editor owns all of it and outlives
// the parts that hold this.
struct EditorParts {
  Host& host;
  Container& container;
  RichTextBox& box;
  VelloraEventSource& events;
  // The editor's focus method C: gives the focus back to the box, never fails.
  std::function<void()> giveFocusToBox;
};

}  // namespace corvane
