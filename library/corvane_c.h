/* The C interface of the component module corvane.ocx: plain C types and tables of function
 * pointers only, so that a C program, a program of another compiler or a language's foreign
 * function interface can host the controls. Include it from C (C99 or later) or C++.
 *
 * How a host reaches it: the module exports only the four in-process server entry points
 * (component_abi.h). Asked for the library's own id with the C interface id,
 *
 *     DllGetClassObject(&CORVANE_LIBID_Corvane, &CORVANE_IID_ICorvaneC, (void**)&entry)
 *
 * gives a CorvaneCEntry (static, never released), whose GetApi checks the ABI version the caller
 * was built with and hands out the function table CorvaneCApi.
 *
 * Versions and sizes: CORVANE_C_ABI_VERSION counts incompatible changes; GetApi refuses a
 * caller of another version with CORVANE_E_ABI_VERSION. Every table and structure that can grow
 * starts with its size in bytes. The module's tables only grow at their end: a caller uses a
 * member of CorvaneCApi only when CORVANE_C_HAS(api, Member) says the module's table holds it.
 * The tables a caller passes in (host services, event sinks) carry the caller's sizeof; the
 * module reads only the members that size covers, and treats a null function as "use the
 * default".
 *
 * Values: CorvaneValue is the automation value (empty, null, missing, Boolean, integers, floating
 * point, date, text, object reference) as a tagged union. Text is UTF-8 with a terminating zero
 * and its length, allocated by the module: make it with ValueSetText, free it with ValueClear
 * (or ValueSetText/ValueSet* again, which clear first). A value that the module fills (a result,
 * a by-reference argument, an event argument the sink changes) holds memory only ValueClear
 * frees. Object references are opaque handles the module counts; ValueClear drops one.
 *
 * Errors: every call returns a 32-bit HRESULT (negative for failure). Calls that can fail at run
 * time take a CorvaneExceptionInfo* (may be NULL) that gets the runtime error number (e.g. 380,
 * 53), the source ("Corvane.Vellora") and the message naming what failed. No call lets an
 * exception or a signal escape the module.
 *
 * Threads: a control and everything it calls back run on the thread that created it. */
#ifndef CORVANE_LIBRARY_CORVANE_C_H
#define CORVANE_LIBRARY_CORVANE_C_H

#include <stddef.h>
#include <stdint.h>

#include "library/component_abi.h"

