/*
 * Records events in order of arrival and answers the tests' questions about them.
 */
#include "event_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane::testing {

std::vector<std::string> EventRecorder::names() const {
  std::vector<std::string> result;
  for (const HeardEvent& event : heard) result.push_back(event.name);
  return result;
}

int EventRecorder::count(const std::string& name) const {
  return static_cast<int>(std::count_if(heard.begin(), heard.end(),
                                        [&](const HeardEvent& e) { return e.name == name; }));
}

const HeardEvent& EventRecorder::last(const std::string& name) const {
  for (auto it = heard.rbegin(); it != heard.rend(); ++it)
    if (it->name == name) return *it;
  ADD_FAILURE() << "event " << name << " was not raised";
  // A reference must be returned even after the failure is noted; this event has no arguments.
  static const HeardEvent none;
  return none;
}

void EventRecorder::hear(const std::string& name, std::initializer_list<Variant*> args) {
  HeardEvent event{name, {}};
  for (const Variant* arg : args) event.args.push_back(*arg);
  // Stored before the handler runs, so the copies show the arguments before its writes, and events
  // it causes come later in the record.
  heard.push_back(std::move(event));
  if (onEvent) {
    const std::vector<Variant*> pointers(args);
    onEvent(name, pointers);
  }
}

}  // namespace corvane::testing
