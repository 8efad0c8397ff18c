/* A host program in C: loads the component module with dlopen, registers it into a registry
 * file of its own, finds Vellora's class id through the registry, creates the editor, imports
 * and exports HTML by member name, follows the export's progress events and cancels a second
 * export from one of them.
 *
 *     c_host MODULE [FOLDER]
 *
 * MODULE is the path of corvane.ocx; the registry file goes into a new folder made inside
 * FOLDER (default $TMPDIR or /tmp), which is removed again at the end. Exit status 0 when
 * everything worked, 1 with the reason on standard error otherwise. */
#define _POSIX_C_SOURCE 200809L

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "library/corvane_c.h"

typedef struct Session {
  const CorvaneCApi* api;
  CorvaneCControl* editor;
  int32_t cancelId;
  int cancelAfter; /* progress events before the sink cancels; 0: never */
  int progressEvents;
  int startEvents;
  int endEvents;
  long yields;
} Session;

static int fail(const char* what, CorvaneHResult hr, const CorvaneExceptionInfo* info) {
  fprintf(stderr, "c_host: %s failed (0x%08X)", what, (unsigned)hr);
  if (info && info->number)
    fprintf(stderr, ": error %d from %s: %s", (int)info->number, info->source, info->description);
  fputc('\n', stderr);
  return 1;
}

static void onYield(void* context) {
  ((Session*)context)->yields++;
}

static void onEvent(void* context, int32_t memberId, const char* name, CorvaneValue* args,
                    uint32_t argCount) {
  Session* s = (Session*)context;
  (void)memberId;
  if (strcmp(name, "RTF2HTMLStart") == 0) s->startEvents++;
  if (strcmp(name, "RTF2HTMLEnd") == 0) s->endEvents++;
  if (strcmp(name, "RTF2HTMLProgress") != 0 || argCount != 2) return;
  /* Total and Actual, by reference. */
  s->progressEvents++;
  if (s->cancelAfter && s->progressEvents == s->cancelAfter) {
    CorvaneExceptionInfo info;
    memset(&info, 0, sizeof info);
    if (s->api->Invoke(s->editor, s->cancelId, CORVANE_DISPATCH_METHOD, NULL, 0, NULL, &info) < 0)
      fprintf(stderr, "c_host: CancelConversion failed: %s\n", info.description);
    printf("cancelled at position %d of %d\n", (int)args[1].as.integer, (int)args[0].as.integer);
  }
}

/* Calls a member by name with the given arguments; result may be NULL. */
static CorvaneHResult callByName(Session* s, const char* name, CorvaneValue* args, uint32_t count,
                                 CorvaneValue* result, CorvaneExceptionInfo* info) {
  int32_t id = 0;
  CorvaneHResult hr = s->api->GetIDOfName(s->editor, name, &id);
  if (hr < 0) return hr;
  return s->api->Invoke(s->editor, id, CORVANE_DISPATCH_METHOD, args, count, result, info);
}

