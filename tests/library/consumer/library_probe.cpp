// Uses the installed headers of the library folder: the version block, the type library, and
// the component module through its entry point.
#include <dlfcn.h>

#include <cstdio>

#include "library/component_abi.h"
#include "library/type_library.h"
#include "library/version_info.h"

int main() {
  using namespace corvane::library;
  if (versionInfo().string("FileVersion") != "1.00.0003") return 1;
  if (corvaneTypeLibrary().types.size() != 8) return 2;
  void* module = dlopen(CORVANE_MODULE, RTLD_NOW | RTLD_LOCAL);
  if (!module) return 3;
  auto getClassObject =
      reinterpret_cast<CorvaneDllGetClassObject>(dlsym(module, "DllGetClassObject"));
  void* factory = nullptr;
  if (!getClassObject ||
      getClassObject(&CORVANE_CLSID_Vellora, &CORVANE_IID_IClassFactory, &factory) != CORVANE_S_OK)
    return 4;
  static_cast<CorvaneClassFactory*>(factory)->vtbl->Release(
      static_cast<CorvaneClassFactory*>(factory));
  std::puts("library probe: ok");
  return 0;
}
