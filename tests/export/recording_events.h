#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/html_export.h"
#include "core/variant.h"

namespace corvane::testing {

// One event an export raised, with copies of its arguments as the handler first saw them.
struct RecordedEvent {
  std::string name;
  std::vector<Variant> args;
};

// Records every export event in order and runs an optional handler for each, which receives
// the export's own values by reference.
class RecordingEvents : public ExportEvents {
 public:
  std::function<void(Variant& actualTime)> onStart;
  std::function<void(Variant& accessMode, Variant& filename, Variant& charSafe)> onDiskAccess;
  std::function<void(Variant& total, Variant& actual)> onProgress;
  std::function<void(Variant& actualTime)> onEnd;

  std::vector<RecordedEvent> events;

  void RTF2HTMLStart(Variant& ActualTime) override {
    events.push_back({"RTF2HTMLStart", {ActualTime}});
    if (onStart) onStart(ActualTime);
  }
  void OnDiskAccess(Variant& AccessMode, Variant& Filename, Variant& CharSafe) override {
    events.push_back({"OnDiskAccess", {AccessMode, Filename, CharSafe}});
    if (onDiskAccess) onDiskAccess(AccessMode, Filename, CharSafe);
  }
  void RTF2HTMLProgress(Variant& Total, Variant& Actual) override {
    events.push_back({"RTF2HTMLProgress", {Total, Actual}});
    if (onProgress) onProgress(Total, Actual);
  }
  void RTF2HTMLEnd(Variant& ActualTime) override {
    events.push_back({"RTF2HTMLEnd", {ActualTime}});
    if (onEnd) onEnd(ActualTime);
  }

  // The events as compact text, one per entry: "Progress 9 0", "Disk 4", "Start", "End".
  std::vector<std::string> summary() const {
    std::vector<std::string> out;
    for (const auto& event : events) {
      if (event.name == "RTF2HTMLProgress") {
        out.push_back("Progress " + event.args[0].toText() + " " + event.args[1].toText());
      } else if (event.name == "OnDiskAccess") {
        out.push_back("Disk " + event.args[2].toText());
      } else {
        out.push_back(event.name == "RTF2HTMLStart" ? "Start" : "End");
      }
    }
    return out;
  }

  // The Actual of every progress event, in order.
  std::vector<int32_t> progressPositions() const {
    std::vector<int32_t> out;
    for (const auto& event : events)
      if (event.name == "RTF2HTMLProgress") out.push_back(event.args[1].toLong());
    return out;
  }

  size_t count(const std::string& name) const {
    size_t n = 0;
    for (const auto& event : events) n += event.name == name;
    return n;
  }
};

}  // namespace corvane::testing
