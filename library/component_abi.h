/* The binary interface of the component module corvane.ocx, for the programs that load it.
 *
 * The module exports exactly the four standard in-process server entry points, with C linkage:
 *
 *   DllRegisterServer()      writes the registration records to the registry file
 *   DllUnregisterServer()    removes them again
 *   DllGetClassObject(clsid, iid, &object)   the class factory of Vellora, HTMLTextBox or about
 *   DllCanUnloadNow()        S_OK when no object of the module is alive and no lock is held
 *
 * Everything else is reached through the objects: a class factory (CorvaneClassFactory) makes
 * objects (CorvaneObject) and reports the library's version block. Objects are reference counted
 * (AddRef and Release). An object must be sited before use: SetClientSite(host) creates the
 * control on that host (the set-client-site-first rule); until then Invoke and Advise fail with
 * CORVANE_E_NOT_SITED. The host must outlive the object's site: release the object or call
 * SetClientSite(object, NULL) before destroying the host.
 *
 * Layouts are plain C: tables of function pointers behind an object pointer, 32-bit HRESULT
 * results, fixed-size text buffers. The host and value types are the C++ library's
 * (corvane::Host and corvane::Variant, include "host/host.h" and "core/variant.h"); C code sees
 * them as opaque pointers. No function lets a C++ exception escape; failures are results.
 *
 * This is the C++ hosting: host and module built from the same headers with the same compiler.
 * A C program, another compiler or a foreign-function interface uses the module's C interface
 * instead (library/corvane_c.h), where only C types cross.
 *
 * Registration goes to a text file in the registry file format (see DllRegisterServer in
 * docs/library.md): $CORVANE_REGISTRY when set, else $XDG_STATE_HOME/corvane/registry.reg
 * (default ~/.local/state/corvane/registry.reg). */
#ifndef CORVANE_LIBRARY_COMPONENT_ABI_H
#define CORVANE_LIBRARY_COMPONENT_ABI_H

#include <stdint.h>

