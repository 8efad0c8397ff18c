#pragma once

#include <cstdint>
#include <functional>

#include "core/export_host.h"
#include "core/rich_text_box.h"
#include "core/variant.h"

namespace corvane {

// The four events an export raises, every argument by reference (the owning control forwards
// them as its own events 24, 22, 23 and 25).
class ExportEvents {
 public:
  virtual ~ExportEvents() = default;
  virtual void RTF2HTMLStart(Variant& ActualTime) = 0;
  virtual void OnDiskAccess(Variant& AccessMode, Variant& Filename, Variant& CharSafe) = 0;
  virtual void RTF2HTMLProgress(Variant& Total, Variant& Actual) = 0;
  virtual void RTF2HTMLEnd(Variant& ActualTime) = 0;
  // Whether anything hears RTF2HTMLProgress now (asked before every position's event, as a
  // listener may come or go during the walk): when nothing does, the export neither reads the
  // box's length for Total nor raises the event.
  virtual bool progressIsHeard() const { return true; }
};

// What one export works with: the box it walks, the host's services, the events it raises and
// the owner's cancel flag (read once per position; true when exactly -1).
struct ExportContext {
  RichTextBox& box;
  ExportHost& host;
  ExportEvents& events;
  std::function<bool()> cancelRequested;
  // An owner whose flag is a plain 16-bit value may name it here instead: the walk then reads
  // it directly (cancelled when it holds -1) and cancelRequested is not called.
  const int16_t* cancelFlag = nullptr;
};

// The export's parameters; Missing takes the default (false, "C:\vellora.temp", false, 50, true).
struct ExportOptions {
  Variant WriteToDisk = Variant::missing();
  Variant Filename = Variant::missing();
  Variant OutputAppend = Variant::missing();
  Variant DiskInterval = Variant::missing();
  Variant SpecialCodes = Variant::missing();
};

// Turns the box's formatted content into HTML, one position at a time: the HTML text, or Empty
// after a cancel. Failures raise corvane::Error.
Variant GetHTMLCode(ExportContext& context, const ExportOptions& options = {});

// The alignment word of an HTML alignment code: "left", "center", "right", or Empty.
Variant GAC(const Variant& X);

}  // namespace corvane
