/*
 * Implements what stands behind the module's entry points: handing out class factories, answering
 * whether the module may be unloaded, and registration. A request for a class looks its id up in
 * one table, makes a factory and asks it for the wanted interface; the factory later makes the
 * objects. Factories, objects and locks share two atomic counters, and unloading is allowed only
 * when both are zero. The rest serves the other component sources: class lookups, filling the C
 * exception info, and turning GUIDs into text and back.
 */
#include "library/component_server.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

#include "library/component_internal.h"
#include "library/registration.h"

namespace corvane::library {
namespace component {

// Raised and lowered by the constructors and destructors of Factory and Object; serverLocks
// changes only through lockServer.
std::atomic<long> liveObjects{0};
std::atomic<long> serverLocks{0};

namespace {

struct ClassEntry {
  ClassKind kind;
  const CorvaneGuid* clsid;
  const char* source;
};

// The one place that ties a kind to its id and source name. A new ClassKind needs a row here, or
// entryOf treats it as the first one.
constexpr ClassEntry kClasses[] = {
    {ClassKind::Vellora, &CORVANE_CLSID_Vellora, "Corvane.Vellora"},
    {ClassKind::HTMLTextBox, &CORVANE_CLSID_HTMLTextBox, "Corvane.HTMLTextBox"},
    {ClassKind::About, &CORVANE_CLSID_about, "Corvane.about"},
};

const ClassEntry& entryOf(ClassKind kind) {
  for (const auto& entry : kClasses)
    if (entry.kind == kind) return entry;
  return kClasses[0];
}

// Copies text into a fixed buffer with its terminating zero, cut before a character that does
// not fit whole.
void copyText(char* buffer, size_t size, const std::string& text) {
  // Keeps one byte for the zero, so size must be at least 1 or the subtraction wraps.
  size_t n = std::min(text.size(), size - 1);
  // text[n] is the first byte dropped; if it is a UTF-8 continuation byte (10xxxxxx), the cut
  // would split a character. With size 64 and a two-byte character at 62 and 63, n goes from 63
  // back to 62 and the character is left out whole.
  if (n < text.size())
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

}  // namespace

// Leaves kind untouched when the id is unknown, so callers must test the result first.
bool classOfId(const CorvaneGuid& clsid, ClassKind& kind) {
  for (const auto& entry : kClasses)
    if (sameGuid(*entry.clsid, clsid)) {
      kind = entry.kind;
      return true;
    }
  return false;
}

const CorvaneGuid& classIdOf(ClassKind kind) {
  return *entryOf(kind).clsid;
}

const char* sourceName(ClassKind kind) {
  return entryOf(kind).source;
}

void fillInfo(CorvaneExceptionInfo* out, int number, CorvaneHResult scode, const char* source,
              const std::string& description) {
  // Callers may pass no info struct at all; both overloads then do nothing.
  if (!out) return;
  out->number = number;
  out->scode = scode;
  copyText(out->source, sizeof out->source, source);
  copyText(out->description, sizeof out->description, description);
}

void fillInfo(CorvaneExceptionInfo* out, const ExceptionInfo& info) {
  if (out) fillInfo(out, info.number, info.scode, info.source.c_str(), info.description);
}

}  // namespace component

CorvaneHResult getClassObject(const CorvaneGuid* clsid, const CorvaneGuid* iid, void** object) {
  if (!object) return CORVANE_E_POINTER;
  *object = nullptr;
  if (!clsid || !iid) return CORVANE_E_POINTER;
  component::ClassKind kind;
  if (!component::classOfId(*clsid, kind)) return CORVANE_CLASS_E_CLASSNOTAVAILABLE;
  try {
    CorvaneClassFactory* factory = component::newFactory(kind);
    // The factory is born with one reference and QueryInterface adds the caller's. The Release
    // below drops the first: on success 2 becomes 1, while for an interface it does not have 1
    // becomes 0 and the factory is deleted.
    const CorvaneHResult hr = factory->vtbl->QueryInterface(factory, iid, object);
    factory->vtbl->Release(factory);
    return hr;
  } catch (const std::bad_alloc&) {
    return CORVANE_E_OUTOFMEMORY;
  }
}

CorvaneHResult canUnloadNow() {
  return component::liveObjects == 0 && component::serverLocks == 0 ? CORVANE_S_OK
                                                                    : CORVANE_S_FALSE;
}

namespace {

// Keeps exceptions derived from std::exception from leaving the entry point. The result code
// carries no text, so the reason goes to stderr.
template <class Work>
CorvaneHResult selfRegistration(const char* what, Work work) {
  try {
    work();
    return CORVANE_S_OK;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "corvane.ocx: %s failed: %s\n", what, e.what());
    return CORVANE_SELFREG_E_CLASS;
  }
}

}  // namespace

CorvaneHResult registerServer(const std::string& modulePath) {
  return selfRegistration("registration", [&] { writeRegistration(modulePath); });
}

CorvaneHResult unregisterServer(const std::string& modulePath) {
  return selfRegistration("unregistration", [&] { removeRegistration(modulePath); });
}

long liveObjectCount() {
  return component::liveObjects;
}

long serverLockCount() {
  return component::serverLocks;
}

std::string guidText(const CorvaneGuid& g) {
  // The text takes 32 digits and 4 dashes, 36 characters without braces, so 40 bytes hold it with
  // its zero.
  char text[40];
  std::snprintf(text, sizeof text, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                unsigned(g.data1), unsigned(g.data2), unsigned(g.data3), g.data4[0], g.data4[1],
                g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6], g.data4[7]);
  return text;
}

std::optional<CorvaneGuid> parseGuid(std::string_view text) {
  // Braces count only as a pair around exactly 36 characters; one brace alone fails the length
  // test below.
  if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
  if (text.size() != 36) return std::nullopt;
  std::string digits;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    // Refuses both a missing dash at these four places and a dash anywhere else.
    if (dash != (text[i] == '-')) return std::nullopt;
    if (!dash && !std::isxdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    if (!dash) digits += text[i];
  }
  // Works on the 32 digits without dashes, so data4 starts at 16 and its last byte is at 30. The
  // digits were checked above, and at most 8 are read at once, so stoul has nothing to throw on.
  const auto hex = [&](size_t at, size_t n) {
    return std::stoul(digits.substr(at, n), nullptr, 16);
  };
  CorvaneGuid g{};
  g.data1 = uint32_t(hex(0, 8));
  g.data2 = uint16_t(hex(8, 4));
  g.data3 = uint16_t(hex(12, 4));
  for (size_t i = 0; i < 8; ++i) g.data4[i] = uint8_t(hex(16 + 2 * i, 2));
  return g;
}

bool sameGuid(const CorvaneGuid& a, const CorvaneGuid& b) {
  return a.data1 == b.data1 && a.data2 == b.data2 && a.data3 == b.data3 &&
         std::memcmp(a.data4, b.data4, 8) == 0;
}

}  // namespace corvane::library
