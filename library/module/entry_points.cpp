// The four entry points of the component module corvane.ocx, the only symbols it exports. Each
// hands over to the in-process server of the static library (library/component_server.h);
// DllGetClassObject also hands out the C interface (library/corvane_c.h).
#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <string>

#include "library/component_abi.h"
#include "library/component_server.h"
#include "library/module/c_api.h"
#include "library/module/module_path.h"

// C linkage keeps the names plain for a lookup by name; default visibility exports them even where
// the build hides other symbols.
#define CORVANE_EXPORT extern "C" __attribute__((visibility("default")))

CORVANE_EXPORT CorvaneHResult DllRegisterServer(void);
CORVANE_EXPORT CorvaneHResult DllUnregisterServer(void);
CORVANE_EXPORT CorvaneHResult DllGetClassObject(const CorvaneGuid* clsid, const CorvaneGuid* iid,
                                                void** object);
CORVANE_EXPORT CorvaneHResult DllCanUnloadNow(void);

namespace corvane::library::module {

// The path of the module this code was loaded from, found through the address of a function inside
// it; empty when the loader does not know it.
std::string modulePath() {
  Dl_info info{};
  if (!::dladdr(reinterpret_cast<void*>(&DllRegisterServer), &info) || !info.dli_fname) return {};
  char resolved[PATH_MAX];
  // Makes the path absolute and resolves symbolic links. If that fails, the name the loader used
  // has to do.
  if (::realpath(info.dli_fname, resolved)) return resolved;
  return info.dli_fname;
}

}  // namespace corvane::library::module

using corvane::library::module::modulePath;

CORVANE_EXPORT CorvaneHResult DllRegisterServer(void) {
  const std::string path = modulePath();
  // Without a path there is nothing to register, so the server is not called.
  if (path.empty()) return CORVANE_SELFREG_E_CLASS;
  return corvane::library::registerServer(path);
}

CORVANE_EXPORT CorvaneHResult DllUnregisterServer(void) {
  const std::string path = modulePath();
  if (path.empty()) return CORVANE_SELFREG_E_CLASS;
  return corvane::library::unregisterServer(path);
}

CORVANE_EXPORT CorvaneHResult DllGetClassObject(const CorvaneGuid* clsid, const CorvaneGuid* iid,
                                                void** object) {
  namespace c_abi = corvane::library::c_abi;
  // A null object skips this branch and is left to getClassObject.
  if (object && c_abi::isEntryRequest(clsid, iid)) {
    *object = const_cast<CorvaneCEntry*>(c_abi::entry());
    return CORVANE_S_OK;
  }
  return corvane::library::getClassObject(clsid, iid, object);
}

CORVANE_EXPORT CorvaneHResult DllCanUnloadNow(void) {
  return corvane::library::canUnloadNow();
}
