// The class factories of the three classes, and the library's version block through them.
#include <cstring>
#include <new>

#include "library/component_internal.h"
#include "library/component_server.h"
#include "library/version_info.h"

namespace corvane::library::component {
namespace {

// Starts with one reference, which belongs to whoever called newFactory. It counts in liveObjects
// from constructor to destructor, so canUnloadNow answers CORVANE_S_FALSE while a factory lives.
struct Factory : CorvaneClassFactory {
  explicit Factory(ClassKind k);
  ~Factory() { --liveObjects; }
  std::atomic<uint32_t> references{1};
  ClassKind kind;
};

// The downcast holds because only Factory's constructor puts kFactoryVtbl, and so these functions,
// into an interface struct.
Factory* self(CorvaneClassFactory* factory) {
  return static_cast<Factory*>(factory);
}

bool isFactoryInterface(const CorvaneGuid& iid) {
  return sameGuid(iid, CORVANE_IID_IUnknown) || sameGuid(iid, CORVANE_IID_IClassFactory) ||
         sameGuid(iid, CORVANE_IID_ICorvaneClassFactory);
}

// Clears *out before the other checks, so that a failed call leaves null there. On success the
// added reference is the caller's to release.
CorvaneHResult queryInterface(CorvaneClassFactory* factory, const CorvaneGuid* iid, void** out) {
  if (!out) return CORVANE_E_POINTER;
  *out = nullptr;
  if (!iid) return CORVANE_E_POINTER;
  if (!isFactoryInterface(*iid)) return CORVANE_E_NOINTERFACE;
  ++self(factory)->references;
  *out = factory;
  return CORVANE_S_OK;
}

uint32_t addRef(CorvaneClassFactory* factory) {
  return ++self(factory)->references;
}

uint32_t release(CorvaneClassFactory* factory) {
  // The result of the atomic decrement is kept in a local: just one caller can see zero and
  // delete, and the count must not be read again after that.
  const uint32_t left = --self(factory)->references;
  if (left == 0) delete self(factory);
  return left;
}

CorvaneHResult createInstance(CorvaneClassFactory* factory, CorvaneUnknown* outer,
                              const CorvaneGuid* iid, void** out) {
  if (!out) return CORVANE_E_POINTER;
  *out = nullptr;
  if (!iid) return CORVANE_E_POINTER;
  if (outer) return CORVANE_CLASS_E_NOAGGREGATION;
  // The interface is checked before anything is made, so the new object can be handed out with its
  // first reference, without a QueryInterface and Release.
  if (!sameGuid(*iid, CORVANE_IID_IUnknown) && !sameGuid(*iid, CORVANE_IID_ICorvaneObject))
    return CORVANE_E_NOINTERFACE;
  try {
    *out = newObject(self(factory)->kind);
  } catch (const std::bad_alloc&) {
    return CORVANE_E_OUTOFMEMORY;
  }
  return CORVANE_S_OK;
}

// The factory is ignored: the lock count is shared by the whole module, and any factory may
// release a lock taken through another.
CorvaneHResult lockServer(CorvaneClassFactory*, int32_t lock) {
  if (lock) {
    ++serverLocks;
    return CORVANE_S_OK;
  }
  // Never below zero: an unlock without a lock is the caller's fault.
  long held = serverLocks.load();
  // A failed exchange reloads held, so zero is tested again on each round. If two unlocks race for
  // one lock, one takes it from 1 to 0 and the other sees 0 and gives CORVANE_E_UNEXPECTED. After
  // success held still has the value before the decrement, which the return relies on.
  while (held > 0 && !serverLocks.compare_exchange_weak(held, held - 1)) {
  }
  return held > 0 ? CORVANE_S_OK : CORVANE_E_UNEXPECTED;
}

CorvaneHResult getFixedVersion(CorvaneClassFactory*, CorvaneFixedVersion* out) {
  if (!out) return CORVANE_E_POINTER;
  const VersionInfo& info = versionInfo();
  for (int i = 0; i < 4; ++i) {
    out->fileVersion[i] = info.fileVersion[i];
    out->productVersion[i] = info.productVersion[i];
  }
  out->fileType = info.fileType;
  out->operatingSystem = info.operatingSystem;
  out->fileFlags = info.fileFlags;
  out->language = info.language;
  out->codePage = info.codePage;
  return CORVANE_S_OK;
}

// The length is stored before the size is checked, so a call with size 0 and a null buffer fails
// but tells how much is needed: for a length of 10, a buffer of 11 bytes. An unknown key gives
// CORVANE_S_FALSE only when the buffer is large enough.
CorvaneHResult getVersionString(CorvaneClassFactory*, const char* key, char* buffer, uint32_t size,
                                uint32_t* length) {
  if (!key || !length || (size && !buffer)) return CORVANE_E_POINTER;
  const VersionInfo& info = versionInfo();
  const bool present = info.hasString(key);
  const std::string value = info.string(key);
  *length = uint32_t(value.size());
  if (size < value.size() + 1) return CORVANE_E_INVALIDARG;
  std::memcpy(buffer, value.c_str(), value.size() + 1);
  return present ? CORVANE_S_OK : CORVANE_S_FALSE;
}

// The order must match CorvaneClassFactoryVtbl. addRef and release have the same signature, so
// swapping them would still compile.
const CorvaneClassFactoryVtbl kFactoryVtbl = {
    queryInterface, addRef, release, createInstance, lockServer, getFixedVersion, getVersionString,
};

// Defined down here because it needs the table, whose functions in turn need the complete Factory.
Factory::Factory(ClassKind k) : CorvaneClassFactory{&kFactoryVtbl}, kind(k) {
  ++liveObjects;
}

}  // namespace

// May throw std::bad_alloc, which getClassObject turns into a result.
CorvaneClassFactory* newFactory(ClassKind kind) {
  return new Factory(kind);
}

}  // namespace corvane::library::component
