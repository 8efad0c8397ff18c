// The C interface's entry and function table: values, registration, the registry look-up, the
// version block, and the controls (c_control.cpp).
#include "library/module/c_api.h"

#include <cstring>
#include <exception>
#include <new>
#include <span>
#include <string>

#include "core/error.h"
#include "library/component_server.h"
#include "library/idl_writer.h"
#include "library/module/c_control.h"
#include "library/module/c_values.h"
#include "library/module/embedded_type_library.h"
#include "library/module/module_path.h"
#include "library/registration.h"
#include "library/registry_file.h"
#include "library/version_info.h"
#include "pictures/toolbox_bitmaps.h"

namespace corvane::library::c_abi {
namespace {

// The source name reported for errors raised by the functions in this table, as opposed to the
// programmatic name a Dispatch carries.
constexpr const char* kSource = "Corvane";

// Keeps C++ exceptions from crossing the C boundary: work's own result is returned, and a caught
// exception becomes a result code. std::bad_alloc has to be caught before std::exception, its
// base, or running out of memory would be reported as a general error. It skips fillError, so info
// is not filled in that case.
template <class Work>
CorvaneHResult guarded(CorvaneExceptionInfo* info, Work work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    return CORVANE_E_OUTOFMEMORY;
  } catch (const Error& e) {
    fillError(info, e.number(), kSource, e.what());
  } catch (const std::exception& e) {
    // An exception that carries no runtime error number of its own is reported under 440.
    fillError(info, 440, kSource, e.what());
  }
  return CORVANE_DISP_E_EXCEPTION;
}

void valueClear(CorvaneValue* value) {
  if (value) clearValue(*value);
}

// A null pointer is accepted when length is 0, which lets a caller set empty text without having a
// buffer.
CorvaneHResult valueSetText(CorvaneValue* value, const char* utf8, size_t length) {
  if (!value || (length && !utf8)) return CORVANE_E_POINTER;
  try {
    setText(*value, utf8, length);
    return CORVANE_S_OK;
  } catch (const std::bad_alloc&) {
    return CORVANE_E_OUTOFMEMORY;
  }
}

CorvaneHResult valueCopy(CorvaneValue* to, const CorvaneValue* from) {
  if (!to || !from) return CORVANE_E_POINTER;
  // Copying a value onto itself is finished before any conversion, so the value is not rewritten
  // from its own contents.
  if (to == from) return CORVANE_S_OK;
  return guarded(nullptr, [&] {
    fromVariant(toVariant(*from), *to);
    return CORVANE_S_OK;
  });
}

// The text is complete in a local string before out is written, so value and out may be the same
// object.
CorvaneHResult valueToText(const CorvaneValue* value, CorvaneValue* out,
                           CorvaneExceptionInfo* info) {
  if (!value || !out) return CORVANE_E_POINTER;
  return guarded(info, [&] {
    const std::string text = toVariant(*value).toText();
    setText(*out, text.data(), text.size());
    return CORVANE_S_OK;
  });
}

CorvaneHResult valueToLong(const CorvaneValue* value, int32_t* out, CorvaneExceptionInfo* info) {
  if (!value || !out) return CORVANE_E_POINTER;
  // A failed conversion throws before the assignment, leaving *out as it was.
  return guarded(info, [&] {
    *out = toVariant(*value).toLong();
    return CORVANE_S_OK;
  });
}

// Throws when the path is unknown, so it has to be called inside guarded, as registerServer and
// unregisterServer do. Neither then touches the registration with an empty path.
std::string serverPath() {
  const std::string path = module::modulePath();
  if (path.empty()) throw Error(err::kPathFileAccess, "the module cannot find its own file");
  return path;
}

CorvaneHResult registerServer(CorvaneExceptionInfo* info) {
  return guarded(info, [] {
    writeRegistration(serverPath());
    return CORVANE_S_OK;
  });
}

CorvaneHResult unregisterServer(CorvaneExceptionInfo* info) {
  return guarded(info, [] {
    removeRegistration(serverPath());
    return CORVANE_S_OK;
  });
}

// The default value of a key of HKEY_CLASSES_ROOT, empty when there is none.
std::string classesRootValue(const RegistryFile& file, const std::string& key) {
  // Each step tolerates a miss in the one before: no key, no default value or a value that is not
  // text all end in an empty string.
  const RegistryKey* k = file.find("HKEY_CLASSES_ROOT\\" + key);
  const RegistryValue* v = k ? k->find("") : nullptr;
  const auto text = v ? v->textValue() : std::nullopt;
  return text ? *text : std::string();
}

// Truncates to fit and ends the text with a zero byte; a null or zero-sized buffer is left alone.
void copyCut(char* buffer, uint32_t size, const std::string& text) {
  if (!buffer || size == 0) return;
  // One byte is kept for the terminator. If the cut falls inside a UTF-8 character, the loop moves
  // back to that character's first byte: "aé" is three bytes, so with size 3 the cut starts at 2,
  // finds a continuation byte and settles at 1, giving "a".
  size_t n = std::min<size_t>(text.size(), size - 1);
  if (n < text.size())
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

CorvaneHResult lookupProgId(const char* progId, CorvaneGuid* clsid, char* server, uint32_t size,
                            CorvaneExceptionInfo* info) {
  if (!progId || !clsid) return CORVANE_E_POINTER;
  *clsid = CorvaneGuid{};
  // Both outputs are cleared before the registry is read, so a failed look-up does not leave old
  // contents behind. The server buffer is optional.
  copyCut(server, size, "");
  return guarded(info, [&] {
    const RegistryFile file = RegistryFile::load(registryFilePath());
    const auto id = parseGuid(classesRootValue(file, std::string(progId) + "\\CLSID"));
    // An id that is missing or does not parse is a normal "not found", not an error. A class that
    // is found but has no server path still succeeds, with empty server text.
    if (!id) return CORVANE_S_FALSE;
    *clsid = *id;
    copyCut(server, size, classesRootValue(file, "CLSID\\{" + guidText(*id) + "}\\InprocServer32"));
    return CORVANE_S_OK;
  });
}

// The length reported leaves out the terminator, so a five-character value sets *length to 5 but
// needs a size of 6. Calling with size 0 yields the length along with CORVANE_E_INVALIDARG, even
// for a key the version block lacks; CORVANE_S_FALSE appears only once the buffer is big enough.
CorvaneHResult getVersionString(const char* key, char* buffer, uint32_t size, uint32_t* length) {
  if (!key || !length || (size && !buffer)) return CORVANE_E_POINTER;
  try {
    const VersionInfo& version = versionInfo();
    const std::string value = version.string(key);
    *length = uint32_t(value.size());
    if (size < value.size() + 1) return CORVANE_E_INVALIDARG;
    std::memcpy(buffer, value.c_str(), value.size() + 1);
    return version.hasString(key) ? CORVANE_S_OK : CORVANE_S_FALSE;
  } catch (const std::bad_alloc&) {
    return CORVANE_E_OUTOFMEMORY;
  }
}

// Copies bytes when the buffer holds them all; *length always gets their size.
CorvaneHResult copyBytes(std::span<const uint8_t> bytes, uint8_t* buffer, uint32_t size,
                         uint32_t* length) {
  *length = uint32_t(bytes.size());
  // A null buffer gives the same result as a short one, and *length is already set, so a first
  // call can ask for the size and a second fetch the bytes.
  if (!buffer || size < bytes.size()) return CORVANE_E_INVALIDARG;
  if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
  return CORVANE_S_OK;
}

CorvaneHResult getTypeLibrary(int32_t format, uint8_t* buffer, uint32_t size, uint32_t* length) {
  if (!length || (size && !buffer)) return CORVANE_E_POINTER;
  *length = 0;
  try {
    if (format == CORVANE_TYPELIB_IDL) {
      // The IDL is generated anew on each call, and its length counts no terminator, since
      // copyBytes adds none.
      const std::string idl = writeIdl(corvaneTypeLibrary(), IdlDialect::Standard);
      return copyBytes({reinterpret_cast<const uint8_t*>(idl.data()), idl.size()}, buffer, size,
                       length);
    }
    if (format != CORVANE_TYPELIB_BINARY) return CORVANE_E_INVALIDARG;
    const std::span<const uint8_t> tlb = module::embeddedTypeLibrary();
    // Without an embedded binary library the answer is CORVANE_S_FALSE with a length of 0, which
    // differs from an unknown format.
    if (tlb.empty()) return CORVANE_S_FALSE;
    return copyBytes(tlb, buffer, size, length);
  } catch (const std::bad_alloc&) {
    return CORVANE_E_OUTOFMEMORY;
  }
}

CorvaneHResult getToolboxBitmap(int32_t resource, uint8_t* buffer, uint32_t size,
                                uint32_t* length) {
  if (!length || (size && !buffer)) return CORVANE_E_POINTER;
  *length = 0;
  // Unknown ids are turned away before toolboxBitmap is called, so a new bitmap has to be added to
  // this test as well.
  if (resource != pictures::kHTMLTextBoxBitmap && resource != pictures::kVelloraBitmap)
    return CORVANE_E_INVALIDARG;
  try {
    return copyBytes(pictures::toolboxBitmap(resource), buffer, size, length);
  } catch (const std::bad_alloc&) {
    return CORVANE_E_OUTOFMEMORY;
  }
}

// The initialisers are positional: the entries must stay in the order of CorvaneCApi's fields, or
// a caller would reach the wrong function. The leading size and version describe the table to the
// caller.
const CorvaneCApi kApi = {
    sizeof(CorvaneCApi),
    CORVANE_C_ABI_VERSION,
    valueClear,
    valueSetText,
    valueCopy,
    valueToText,
    valueToLong,
    registerServer,
    unregisterServer,
    lookupProgId,
    createControl,
    addRef,
    release,
    getClassId,
    getIdOfName,
    getMemberInfo,
    invoke,
    advise,
    unadvise,
    resize,
    getPages,
    getVersionString,
    getTypeLibrary,
    getToolboxBitmap,
    getChildInfo,
    getChildListItem,
    childAction,
};

CorvaneHResult getApi(uint32_t abiVersion, const CorvaneCApi** api) {
  if (!api) return CORVANE_E_POINTER;
  *api = nullptr;
  // Versions have to match exactly; on a mismatch the caller is left with the null pointer stored
  // just before.
  if (abiVersion != CORVANE_C_ABI_VERSION) return CORVANE_E_ABI_VERSION;
  *api = &kApi;
  return CORVANE_S_OK;
}

const CorvaneCEntry kEntry = {sizeof(CorvaneCEntry), CORVANE_C_ABI_VERSION, getApi};

}  // namespace

// Both ids have to match, and a null pointer for either simply means no.
bool isEntryRequest(const CorvaneGuid* clsid, const CorvaneGuid* iid) {
  return clsid && iid && sameGuid(*clsid, CORVANE_LIBID_Corvane) &&
         sameGuid(*iid, CORVANE_IID_ICorvaneC);
}

// The entry is a constant with static storage, so callers must not free it and it stays valid as
// long as the module is loaded.
const CorvaneCEntry* entry() {
  return &kEntry;
}

}  // namespace corvane::library::c_abi