static int run(void* module, Session* s) {
  CorvaneDllRegisterServer registerServer =
      (CorvaneDllRegisterServer)dlsym(module, "DllRegisterServer");
  CorvaneDllUnregisterServer unregisterServer =
      (CorvaneDllUnregisterServer)dlsym(module, "DllUnregisterServer");
  CorvaneDllGetClassObject getClassObject =
      (CorvaneDllGetClassObject)dlsym(module, "DllGetClassObject");
  if (!registerServer || !unregisterServer || !getClassObject) return fail("dlsym", 0, NULL);

  CorvaneHResult hr = registerServer();
  if (hr != CORVANE_S_OK) return fail("DllRegisterServer", hr, NULL);

  void* out = NULL;
  hr = getClassObject(&CORVANE_LIBID_Corvane, &CORVANE_IID_ICorvaneC, &out);
  if (hr != CORVANE_S_OK) return fail("DllGetClassObject for the C interface", hr, NULL);
  const CorvaneCEntry* entry = (const CorvaneCEntry*)out;
  const CorvaneCApi* refused = NULL;
  if (entry->GetApi(CORVANE_C_ABI_VERSION + 1, &refused) != CORVANE_E_ABI_VERSION || refused)
    return fail("the version check", 0, NULL);
  hr = entry->GetApi(CORVANE_C_ABI_VERSION, &s->api);
  if (hr != CORVANE_S_OK) return fail("GetApi", hr, NULL);
  const CorvaneCApi* api = s->api;
  if (!CORVANE_C_HAS(api, GetVersionString)) return fail("the table's size", 0, NULL);

  char version[32];
  uint32_t length = 0;
  api->GetVersionString("FileVersion", version, sizeof version, &length);
  printf("module version %s\n", version);

  /* A host finds the class through the registry, as a designer does. */
  CorvaneExceptionInfo info;
  memset(&info, 0, sizeof info);
  CorvaneGuid clsid;
  char server[4096];
  hr = api->LookupProgID("Corvane.Vellora", &clsid, server, sizeof server, &info);
  if (hr != CORVANE_S_OK) return fail("LookupProgID", hr, &info);
  if (memcmp(&clsid, &CORVANE_CLSID_Vellora, sizeof clsid) != 0)
    return fail("the registered class id", 0, NULL);
  printf("Corvane.Vellora is served by %s\n",
         strrchr(server, '/') ? strrchr(server, '/') + 1 : server);

  CorvaneCHostServices services;
  memset(&services, 0, sizeof services);
  services.size = sizeof services;
  services.Yield = onYield;
  hr = api->CreateControl(&clsid, &services, s, &s->editor, &info);
  if (hr != CORVANE_S_OK) return fail("CreateControl", hr, &info);

  CorvaneCEventSink sink = {sizeof(CorvaneCEventSink), onEvent, NULL};
  uint32_t cookie = 0;
  hr = api->Advise(s->editor, &sink, s, &cookie);
  if (hr != CORVANE_S_OK) return fail("Advise", hr, NULL);
  hr = api->GetIDOfName(s->editor, "cancelconversion", &s->cancelId);
  if (hr != CORVANE_S_OK) return fail("GetIDOfName", hr, NULL);

  const char* html = "<b>bold</b> and <font color=#FF0000>red</font>";
  CorvaneValue arg = CORVANE_VALUE_INIT;
  api->ValueSetText(&arg, html, strlen(html));
  hr = callByName(s, "SetHTMLCode", &arg, 1, NULL, &info);
  api->ValueClear(&arg);
  if (hr != CORVANE_S_OK) return fail("SetHTMLCode", hr, &info);

  CorvaneValue result = CORVANE_VALUE_INIT;
  hr = callByName(s, "GetHTMLCode", NULL, 0, &result, &info);
  if (hr != CORVANE_S_OK) return fail("GetHTMLCode", hr, &info);
  const int exported = result.type == CORVANE_VALUE_STRING && strstr(result.as.text.data, "<b>");
  if (exported) printf("GetHTMLCode: %s\n", result.as.text.data);
  api->ValueClear(&result);
  if (!exported) return fail("the exported HTML", 0, NULL);
  printf("progress events: %d, start %d, end %d, yields %ld\n", s->progressEvents, s->startEvents,
         s->endEvents, s->yields);
  if (s->progressEvents < 10 || s->startEvents != 1 || s->endEvents != 1 || s->yields < 10)
    return fail("the export's events", 0, NULL);

  /* The second export is cancelled from its third progress event: its result is Empty. */
  s->progressEvents = 0;
  s->cancelAfter = 3;
  hr = callByName(s, "GetHTMLCode", NULL, 0, &result, &info);
  if (hr != CORVANE_S_OK) return fail("the cancelled GetHTMLCode", hr, &info);
  if (result.type != CORVANE_VALUE_EMPTY || s->progressEvents != 3)
    return fail("the cancellation", 0, NULL);
  printf("the cancelled export gave Empty after %d progress events\n", s->progressEvents);

  /* A bad argument is a runtime error with its number and message. */
  CorvaneValue index = CORVANE_VALUE_INIT;
  index.type = CORVANE_VALUE_INTEGER;
  index.as.integer = 99;
  hr = callByName(s, "SetFont", &index, 1, NULL, &info);
  if (hr != CORVANE_DISP_E_EXCEPTION || info.number != 380)
    return fail("the error report", hr, &info);
  printf("SetFont(99): error %d: %s\n", (int)info.number, info.description);

  api->Unadvise(s->editor, cookie);
  api->Release(s->editor);
  s->editor = NULL;
  hr = unregisterServer();
  if (hr != CORVANE_S_OK) return fail("DllUnregisterServer", hr, NULL);
  hr = api->LookupProgID("Corvane.Vellora", &clsid, NULL, 0, &info);
  if (hr != CORVANE_S_FALSE) return fail("the unregistration", hr, &info);
  CorvaneDllCanUnloadNow canUnloadNow = (CorvaneDllCanUnloadNow)dlsym(module, "DllCanUnloadNow");
  if (!canUnloadNow || canUnloadNow() != CORVANE_S_OK) return fail("DllCanUnloadNow", 0, NULL);
  return 0;
}

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    fprintf(stderr, "usage: c_host MODULE [FOLDER]\n");
    return 2;
  }
  const char* base = argc == 3 ? argv[2] : getenv("TMPDIR");
  char folder[4096];
  snprintf(folder, sizeof folder, "%s/corvane-c-host-XXXXXX", base && *base ? base : "/tmp");
  if (!mkdtemp(folder)) {
    perror("c_host: mkdtemp");
    return 1;
  }
  char registry[4200];
  snprintf(registry, sizeof registry, "%s/registry.reg", folder);
  setenv("CORVANE_REGISTRY", registry, 1);

  int status = 1;
  void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    fprintf(stderr, "c_host: %s\n", dlerror());
  } else {
    Session session;
    memset(&session, 0, sizeof session);
    status = run(module, &session);
    if (session.editor) session.api->Release(session.editor);
    dlclose(module);
  }
  unlink(registry);
  rmdir(folder);
  if (status == 0) printf("c_host: ok\n");
  return status;
}
