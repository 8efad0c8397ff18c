#pragma once

// The controls of the C interface: one object of the in-process server, sited on its own
// host, reached with CorvaneValue arguments and C event sinks.

#include "library/corvane_c.h"

namespace corvane::library::c_abi {

CorvaneHResult createControl(const CorvaneGuid* clsid, const CorvaneCHostServices* services,
                             void* hostContext, CorvaneCControl** control,
                             CorvaneExceptionInfo* info);
uint32_t addRef(CorvaneCControl* control);
uint32_t release(CorvaneCControl* control);
CorvaneHResult getClassId(CorvaneCControl* control, CorvaneGuid* clsid);
CorvaneHResult getIdOfName(CorvaneCControl* control, const char* name, int32_t* memberId);
CorvaneHResult getMemberInfo(CorvaneCControl* control, uint32_t index, CorvaneCMemberInfo* member,
                             uint32_t* count);
CorvaneHResult invoke(CorvaneCControl* control, int32_t memberId, uint16_t flags,
                      CorvaneValue* args, uint32_t argCount, CorvaneValue* result,
                      CorvaneExceptionInfo* info);
CorvaneHResult advise(CorvaneCControl* control, const CorvaneCEventSink* sink, void* context,
                      uint32_t* cookie);
CorvaneHResult unadvise(CorvaneCControl* control, uint32_t cookie);
CorvaneHResult resize(CorvaneCControl* control, float width, float height,
                      CorvaneExceptionInfo* info);
CorvaneHResult getPages(CorvaneCControl* control, CorvaneGuid* pages, uint32_t capacity,
                        uint32_t* count);

}  // namespace corvane::library::c_abi
