/*
 * Implements the controls a C caller holds by an opaque pointer: each is a counted record joining
 * one server object, the host it is sited on and the sinks advised on it. A call turns its C
 * values into Variants, goes through the object's function table and writes changed arguments
 * back; an event takes the opposite way, through deliver to the C sink. Handlers may release the
 * control or unadvise a sink in the middle of a call, so invoke and withSurface take a Hold, which
 * keeps the records until the outermost call ends. Failures leave as result codes, with details in
 * the exception info where the caller passed one.
 */
#include "library/module/c_control.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <list>
#include <memory>
#include <new>
#include <span>
#include <vector>

#include "core/error.h"
#include "library/component_internal.h"
#include "library/component_server.h"
#include "library/module/c_host.h"
#include "library/module/c_values.h"
#include "library/type_library.h"

// Empty: it only completes the type named in the C header, so that Control can derive from it and
// self can cast back.
struct CorvaneCControl {};

namespace corvane::library::c_abi {
namespace {

using component::ClassKind;

// One advised sink, from addSink until unadvise or the control's end. Its address is the context
// the server object hands to deliver, so it must not move.
struct Sink {
  uint32_t cookie = 0;        // the C caller's
  uint32_t objectCookie = 0;  // the server object's
  CorvaneCEventSink table{};
  void* context = nullptr;
  // Unadvised while a call runs: an event being raised may still name this record, so it stays
  // (hearing nothing) until the outermost call returns.
  bool active = true;
};

struct Control : CorvaneCControl {
  Control(ClassKind k, const CorvaneCHostServices* services, void* hostContext)
      : kind(k), host(services, hostContext) {}
  ~Control();

  // Starts at 1, the creator's reference. The counters here are plain integers, so calls on one
  // control must not run on several threads at once.
  uint32_t references = 1;
  ClassKind kind;
  CHost host;  // outlives the object's site
  CorvaneObject* object = nullptr;
  std::list<Sink> sinks;  // stable addresses: each is its handler's context
  uint32_t nextCookie = 1;
  int busy = 0;  // calls running (Invoke, Resize), with the events raised from them
};

// Valid for pointers that came from createControl, the one place that makes these records.
Control* self(CorvaneCControl* control) {
  return static_cast<Control*>(control);
}

// The object lets go of the sink before Detached tells the caller, who may then free the context.
void detach(Control& control, Sink& sink) {
  control.object->vtbl->Unadvise(control.object, sink.objectCookie);
  if (sink.table.Detached) sink.table.Detached(sink.context);
}

// The order matters: detach still calls the object, so the sinks go first. Inactive sinks are
// skipped because unadvise has already detached them.
Control::~Control() {
  for (Sink& sink : sinks)
    if (sink.active) detach(*this, sink);
  // Null when creation failed before the object was made. The site is cleared before the release
  // because it points to the host inside this record, which is about to go.
  if (object) {
    object->vtbl->SetClientSite(object, nullptr, nullptr);
    object->vtbl->Release(object);
  }
}

// Hands an event to a C sink: the arguments as CorvaneValues, and what the sink wrote to them
// back into the control's values.
void deliver(void* context, int32_t memberId, const char* name, CorvaneVariant* const* args,
             uint32_t count) {
  // The context is the record that addSink passed to Advise.
  const Sink& sink = *static_cast<Sink*>(context);
  if (!sink.active) return;
  const CorvaneCEventSink table = sink.table;  // the sink may be unadvised inside the event
  void* const sinkContext = sink.context;
  // Events have few arguments (at most five); more take the heap.
  constexpr uint32_t kInline = 8;
  std::array<CorvaneValue, kInline> inlineValues{};
  std::vector<CorvaneValue> heapValues(count > kInline ? count : 0);
  const std::span<CorvaneValue> values(count > kInline ? heapValues.data() : inlineValues.data(),
                                       count);
  // Conversions can throw, for example on a type the sink wrote that toVariant does not know, and
  // no exception may travel back through the function table.
  try {
    for (uint32_t i = 0; i < count; ++i) fromVariant(*args[i], values[i]);
    table.Event(sinkContext, memberId, name, values.data(), count);
    for (uint32_t i = 0; i < count; ++i) {
      Variant written = toVariant(values[i]);
      // Only a changed value is assigned, so arguments the sink left alone are not touched.
      if (!(written == *args[i])) *args[i] = std::move(written);
    }
  } catch (...) {
    // An event has no caller to report to; the control's values stay as they were.
  }
  // Runs after a failure too. It also frees text the sink put in place of an argument, so that
  // text must come from malloc.
  for (CorvaneValue& value : values) clearValue(value);
}

// The record enters the list before Advise because its final address is the handler's context. If
// Advise fails the record is taken out again and the result code is thrown for advise to return.
Sink& addSink(Control& control, const CorvaneCEventSink& table, void* context) {
  Sink& sink = control.sinks.emplace_back();
  // Copies no more than both sides know: callbacks beyond the caller's size stay null and count as
  // not supplied.
  std::memcpy(&sink.table, &table, std::min<size_t>(table.size, sizeof sink.table));
  sink.table.size = sizeof sink.table;
  sink.context = context;
  sink.cookie = control.nextCookie++;
  const CorvaneHResult hr =
      control.object->vtbl->Advise(control.object, deliver, &sink, &sink.objectCookie);
  if (hr < 0) {
    control.sinks.pop_back();
    throw hr;
  }
  return sink;
}

// A caller's table may be shorter than the current one, but it must reach to the end of Event, and
// Event must be set.
bool validSink(const CorvaneCEventSink* sink) {
  return sink && sink->size >= offsetof(CorvaneCEventSink, Event) + sizeof sink->Event &&
         sink->Event;
}

// The names must exist in the type library: membersOf uses what find returns without a test.
const char* interfaceName(ClassKind kind) {
  return kind == ClassKind::Vellora       ? "_Vellora"
         : kind == ClassKind::HTMLTextBox ? "_HTMLTextBox"
                                          : "_about";
}

// Keeps a control alive while a call into it runs: an event handler may release it meanwhile,
// and it then goes when the call returns.
class Hold {
 public:
  // The reference keeps the record itself; busy keeps the sinks unadvised meanwhile in the list.
  explicit Hold(CorvaneCControl* control) : control_(control) {
    ++self(control)->references;
    ++self(control)->busy;
  }
  ~Hold() {
    Control& c = *self(control_);
    // Only the outermost call removes inactive sinks. If a handler invokes the control again, busy
    // goes 1, 2, 1, 0, and the sweep waits for the 0 because the outer event may still be going
    // through the sinks.
    if (--c.busy == 0) c.sinks.remove_if([](const Sink& s) { return !s.active; });
    // Comes last, as it may delete the control.
    release(control_);
  }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