#ifdef __cplusplus
namespace corvane {
class Host;
class Variant;
}  // namespace corvane
typedef corvane::Host CorvaneHost;
typedef corvane::Variant CorvaneVariant;
extern "C" {
#else
typedef struct CorvaneHost CorvaneHost;
typedef struct CorvaneVariant CorvaneVariant;
#endif

/* 32-bit result codes with the platform's values. */
typedef int32_t CorvaneHResult;
#define CORVANE_S_OK ((CorvaneHResult)0)
#define CORVANE_S_FALSE ((CorvaneHResult)1)
#define CORVANE_E_NOTIMPL ((CorvaneHResult)0x80004001)
#define CORVANE_E_NOINTERFACE ((CorvaneHResult)0x80004002)
#define CORVANE_E_POINTER ((CorvaneHResult)0x80004003)
#define CORVANE_E_FAIL ((CorvaneHResult)0x80004005)
#define CORVANE_E_UNEXPECTED ((CorvaneHResult)0x8000FFFF)
#define CORVANE_E_OUTOFMEMORY ((CorvaneHResult)0x8007000E)
#define CORVANE_E_INVALIDARG ((CorvaneHResult)0x80070057)
#define CORVANE_CLASS_E_NOAGGREGATION ((CorvaneHResult)0x80040110)
#define CORVANE_CLASS_E_CLASSNOTAVAILABLE ((CorvaneHResult)0x80040111)
#define CORVANE_SELFREG_E_TYPELIB ((CorvaneHResult)0x80040200)
#define CORVANE_SELFREG_E_CLASS ((CorvaneHResult)0x80040201)
#define CORVANE_DISP_E_UNKNOWNINTERFACE ((CorvaneHResult)0x80020001)
#define CORVANE_DISP_E_MEMBERNOTFOUND ((CorvaneHResult)0x80020003)
#define CORVANE_DISP_E_TYPEMISMATCH ((CorvaneHResult)0x80020005)
#define CORVANE_DISP_E_UNKNOWNNAME ((CorvaneHResult)0x80020006)
#define CORVANE_DISP_E_EXCEPTION ((CorvaneHResult)0x80020009)
#define CORVANE_DISP_E_BADPARAMCOUNT ((CorvaneHResult)0x8002000E)
#define CORVANE_DISP_E_PARAMNOTOPTIONAL ((CorvaneHResult)0x8002000F)
/* An object used before SetClientSite. */
#define CORVANE_E_NOT_SITED CORVANE_E_UNEXPECTED
/* The result code of a runtime error number raised by a control: 0x800A0000 | number. */
#define CORVANE_RUNTIME_ERROR_SCODE(number) ((CorvaneHResult)(0x800A0000u | (uint16_t)(number)))
#define CORVANE_SUCCEEDED(hr) ((CorvaneHResult)(hr) >= 0)

/* Invoke kinds; a method call may carry both METHOD and PROPERTYGET, as scripting hosts do. */
#define CORVANE_DISPATCH_METHOD 1
#define CORVANE_DISPATCH_PROPERTYGET 2
#define CORVANE_DISPATCH_PROPERTYPUT 4
#define CORVANE_DISPATCH_PROPERTYPUTREF 8

typedef struct CorvaneGuid {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  uint8_t data4[8];
} CorvaneGuid;

/* What went wrong in a failed Invoke. For CORVANE_DISP_E_EXCEPTION, number is the runtime
 * error number the control raised (e.g. 380) and scode CORVANE_RUNTIME_ERROR_SCODE(number);
 * for the other failures number is the runtime error a script would see (438 no such member,
 * 449 argument not optional, 450 wrong number of arguments, 91 object not sited). Texts are
 * UTF-8, cut at a character boundary to fit. */
typedef struct CorvaneExceptionInfo {
  int32_t number;
  CorvaneHResult scode;
  char source[64];
  char description[512];
} CorvaneExceptionInfo;

/* The fixed part of the version block. */
typedef struct CorvaneFixedVersion {
  uint16_t fileVersion[4];
  uint16_t productVersion[4];
  uint32_t fileType;        /* 2: dynamic library */
  uint32_t operatingSystem; /* 4: 32-bit Windows */
  uint32_t fileFlags;
  uint16_t language; /* string table language, 3082 */
  uint16_t codePage; /* string table code page, 1200 */
} CorvaneFixedVersion;

/* Hears every event of a control by member id (1..27 for Vellora, 1..6 for HTMLTextBox) with
 * its arguments by reference: writes through the pointers reach the control. */
typedef void (*CorvaneEventHandler)(void* context, int32_t memberId, const char* name,
                                    CorvaneVariant* const* args, uint32_t argCount);

typedef struct CorvaneUnknown CorvaneUnknown;
typedef struct CorvaneClassFactory CorvaneClassFactory;
typedef struct CorvaneObject CorvaneObject;

typedef struct CorvaneUnknownVtbl {
  CorvaneHResult (*QueryInterface)(CorvaneUnknown* self, const CorvaneGuid* iid, void** object);
  uint32_t (*AddRef)(CorvaneUnknown* self);
  uint32_t (*Release)(CorvaneUnknown* self);
} CorvaneUnknownVtbl;

struct CorvaneUnknown {
  const CorvaneUnknownVtbl* vtbl;
};

/* A class factory: the standard class factory's members first, then Corvane's. */
typedef struct CorvaneClassFactoryVtbl {
  CorvaneHResult (*QueryInterface)(CorvaneClassFactory* self, const CorvaneGuid* iid,
                                   void** object);
  uint32_t (*AddRef)(CorvaneClassFactory* self);
  uint32_t (*Release)(CorvaneClassFactory* self);
  /* A new, unsited object; outer must be NULL (no aggregation). iid: CORVANE_IID_IUnknown or
   * CORVANE_IID_ICorvaneObject. */
  CorvaneHResult (*CreateInstance)(CorvaneClassFactory* self, CorvaneUnknown* outer,
                                   const CorvaneGuid* iid, void** object);
  /* Nonzero locks the module in memory, zero releases one lock. */
  CorvaneHResult (*LockServer)(CorvaneClassFactory* self, int32_t lock);
  /* The library's version block: the fixed part, and one string of the string table (UTF-8,
   * with its terminating zero; *length gets the length without it). A key the table does not
   * hold gives CORVANE_S_FALSE and the empty text; a buffer too small CORVANE_E_INVALIDARG. */
  CorvaneHResult (*GetFixedVersion)(CorvaneClassFactory* self, CorvaneFixedVersion* version);
  CorvaneHResult (*GetVersionString)(CorvaneClassFactory* self, const char* key, char* buffer,
                                     uint32_t size, uint32_t* length);
} CorvaneClassFactoryVtbl;

struct CorvaneClassFactory {
  const CorvaneClassFactoryVtbl* vtbl;
};

/* An object of one of the three classes. */
typedef struct CorvaneObjectVtbl {
  CorvaneHResult (*QueryInterface)(CorvaneObject* self, const CorvaneGuid* iid, void** object);
  uint32_t (*AddRef)(CorvaneObject* self);
  uint32_t (*Release)(CorvaneObject* self);
  /* Sites the object on a host, which creates the control (its start-up runs now); NULL
   * removes the control again. CORVANE_E_UNEXPECTED when already sited on another host. A
   * control whose creation fails leaves the object unsited and gives CORVANE_DISP_E_EXCEPTION
   * with the error in *info (info may be NULL). */
  CorvaneHResult (*SetClientSite)(CorvaneObject* self, CorvaneHost* site,
                                  CorvaneExceptionInfo* info);
  CorvaneHResult (*GetClassID)(CorvaneObject* self, CorvaneGuid* clsid);
  /* The member id of a property or method name, compared without regard to case. */
  CorvaneHResult (*GetIDOfName)(CorvaneObject* self, const char* name, int32_t* memberId);
  /* Calls a member: args in the order of the member's parameters, argCount of them; a NULL
   * entry or a Missing value omits an optional argument, and trailing optional arguments may be
   * left out. By-reference arguments are the caller's values themselves. result may be NULL;
   * info, when given, is filled on failure. Property put and putref take the new value as the
   * one argument. */
  CorvaneHResult (*Invoke)(CorvaneObject* self, int32_t memberId, uint16_t flags,
                           CorvaneVariant* const* args, uint32_t argCount, CorvaneVariant* result,
                           CorvaneExceptionInfo* info);
  /* Connects an event handler; *cookie identifies it for Unadvise. Handlers hear the events
   * raised from the call on; the ones the control's start-up raises inside SetClientSite reach
   * only handlers advised before it. The about page has no events (CORVANE_E_NOTIMPL). */
  CorvaneHResult (*Advise)(CorvaneObject* self, CorvaneEventHandler handler, void* context,
                           uint32_t* cookie);
  CorvaneHResult (*Unadvise)(CorvaneObject* self, uint32_t cookie);
  /* The class ids of the property pages the control names (the about page); *count gets how
   * many there are, at most capacity are written. */
  CorvaneHResult (*GetPages)(CorvaneObject* self, CorvaneGuid* pages, uint32_t capacity,
                             uint32_t* count);
} CorvaneObjectVtbl;

struct CorvaneObject {
  const CorvaneObjectVtbl* vtbl;
};

/* The class ids (the same in every build) and interface ids. */
static const CorvaneGuid CORVANE_CLSID_Vellora = {
    0xAF8AEFF9, 0x5460, 0x4D0F, {0x8F, 0x99, 0x1B, 0x7C, 0x24, 0xB9, 0xF4, 0xFB}};
static const CorvaneGuid CORVANE_CLSID_HTMLTextBox = {
    0xAF4F980B, 0x05E7, 0x4C7B, {0x93, 0x1F, 0x7D, 0x60, 0xD0, 0xC9, 0xE0, 0x47}};
static const CorvaneGuid CORVANE_CLSID_about = {
    0x8BA8C14A, 0x6894, 0x42A8, {0xA5, 0xD0, 0x83, 0x1A, 0xBA, 0x21, 0x49, 0xB4}};
static const CorvaneGuid CORVANE_IID_IUnknown = {
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
static const CorvaneGuid CORVANE_IID_IClassFactory = {
    0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
/* CorvaneClassFactory and CorvaneObject. */
static const CorvaneGuid CORVANE_IID_ICorvaneClassFactory = {
    0x3C1B0F52, 0x7E0D, 0x4B83, {0x9A, 0x61, 0x52, 0xD4, 0x0E, 0x8C, 0x17, 0xA9}};
static const CorvaneGuid CORVANE_IID_ICorvaneObject = {
    0x5E2A7D64, 0x1B39, 0x4C0F, {0x8E, 0x27, 0xC4, 0x61, 0x9B, 0x3D, 0x70, 0x15}};

/* The entry points, as the module exports them. */
typedef CorvaneHResult (*CorvaneDllRegisterServer)(void);
typedef CorvaneHResult (*CorvaneDllUnregisterServer)(void);
typedef CorvaneHResult (*CorvaneDllGetClassObject)(const CorvaneGuid* clsid, const CorvaneGuid* iid,
                                                   void** object);
typedef CorvaneHResult (*CorvaneDllCanUnloadNow)(void);

#ifdef __cplusplus
}
#endif

#endif /* CORVANE_LIBRARY_COMPONENT_ABI_H */
