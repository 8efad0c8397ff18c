#pragma once

#include "library/corvane_c.h"

namespace corvane::library::c_abi {

// Whether DllGetClassObject is asked for the C interface (the library's id with
// CORVANE_IID_ICorvaneC), and the entry it then hands out: static, never released.
bool isEntryRequest(const CorvaneGuid* clsid, const CorvaneGuid* iid);
const CorvaneCEntry* entry();

}  // namespace corvane::library::c_abi
