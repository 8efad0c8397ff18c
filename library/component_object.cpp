// The objects the class factories make: one of the three classes, sited on a host before use.
#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <vector>

#include "core/error.h"
#include "editor/vellora.h"
#include "library/component_internal.h"
#include "library/component_server.h"
#include "library/registration.h"
#include "library/type_library.h"
#include "sourcebox/html_text_box.h"

namespace corvane::library::component {
namespace {

struct Sink {
  uint32_t cookie;
  CorvaneEventHandler handler;
  void* context;
};

struct Object : CorvaneObject {
  explicit Object(ClassKind k);
  ~Object() { --liveObjects; }

  std::atomic<uint32_t> references{1};
  ClassKind kind;
  Host* site = nullptr;
  std::unique_ptr<Vellora> vellora;
  std::unique_ptr<HTMLTextBox> sourceBox;
  std::unique_ptr<Dispatch> dispatch;
  std::vector<Sink> sinks;
  // Event names by member id, as delivered (a fixed array: the texts never move).
  std::array<std::string, 32> eventNames;
  bool listening = false;  // the dispatch's events are connected to deliver()
  uint32_t nextCookie = 1;
  int calls = 0;  // member calls running, with events raised from them
};

Object* self(CorvaneObject* object) {
  return static_cast<Object*>(object);
}

// Delivers one event of the control to the advised handlers, in the order they were advised.
// An export raises an event per position, so an event nobody hears costs nothing, and the usual
// few sinks are delivered without allocating.
void deliver(Object& object, int32_t memberId, std::string_view name,
             std::span<Variant* const> args) {
  if (object.sinks.empty()) return;
  // The name with its terminating zero, kept per event: it stays put while handlers run, also
  // through nested events.
  std::string local;
  const char* text;
  if (memberId >= 0 && size_t(memberId) < object.eventNames.size()) {
    std::string& kept = object.eventNames[size_t(memberId)];
    if (kept != name) kept.assign(name);
    text = kept.c_str();
  } else {
    local.assign(name);
    text = local.c_str();
  }
  // A snapshot: a handler may advise or unadvise while the event is delivered.
  constexpr size_t kInline = 8;
  if (object.sinks.size() <= kInline) {
    std::array<Sink, kInline> inlineSinks;
    const size_t count = object.sinks.size();
    std::copy(object.sinks.begin(), object.sinks.end(), inlineSinks.begin());
    for (size_t i = 0; i < count; ++i)
      inlineSinks[i].handler(inlineSinks[i].context, memberId, text, args.data(),
                             uint32_t(args.size()));
    return;
  }
  const std::vector<Sink> sinks = object.sinks;
  for (const Sink& sink : sinks)
    sink.handler(sink.context, memberId, text, args.data(), uint32_t(args.size()));
}

// The control's events reach the sinks from the first advise on: a control nobody listens to
// raises its events (one per position of an export) to no handler at all.
void listen(Object& object) {
  if (object.listening || !object.dispatch || object.sinks.empty()) return;
  object.dispatch->connectEvents(
      [&object](int32_t id, std::string_view name, std::span<Variant* const> args) {
        deliver(object, id, name, args);
      });
  object.listening = true;
}

void createControl(Object& object, Host& host) {
  switch (object.kind) {
    case ClassKind::Vellora:
      object.vellora = std::make_unique<Vellora>(host);
      object.dispatch = makeDispatch(*object.vellora);
      break;
    case ClassKind::HTMLTextBox:
      object.sourceBox = std::make_unique<HTMLTextBox>(host);
      object.dispatch = makeDispatch(*object.sourceBox, host.decimalSeparator());
      break;
    case ClassKind::About:
      object.dispatch = makeAboutDispatch();
      break;
  }
  listen(object);
}

void removeControl(Object& object) {
  object.listening = false;
  object.dispatch.reset();
  object.vellora.reset();
  object.sourceBox.reset();
  object.site = nullptr;
}

void notSited(Object& object, CorvaneExceptionInfo* info) {
  fillInfo(info, err::kObjectNotSet, CORVANE_E_NOT_SITED, sourceName(object.kind),
           Error(err::kObjectNotSet, std::string(sourceName(object.kind)) +
                                         " has no client site: call SetClientSite first")
               .what());
}

CorvaneHResult queryInterface(CorvaneObject* object, const CorvaneGuid* iid, void** out) {
  if (!out) return CORVANE_E_POINTER;
  *out = nullptr;
  if (!iid) return CORVANE_E_POINTER;
  if (!sameGuid(*iid, CORVANE_IID_IUnknown) && !sameGuid(*iid, CORVANE_IID_ICorvaneObject))
    return CORVANE_E_NOINTERFACE;
  ++self(object)->references;
  *out = object;
  return CORVANE_S_OK;
}

uint32_t addRef(CorvaneObject* object) {
  return ++self(object)->references;
}

uint32_t release(CorvaneObject* object) {
  const uint32_t left = --self(object)->references;
  if (left == 0) delete self(object);
  return left;
}

CorvaneHResult setClientSite(CorvaneObject* object, CorvaneHost* site, CorvaneExceptionInfo* info) {
  Object& o = *self(object);
  if (site == o.site) return CORVANE_S_OK;
  // The control cannot go away under a member that is running (an event handler's call).
  if (o.calls > 0) return CORVANE_E_UNEXPECTED;
  if (!site) {
    removeControl(o);
    return CORVANE_S_OK;
  }
  if (o.site) return CORVANE_E_UNEXPECTED;
  try {
    o.site = site;
    createControl(o, *site);
    return CORVANE_S_OK;
  } catch (const Error& e) {
    removeControl(o);
    fillInfo(info, e.number(), runtimeErrorScode(e.number()), sourceName(o.kind), e.what());
  } catch (const std::exception& e) {
    removeControl(o);
    fillInfo(info, 440, runtimeErrorScode(440), sourceName(o.kind), e.what());
  }
  return CORVANE_DISP_E_EXCEPTION;
}

CorvaneHResult getClassId(CorvaneObject* object, CorvaneGuid* clsid) {
  if (!clsid) return CORVANE_E_POINTER;
  *clsid = classIdOf(self(object)->kind);
  return CORVANE_S_OK;
}

const TypeDescription& interfaceOf(ClassKind kind) {
  const char* name = kind == ClassKind::Vellora       ? "_Vellora"
                     : kind == ClassKind::HTMLTextBox ? "_HTMLTextBox"
                                                      : "_about";
  return *corvaneTypeLibrary().find(name);
}

CorvaneHResult getIdOfName(CorvaneObject* object, const char* name, int32_t* memberId) {
  if (!name || !memberId) return CORVANE_E_POINTER;
  const auto id = memberIdOf(interfaceOf(self(object)->kind), name);
  if (!id) return CORVANE_DISP_E_UNKNOWNNAME;
  *memberId = *id;
  return CORVANE_S_OK;
}

CorvaneHResult invoke(CorvaneObject* object, int32_t memberId, uint16_t flags,
                      CorvaneVariant* const* args, uint32_t argCount, CorvaneVariant* result,
                      CorvaneExceptionInfo* info) {
  Object& o = *self(object);
  if (argCount && !args) return CORVANE_E_POINTER;
  if (!o.dispatch) {
    notSited(o, info);
    return CORVANE_E_NOT_SITED;
  }
  // A handler may release the object during the call; it lives until the call returns.
  addRef(object);
  ++o.calls;
  ExceptionInfo failure;
  CorvaneHResult hr;
  try {
    hr = o.dispatch->invoke(memberId, flags, std::span<Variant* const>(args, argCount), result,
                            &failure);
  } catch (...) {
    hr = CORVANE_E_FAIL;
  }
  --o.calls;
  if (hr < 0) fillInfo(info, failure);
  release(object);
  return hr;
}

CorvaneHResult advise(CorvaneObject* object, CorvaneEventHandler handler, void* context,
                      uint32_t* cookie) {
  Object& o = *self(object);
  if (!handler || !cookie) return CORVANE_E_POINTER;
  if (o.kind == ClassKind::About) return CORVANE_E_NOTIMPL;
  try {
    o.sinks.push_back({o.nextCookie, handler, context});
    listen(o);
  } catch (const std::bad_alloc&) {
    return CORVANE_E_OUTOFMEMORY;
  }
  *cookie = o.nextCookie++;
  return CORVANE_S_OK;
}

CorvaneHResult unadvise(CorvaneObject* object, uint32_t cookie) {
  Object& o = *self(object);
  const auto erased = std::erase_if(o.sinks, [&](const Sink& s) { return s.cookie == cookie; });
  return erased ? CORVANE_S_OK : CORVANE_E_INVALIDARG;
}

CorvaneHResult getPages(CorvaneObject* object, CorvaneGuid* pages, uint32_t capacity,
                        uint32_t* count) {
  Object& o = *self(object);
  if (!count || (capacity && !pages)) return CORVANE_E_POINTER;
  *count = 0;
  if (!o.dispatch) return CORVANE_E_NOT_SITED;
  std::vector<std::string> names;
  if (o.vellora) names = o.vellora->container().propertyPages();
  if (o.sourceBox) names = o.sourceBox->container().propertyPages();
  std::vector<CorvaneGuid> ids;
  for (const auto& name : names)
    for (const auto& record : classRecords())
      if (record.name == name) ids.push_back(*parseGuid(record.clsid));
  *count = uint32_t(ids.size());
  for (uint32_t i = 0; i < ids.size() && i < capacity; ++i) pages[i] = ids[i];
  return CORVANE_S_OK;
}

const CorvaneObjectVtbl kObjectVtbl = {
    queryInterface, addRef, release, setClientSite, getClassId,
    getIdOfName,    invoke, advise,  unadvise,      getPages,
};

Object::Object(ClassKind k) : CorvaneObject{&kObjectVtbl}, kind(k) {
  ++liveObjects;
}

}  // namespace

CorvaneObject* newObject(ClassKind kind) {
  return new Object(kind);
}

}  // namespace corvane::library::component
