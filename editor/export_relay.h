#pragma once

#include "core/html_export.h"
#include "editor/editor_parts.h"

namespace corvane {

// Raises an export's four events as the editor's own events 24, 22, 23 and 25, passing the
// export's references on, so a host that moves Actual or renames the file reaches the export.
class ExportRelay : public ExportEvents {
 public:
  explicit ExportRelay(VelloraEventSource& events) : events_(events) {}

  void RTF2HTMLStart(Variant& ActualTime) override {
    raiseEvent(events_, VelloraEvents::kRTF2HTMLStart, &VelloraEvents::RTF2HTMLStart, ActualTime);
  }
  void OnDiskAccess(Variant& AccessMode, Variant& Filename, Variant& CharSafe) override {
    raiseEvent(events_, VelloraEvents::kOnDiskAccess, &VelloraEvents::OnDiskAccess, AccessMode,
               Filename, CharSafe);
  }
  void RTF2HTMLProgress(Variant& Total, Variant& Actual) override {
    raiseEvent(events_, VelloraEvents::kRTF2HTMLProgress, &VelloraEvents::RTF2HTMLProgress, Total,
               Actual);
  }
  void RTF2HTMLEnd(Variant& ActualTime) override {
    raiseEvent(events_, VelloraEvents::kRTF2HTMLEnd, &VelloraEvents::RTF2HTMLEnd, ActualTime);
  }
  bool progressIsHeard() const override { return events_.hasListeners(); }

 private:
  VelloraEventSource& events_;
};

}  // namespace corvane
