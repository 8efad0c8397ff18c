#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "core/variant.h"

namespace corvane {

// A handler that hears every event of a control by member id (1..n), with its arguments by
// reference: writes through the pointers reach the control. For scripting hosts.
using GenericEventHandler =
    std::function<void(int32_t memberId, std::string_view name, std::span<Variant* const> args)>;

// Delivers a control's events to the connected events interfaces (one virtual function per
// event, every argument a Variant&) and generic handlers, synchronously, in connection order.
template <class Events>
class EventSource {
 public:
  void connect(Events* sink) {
    if (sink && std::find(sinks_.begin(), sinks_.end(), sink) == sinks_.end())
      sinks_.push_back(sink);
  }
  void disconnect(Events* sink) { std::erase(sinks_, sink); }
  void connectGeneric(GenericEventHandler handler) { generic_.push_back(std::move(handler)); }
  // Whether any events interface or generic handler is connected: an event nobody hears need
  // not be prepared at all.
  bool hasListeners() const { return !sinks_.empty() || !generic_.empty(); }

  // Raises one event: calls `method` on every sink, then every generic handler.
  template <class... Args>
  void raise(int32_t memberId, std::string_view name, void (Events::*method)(Args...),
             std::same_as<Variant> auto&... args) {
    // A snapshot: a handler may connect or disconnect while the event is delivered. This runs
    // for every position of a conversion, so the usual few sinks are copied without allocating.
    constexpr size_t kInline = 8;
    if (sinks_.size() <= kInline) {
      std::array<Events*, kInline> inlineSinks{};
      const size_t count = sinks_.size();
      std::copy(sinks_.begin(), sinks_.end(), inlineSinks.begin());
      for (size_t i = 0; i < count; ++i) (inlineSinks[i]->*method)(args...);
    } else {
      const auto sinks = sinks_;
      for (Events* sink : sinks) (sink->*method)(args...);
    }
    if (generic_.empty()) return;
    const std::array<Variant*, sizeof...(args)> pointers{&args...};
    const auto generic = generic_;
    for (const auto& handler : generic) handler(memberId, name, pointers);
  }

 private:
  std::vector<Events*> sinks_;
  std::vector<GenericEventHandler> generic_;
};

}  // namespace corvane
