#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "library/component_abi.h"

namespace corvane::library {

// The in-process server behind the module's four entry points: class factories for the three
// classes, the objects they make, and the count of living objects and locks that decides
// whether the module may be unloaded. The module's entry points hand over to these functions;
// nothing here throws.

// DllGetClassObject: the factory of Vellora, HTMLTextBox or about as CorvaneClassFactory
// (CORVANE_IID_IClassFactory, CORVANE_IID_ICorvaneClassFactory or CORVANE_IID_IUnknown).
// CORVANE_CLASS_E_CLASSNOTAVAILABLE for another class id, CORVANE_E_NOINTERFACE for another
// interface, CORVANE_E_POINTER for null pointers; *object is null on failure.
CorvaneHResult getClassObject(const CorvaneGuid* clsid, const CorvaneGuid* iid, void** object);

// DllCanUnloadNow: CORVANE_S_OK when no factory or object is alive and no lock is held, else
// CORVANE_S_FALSE.
CorvaneHResult canUnloadNow();

// DllRegisterServer and DllUnregisterServer for the module at this path: CORVANE_S_OK, or
// CORVANE_SELFREG_E_CLASS when the registry file cannot be read or written (the reason goes to
// standard error, since the entry points have no other way to report it).
CorvaneHResult registerServer(const std::string& modulePath);
CorvaneHResult unregisterServer(const std::string& modulePath);

// How many factories and objects are alive, and how many locks are held.
long liveObjectCount();
long serverLockCount();

// Class ids as text: upper-case, without braces.
std::string guidText(const CorvaneGuid& guid);
std::optional<CorvaneGuid> parseGuid(std::string_view text);
bool sameGuid(const CorvaneGuid& a, const CorvaneGuid& b);

}  // namespace corvane::library