#ifdef __cplusplus
extern "C" {
#endif

#define CORVANE_C_ABI_VERSION 1u

/* GetApi with another ABI version than the module's. */
#define CORVANE_E_ABI_VERSION ((CorvaneHResult)0x8004D001)

/* Whether the module's table `api` holds `member` (it may be older than the caller's header). */
#define CORVANE_C_HAS(api, member) \
  ((api)->size >= offsetof(CorvaneCApi, member) + sizeof((api)->member) && (api)->member != NULL)

/* The library's id (the type library's), which DllGetClassObject takes for the C interface. */
static const CorvaneGuid CORVANE_LIBID_Corvane = {
    0xCF3DAF17, 0xFACA, 0x4116, {0x97, 0xB7, 0x18, 0xBF, 0x98, 0xCB, 0xB4, 0x86}};
static const CorvaneGuid CORVANE_IID_ICorvaneC = {
    0x6B1E3F0A, 0x42C7, 0x4D5E, {0xB1, 0x93, 0x0F, 0x7A, 0x2C, 0x58, 0xE4, 0x11}};

/* ---- Values ---------------------------------------------------------------------------- */

typedef enum CorvaneValueType {
  CORVANE_VALUE_EMPTY = 0,   /* never assigned */
  CORVANE_VALUE_NULL = 1,    /* "no single value" */
  CORVANE_VALUE_MISSING = 2, /* an omitted optional argument */
  CORVANE_VALUE_BOOLEAN = 3, /* as.integer: -1 true, 0 false (other 16-bit values are kept) */
  CORVANE_VALUE_INTEGER = 4, /* as.integer, 16-bit range */
  CORVANE_VALUE_LONG = 5,    /* as.integer */
  CORVANE_VALUE_SINGLE = 6,  /* as.number, float precision */
  CORVANE_VALUE_DOUBLE = 7,  /* as.number */
  CORVANE_VALUE_DATE = 8,    /* as.number: days since 1899-12-30, the time as the fraction */
  CORVANE_VALUE_STRING = 9,  /* as.text */
  CORVANE_VALUE_OBJECT = 10  /* as.object */
} CorvaneValueType;

typedef struct CorvaneObjectRef CorvaneObjectRef;

typedef struct CorvaneValue {
  int32_t type; /* CorvaneValueType */
  int32_t reserved;
  union {
    int32_t integer;
    double number;
    struct {
      char* data;    /* UTF-8, zero-terminated, allocated by the module */
      size_t length; /* bytes, without the terminating zero */
    } text;
    CorvaneObjectRef* object;
  } as;
} CorvaneValue;

/* An empty value; a value must start as this (or all bits zero) before the Value* calls. */
#define CORVANE_VALUE_INIT    \
  {                           \
    CORVANE_VALUE_EMPTY, 0, { \
      0                       \
    }                         \
  }

/* ---- Host services --------------------------------------------------------------------- */

/* The services a host gives a control (a container window's: yielding, message boxes, time,
 * fonts, number format). Every member may be NULL, and then the module's headless default
 * serves it: yield does nothing, message boxes are answered OK without showing, the time is the
 * local time, the screen fonts are Arial, Courier New, Georgia, MS Sans Serif, Tahoma,
 * Times New Roman, Verdana, the decimal separator is ".". The child controls (buttons, combo
 * boxes, picture boxes, frames and the rich text box) are always the module's headless ones;
 * text files come from the module too. A host mirrors the children and forwards the user's
 * actions to them with GetChildInfo and ChildAction. */
typedef struct CorvaneCHostServices {
  uint32_t size; /* sizeof(CorvaneCHostServices) */
  /* Processes pending input; the host may call into the control from here (e.g. to cancel an
   * export with CancelConversion). Called once per position of an export. */
  void (*Yield)(void* context);
  /* A modal message box with one OK button; icon 0 information, 1 error. */
  void (*MessageBox)(void* context, const char* text, int32_t icon, const char* title);
  /* The time of day as an automation date with the date part 0. */
  double (*TimeOfDay)(void* context);
  /* The screen fonts: their count, and the name at an index 0 .. count - 1 (UTF-8, owned by the
   * host, valid until the next call). ScreenFontCount NULL keeps the default list. */
  int32_t (*ScreenFontCount)(void* context);
  const char* (*ScreenFont)(void* context, int32_t index);
  /* The decimal separator of the user's number format (UTF-8, owned by the host). */
  const char* (*DecimalSeparator)(void* context);
} CorvaneCHostServices;

/* ---- Events ---------------------------------------------------------------------------- */

/* Hears the events of a control: member ids 1..27 (Vellora) and 1..6 (HTMLTextBox), with the
 * event's name and its arguments by reference. The arguments belong to the module: a sink may
 * change them with the Value* calls (the control sees the new value when Event returns) and must
 * not keep them. Detached runs once when the sink is unadvised or its control goes away, so the
 * host can free the context. */
typedef struct CorvaneCEventSink {
  uint32_t size; /* sizeof(CorvaneCEventSink) */
  void (*Event)(void* context, int32_t memberId, const char* name, CorvaneValue* args,
                uint32_t argCount);
  void (*Detached)(void* context); /* may be NULL */
} CorvaneCEventSink;

/* ---- Controls -------------------------------------------------------------------------- */

typedef struct CorvaneCControl CorvaneCControl;

/* What a member of a control's interface offers: the CORVANE_DISPATCH_* kinds it takes
 * (a property has PROPERTYGET and PROPERTYPUT, a Variant property also PROPERTYPUTREF), its
 * parameter count and how many of them are required. */
typedef struct CorvaneCMemberInfo {
  uint32_t size; /* sizeof(CorvaneCMemberInfo), set by the caller */
  int32_t memberId;
  uint16_t kinds;
  uint16_t parameterCount;
  uint16_t requiredCount;
  uint16_t hasResult; /* a method that returns a value, or a property */
  char name[64];      /* the name as the interface spells it */
} CorvaneCMemberInfo;

/* ---- Child controls -------------------------------------------------------------------- */

/* The module's headless child controls of a control (the editor's toolbar buttons, font and size
 * lists, palette, editing box; the source box's editing box), which a host that draws its own
 * window mirrors and drives with the user's actions. */
typedef enum CorvaneChildKind {
  CORVANE_CHILD_FRAME = 1,
  CORVANE_CHILD_CHECK_BUTTON = 2,   /* value: 0 clear, 1 set, 2 grey */
  CORVANE_CHILD_OPTION_BUTTON = 3,  /* value: 1 chosen, 0 not */
  CORVANE_CHILD_COMBO_BOX = 4,      /* value: the chosen index (-1: none); text: its entry */
  CORVANE_CHILD_COMMAND_BUTTON = 5, /* value: the background colour; text: the caption */
  CORVANE_CHILD_PICTURE_BOX = 6,
  CORVANE_CHILD_RICH_TEXT_BOX = 7 /* the editing box: reached through the control's members */
} CorvaneChildKind;

typedef struct CorvaneCChildInfo {
  uint32_t size;                  /* sizeof(CorvaneCChildInfo), set by the caller */
  int32_t kind;                   /* CorvaneChildKind */
  char name[32];                  /* e.g. "negrita", "fuentes", "pal", "rtf" */
  float left, top, width, height; /* twips, inside the parent */
  int32_t visible;
  int32_t value;
  int32_t listCount; /* combo boxes: the entries (GetChildListItem) */
  char text[256];    /* UTF-8, cut to fit */
  char toolTip[256]; /* UTF-8, cut to fit */
} CorvaneCChildInfo;

/* What ChildAction does as the user would. */
typedef enum CorvaneChildAction {
  CORVANE_ACTION_CLICK = 1,      /* check, option and command buttons, the editing box */
  CORVANE_ACTION_CHOOSE = 2,     /* combo boxes: picks the entry at `value` */
  CORVANE_ACTION_MOUSE_DOWN = 3, /* picture boxes: button `value` at x, y (twips) */
  CORVANE_ACTION_MOUSE_MOVE = 4,
  CORVANE_ACTION_MOUSE_UP = 5
} CorvaneChildAction;

/* ---- The function table ---------------------------------------------------------------- */

typedef struct CorvaneCApi {
  uint32_t size;       /* bytes of this table in the module */
  uint32_t abiVersion; /* CORVANE_C_ABI_VERSION of the module */

  /* Values. ValueClear frees what a value holds and makes it Empty. ValueSetText copies length
   * bytes of UTF-8 (invalid sequences become U+FFFD when the control reads them).
   * ValueCopy makes `to` an independent copy of `from` (to is cleared first). */
  void (*ValueClear)(CorvaneValue* value);
  CorvaneHResult (*ValueSetText)(CorvaneValue* value, const char* utf8, size_t length);
  CorvaneHResult (*ValueCopy)(CorvaneValue* to, const CorvaneValue* from);
  /* A value converted by the automation rules to text (numbers as "9.75", Booleans "True" and
   * "False") or to a 32-bit integer (half-to-even rounding). Failures are runtime errors 13, 6
   * or 94 in *info; `out` is cleared first. */
  CorvaneHResult (*ValueToText)(const CorvaneValue* value, CorvaneValue* out,
                                CorvaneExceptionInfo* info);
  CorvaneHResult (*ValueToLong)(const CorvaneValue* value, int32_t* out,
                                CorvaneExceptionInfo* info);

  /* Registration into the registry file ($CORVANE_REGISTRY, see docs/library.md), as the entry
   * points do, with the reason of a failure in *info (number 75 or the file error's). */
  CorvaneHResult (*RegisterServer)(CorvaneExceptionInfo* info);
  CorvaneHResult (*UnregisterServer)(CorvaneExceptionInfo* info);
  /* The class id and in-process server a programmatic name ("Corvane.Vellora") is registered
   * with in the registry file. CORVANE_S_FALSE with *clsid zero when the name is not registered;
   * `server` (may be NULL) gets the module's path, cut to fit `size` with its zero. */
  CorvaneHResult (*LookupProgID)(const char* progId, CorvaneGuid* clsid, char* server,
                                 uint32_t size, CorvaneExceptionInfo* info);

  /* Creates a control of the class (Vellora, HTMLTextBox or about) on a new headless host that
   * uses the given services (NULL: every default), with the services' context. Its start-up
   * (font list, first size and font) runs now, before any sink can be advised.
   * CORVANE_CLASS_E_CLASSNOTAVAILABLE for another class id. *control gets one reference. */
  CorvaneHResult (*CreateControl)(const CorvaneGuid* clsid, const CorvaneCHostServices* services,
                                  void* hostContext, CorvaneCControl** control,
                                  CorvaneExceptionInfo* info);
  uint32_t (*AddRef)(CorvaneCControl* control);
  /* The last release destroys the control (its sinks are detached). */
  uint32_t (*Release)(CorvaneCControl* control);
  CorvaneHResult (*GetClassID)(CorvaneCControl* control, CorvaneGuid* clsid);

  /* The member id of a property or method, compared without regard to case;
   * CORVANE_DISP_E_UNKNOWNNAME for a name the interface lacks. */
  CorvaneHResult (*GetIDOfName)(CorvaneCControl* control, const char* name, int32_t* memberId);
  /* The member at an index 0 .. count - 1 of the interface (properties and methods in their
   * order); CORVANE_S_FALSE past the end. *count (may be NULL) gets the number of members. */
  CorvaneHResult (*GetMemberInfo)(CorvaneCControl* control, uint32_t index,
                                  CorvaneCMemberInfo* member, uint32_t* count);
  /* Calls a member: args in the order of its parameters (an arg of type MISSING omits an
   * optional one, and trailing optional ones may be left off). Arguments are by reference: the
   * module may change them, as the member's Variant parameters allow. result (may be NULL) is
   * cleared and gets the result. A property put takes the new value as the one argument.
   * Failures: CORVANE_DISP_E_EXCEPTION with the control's runtime error in *info, or
   * DISP_E_MEMBERNOTFOUND (438), DISP_E_PARAMNOTOPTIONAL (449), DISP_E_BADPARAMCOUNT (450). */
  CorvaneHResult (*Invoke)(CorvaneCControl* control, int32_t memberId, uint16_t flags,
                           CorvaneValue* args, uint32_t argCount, CorvaneValue* result,
                           CorvaneExceptionInfo* info);
  /* Connects an event sink (its table is copied); *cookie identifies it for Unadvise. The about
   * page has no events (CORVANE_E_NOTIMPL). */
  CorvaneHResult (*Advise)(CorvaneCControl* control, const CorvaneCEventSink* sink, void* context,
                           uint32_t* cookie);
  CorvaneHResult (*Unadvise)(CorvaneCControl* control, uint32_t cookie);

  /* The control's surface: its size in twips, which lays the children out as a resize does. */
  CorvaneHResult (*Resize)(CorvaneCControl* control, float width, float height,
                           CorvaneExceptionInfo* info);
  /* The class ids of the control's property pages (the about page). */
  CorvaneHResult (*GetPages)(CorvaneCControl* control, CorvaneGuid* pages, uint32_t capacity,
                             uint32_t* count);

  /* One string of the version block ("FileVersion" gives "1.00.0003"), UTF-8 with its zero;
   * *length gets the length without it. CORVANE_S_FALSE for a key the table lacks,
   * CORVANE_E_INVALIDARG for a buffer too small. */
  CorvaneHResult (*GetVersionString)(const char* key, char* buffer, uint32_t size,
                                     uint32_t* length);

  /* The type library: CORVANE_TYPELIB_IDL its IDL text (UTF-8, without a terminating zero), or
   * CORVANE_TYPELIB_BINARY the compiled .tlb (CORVANE_S_FALSE with *length 0 when the module was
   * built without an IDL compiler). *length gets the size in bytes; with a buffer too small (or
   * NULL) nothing is copied and the result is CORVANE_E_INVALIDARG, so a first call with size 0
   * asks for the size. */
  CorvaneHResult (*GetTypeLibrary)(int32_t format, uint8_t* buffer, uint32_t size,
                                   uint32_t* length);
  /* A toolbox picture by resource number (30000 HTMLTextBox, 30001 Vellora): the 760-byte
   * device-independent bitmap without file header, as the resource stores it; sizes as for
   * GetTypeLibrary. CORVANE_E_INVALIDARG for another number, with *length 0. */
  CorvaneHResult (*GetToolboxBitmap)(int32_t resource, uint8_t* buffer, uint32_t size,
                                     uint32_t* length);

  /* The child at an index 0 .. count - 1, in the order the control made them; CORVANE_S_FALSE
   * past the end; *count (may be NULL) gets how many there are. CORVANE_E_NOTIMPL for the about
   * page. */
  CorvaneHResult (*GetChildInfo)(CorvaneCControl* control, uint32_t index, CorvaneCChildInfo* child,
                                 uint32_t* count);
  /* An entry of a combo box child, UTF-8 with its zero; sizes as for GetVersionString. */
  CorvaneHResult (*GetChildListItem)(CorvaneCControl* control, const char* child, int32_t index,
                                     char* buffer, uint32_t size, uint32_t* length);
  /* The user acts on a child: the control's handlers run and raise their events now. A child
   * of another kind than the action's, or a value the child does not take, is a runtime error
   * in *info (5, 380). */
  CorvaneHResult (*ChildAction)(CorvaneCControl* control, const char* child, int32_t action,
                                int32_t value, float x, float y, CorvaneExceptionInfo* info);
} CorvaneCApi;

#define CORVANE_TYPELIB_IDL 0
#define CORVANE_TYPELIB_BINARY 1

/* What DllGetClassObject(&CORVANE_LIBID_Corvane, &CORVANE_IID_ICorvaneC, ...) gives. */
typedef struct CorvaneCEntry {
  uint32_t size;       /* sizeof(CorvaneCEntry) */
  uint32_t abiVersion; /* the module's CORVANE_C_ABI_VERSION */
  /* The function table for a caller built with abiVersion (pass CORVANE_C_ABI_VERSION);
   * CORVANE_E_ABI_VERSION and *api NULL when the module does not speak that version. */
  CorvaneHResult (*GetApi)(uint32_t abiVersion, const CorvaneCApi** api);
} CorvaneCEntry;

#ifdef __cplusplus
}
#endif

#endif /* CORVANE_LIBRARY_CORVANE_C_H */
