#pragma once

// The controls of the C interface: one object of the in-process server, sited on its own
// host, reached with CorvaneValue arguments and C event sinks.

#include <functional>

#include "library/corvane_c.h"
#include "platform/headless/headless_container.h"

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
// Runs work on the control's surface while the control is held (a handler may release it), with
// runtime errors in *info; CORVANE_E_NOTIMPL for the about page, which has no surface.
CorvaneHResult withSurface(CorvaneCControl* control, CorvaneExceptionInfo* info,
                           const std::function<CorvaneHResult(headless::HeadlessContainer&)>& work);
// The child controls (c_children.cpp).
CorvaneHResult getChildInfo(CorvaneCControl* control, uint32_t index, CorvaneCChildInfo* child,
                            uint32_t* count);
CorvaneHResult getChildListItem(CorvaneCControl* control, const char* child, int32_t index,
                                char* buffer, uint32_t size, uint32_t* length);
CorvaneHResult childAction(CorvaneCControl* control, const char* child, int32_t action,
                           int32_t value, float x, float y, CorvaneExceptionInfo* info);
CorvaneHResult getPages(CorvaneCControl* control, CorvaneGuid* pages, uint32_t capacity,
                        uint32_t* count);

}  // namespace corvane::library::c_abi