 private:
  CorvaneCControl* control_;
};

// The interface's members grouped by member id (a property's accessors share one), in order.
struct MemberSummary {
  // Points into the type library's own list. The first accessor met stands for the whole property.
  const Member* first;
  uint16_t kinds = 0;
};

std::vector<MemberSummary> membersOf(ClassKind kind) {
  std::vector<MemberSummary> summary;
  for (const Member& m : corvaneTypeLibrary().find(interfaceName(kind))->members) {
    const uint16_t bit = m.kind == MemberKind::Method        ? CORVANE_DISPATCH_METHOD
                         : m.kind == MemberKind::PropertyGet ? CORVANE_DISPATCH_PROPERTYGET
                         : m.kind == MemberKind::PropertyPut ? CORVANE_DISPATCH_PROPERTYPUT
                                                             : CORVANE_DISPATCH_PROPERTYPUTREF;
    // A new id is appended, so the order, and with it the index getMemberInfo takes, follows the
    // type library. A property with a get and a put becomes one entry with both bits.
    const auto same = std::find_if(summary.begin(), summary.end(), [&](const MemberSummary& s) {
      return s.first->memberId == m.memberId;
    });
    if (same != summary.end())
      same->kinds |= bit;
    else
      summary.push_back({&m, bit});
  }
  return summary;
}

}  // namespace

CorvaneHResult createControl(const CorvaneGuid* clsid, const CorvaneCHostServices* services,
                             void* hostContext, CorvaneCControl** out, CorvaneExceptionInfo* info) {
  if (!out) return CORVANE_E_POINTER;
  *out = nullptr;
  if (!clsid) return CORVANE_E_POINTER;
  // The size must at least cover the size field itself; the host then copies only the part of the
  // table it states.
  if (services && services->size < sizeof(uint32_t)) return CORVANE_E_INVALIDARG;
  ClassKind kind;
  if (!component::classOfId(*clsid, kind)) return CORVANE_CLASS_E_CLASSNOTAVAILABLE;
  try {
    // Until the release below, a failure destroys the record, which also clears the site and
    // releases the object. The host's address stays valid as the site because the record lives on
    // the heap.
    auto control = std::make_unique<Control>(kind, services, hostContext);
    control->object = component::newObject(kind);
    const CorvaneHResult hr =
        control->object->vtbl->SetClientSite(control->object, &control->host, info);
    if (hr < 0) return hr;
    *out = control.release();
    return CORVANE_S_OK;
  } catch (const std::bad_alloc&) {
    return CORVANE_E_OUTOFMEMORY;
  } catch (const std::exception& e) {
    fillError(info, 440, component::sourceName(kind), e.what());
    return CORVANE_DISP_E_EXCEPTION;
  }
}

uint32_t addRef(CorvaneCControl* control) {
  return control ? ++self(control)->references : 0;
}

uint32_t release(CorvaneCControl* control) {
  if (!control) return 0;
  // Kept in a local because the record may be gone by the return. A release from inside a held
  // call cannot reach 0 through the caller's own references, since the Hold has one too.
  const uint32_t left = --self(control)->references;
  if (left == 0) delete self(control);
  return left;
}

CorvaneHResult getClassId(CorvaneCControl* control, CorvaneGuid* clsid) {
  if (!control || !clsid) return CORVANE_E_POINTER;
  *clsid = component::classIdOf(self(control)->kind);
  return CORVANE_S_OK;
}

CorvaneHResult getIdOfName(CorvaneCControl* control, const char* name, int32_t* memberId) {
  if (!control) return CORVANE_E_POINTER;
  CorvaneObject* object = self(control)->object;
  return object->vtbl->GetIDOfName(object, name, memberId);
}

// Counts and lists in one function: a null member only asks whether index exists, and an index
// past the end gives CORVANE_S_FALSE with the count still set.
CorvaneHResult getMemberInfo(CorvaneCControl* control, uint32_t index, CorvaneCMemberInfo* member,
                             uint32_t* count) {
  if (!control) return CORVANE_E_POINTER;
  if (member && member->size < sizeof *member) return CORVANE_E_INVALIDARG;
  try {
    const std::vector<MemberSummary> members = membersOf(self(control)->kind);
    if (count) *count = uint32_t(members.size());
    if (index >= members.size()) return CORVANE_S_FALSE;
    if (!member) return CORVANE_S_OK;
    const Member& m = *members[index].first;
    member->memberId = m.memberId;
    member->kinds = members[index].kinds;
    const bool property = m.kind != MemberKind::Method;
    // A property reports no parameters, whichever accessor came first, and always a result. A
    // method with three parameters, one of them optional, reports 3 and 2.
    member->parameterCount = property ? 0 : uint16_t(m.parameters.size());
    member->requiredCount =
        property ? 0
                 : uint16_t(std::count_if(m.parameters.begin(), m.parameters.end(),
                                          [](const Parameter& p) { return !p.optional; }));
    member->hasResult = property || m.result != AutoType::Void;
    // A longer name is cut to leave room for the zero.
    const size_t n = std::min(m.name.size(), sizeof member->name - 1);
    std::memcpy(member->name, m.name.data(), n);
    member->name[n] = '\0';
    return CORVANE_S_OK;
  } catch (const std::bad_alloc&) {
    return CORVANE_E_OUTOFMEMORY;
  }
}

CorvaneHResult invoke(CorvaneCControl* control, int32_t memberId, uint16_t flags,
                      CorvaneValue* args, uint32_t argCount, CorvaneValue* result,
                      CorvaneExceptionInfo* info) {
  if (!control || (argCount && !args)) return CORVANE_E_POINTER;
  Control& c = *self(control);
  const ClassKind kind = c.kind;
  // Stands outside the try block, so the control also outlives the error handling.
  const Hold hold(control);
  try {
    // The arguments are kept twice: the member works on values, and comparing with before shows
    // which ones it changed.
    std::vector<Variant> before;
    before.reserve(argCount);
    for (uint32_t i = 0; i < argCount; ++i) before.push_back(toVariant(args[i]));
    std::vector<Variant> values = before;
    std::vector<Variant*> pointers;
    // These point into values, which must not grow or shrink from here on.
    for (Variant& v : values) pointers.push_back(&v);
    Variant out;
    const CorvaneHResult hr = c.object->vtbl->Invoke(c.object, memberId, flags, pointers.data(),
                                                     argCount, result ? &out : nullptr, info);
    // Done even when Invoke reports a failure. If the arguments are Long 1 and Long 2 and the
    // member sets the second to 5, only args[1] is rewritten; the first keeps its C value.
    for (uint32_t i = 0; i < argCount; ++i)
      if (!(values[i] == before[i])) fromVariant(values[i], args[i]);
    // Clears the old content first, so the caller must pass an initialized value. If Invoke left
    // no result, it becomes Empty.
    if (result) fromVariant(out, *result);
    return hr;
  } catch (const std::bad_alloc&) {
    return CORVANE_E_OUTOFMEMORY;
  } catch (const Error& e) {
    fillError(info, e.number(), component::sourceName(kind), e.what());
    return CORVANE_DISP_E_EXCEPTION;
  }
}

CorvaneHResult advise(CorvaneCControl* control, const CorvaneCEventSink* sink, void* context,
                      uint32_t* cookie) {
  if (!control || !sink || !cookie) return CORVANE_E_POINTER;
  if (!validSink(sink)) return CORVANE_E_INVALIDARG;
  try {
    *cookie = addSink(*self(control), *sink, context).cookie;
    return CORVANE_S_OK;
  } catch (const std::bad_alloc&) {
    return CORVANE_E_OUTOFMEMORY;
  } catch (CorvaneHResult hr) {
    return hr;
  }
}

CorvaneHResult unadvise(CorvaneCControl* control, uint32_t cookie) {
  if (!control) return CORVANE_E_POINTER;
  Control& c = *self(control);
  // Inactive records do not match, so a second unadvise with the same cookie is refused even while
  // the record waits in the list.
  const auto sink = std::find_if(c.sinks.begin(), c.sinks.end(),
                                 [&](const Sink& s) { return s.cookie == cookie && s.active; });
  if (sink == c.sinks.end()) return CORVANE_E_INVALIDARG;
  // Set before anything else, so that deliver drops further events. The copy below serves the last
  // steps, since the record may be erased.
  sink->active = false;
  const Sink gone = *sink;
  // Inside a call an event being raised may still name the record: it goes when the call ends.
  if (c.busy == 0) c.sinks.erase(sink);
  c.object->vtbl->Unadvise(c.object, gone.objectCookie);
  // Comes last: the callback may release the control, and nothing here touches it afterwards.
  if (gone.table.Detached) gone.table.Detached(gone.context);
  return CORVANE_S_OK;
}

CorvaneHResult withSurface(
    CorvaneCControl* control, CorvaneExceptionInfo* info,
    const std::function<CorvaneHResult(headless::HeadlessContainer&)>& work) {
  if (!control) return CORVANE_E_POINTER;
  Control& c = *self(control);
  const ClassKind kind = c.kind;
  const char* className = kind == ClassKind::Vellora       ? "Vellora"
                          : kind == ClassKind::HTMLTextBox ? "HTMLTextBox"
                                                           : nullptr;
  headless::HeadlessContainer* surface = className ? c.host.findContainer(className) : nullptr;
  if (!surface) return CORVANE_E_NOTIMPL;  // the about page has no surface of its own
  // The surface belongs to the control's host, so holding the control also keeps the reference
  // given to work valid.
  const Hold hold(control);
  try {
    return work(*surface);
  } catch (const std::bad_alloc&) {
    return CORVANE_E_OUTOFMEMORY;
  } catch (const Error& e) {
    fillError(info, e.number(), component::sourceName(kind), e.what());
  } catch (const std::exception& e) {
    // Exceptions other than Error carry no number of their own and are reported as 440.
    fillError(info, 440, component::sourceName(kind), e.what());
  }
  return CORVANE_DISP_E_EXCEPTION;
}

CorvaneHResult resize(CorvaneCControl* control, float width, float height,
                      CorvaneExceptionInfo* info) {
  // Goes through withSurface because resizing may raise events.
  return withSurface(control, info, [&](headless::HeadlessContainer& surface) {
    surface.resize(width, height);
    return CORVANE_S_OK;
  });
}

CorvaneHResult getPages(CorvaneCControl* control, CorvaneGuid* pages, uint32_t capacity,
                        uint32_t* count) {
  if (!control) return CORVANE_E_POINTER;
  CorvaneObject* object = self(control)->object;
  return object->vtbl->GetPages(object, pages, capacity, count);
}

}  // namespace corvane::library::c_abi
