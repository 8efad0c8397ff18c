/*
 * Turns the class records and the type library description into a flat list of registry keys, then
 * merges that list into the registry file or takes it out again. registrationKeys builds the list
 * for both directions, so what is written and what is removed stay in step. The module path ends
 * up only in value data, and removal matches by key path and value name, so a module that has
 * moved since can still be unregistered.
 */
#include "library/registration.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "core/error.h"
#include "library/type_library.h"
#include "pictures/toolbox_bitmaps.h"

namespace corvane::library {
namespace {

constexpr const char* kClasses = "HKEY_CLASSES_ROOT";
// Controls are marked by the "Control" key and by the controls component category.
constexpr const char* kControlCategory = "{40FC6ED4-2438-11CF-A3DB-080036F12502}";
// The platform's marshallers of dual and dispatch interfaces.
constexpr const char* kDualMarshaller = "{00020424-0000-0000-C000-000000000046}";
constexpr const char* kDispatchMarshaller = "{00020420-0000-0000-C000-000000000046}";
constexpr int kLibraryFlagControl = 2;  // LIBFLAG_FCONTROL

std::string braced(const std::string& uuid) {
  return "{" + uuid + "}";
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// Property pages are given by class name, not by id: classIdOf reads classRecords, whose static is
// still being initialised while this function runs, so a lookup from here would re-enter that
// initialisation.
std::vector<ClassRecord> buildRecords() {
  using namespace misc_status;
  // These bits add up to 0x20191, registered in decimal as 131473; with kSimpleFrame, Vellora gets
  // 0x30191, or 197009.
  const int32_t control = kRecomposeOnResize | kCantLinkInside | kInsideOut | kActivateWhenVisible |
                          kSetClientSiteFirst;
  return {
      {"about", ids::kAboutClass, false, false, 0, 0, "", {}},
      {"HTMLTextBox",
       ids::kHTMLTextBoxClass,
       true,
       true,
       pictures::kHTMLTextBoxBitmap,
       control,
       "Corvane.HTMLTextBox",
       {"about"}},
      {"Vellora",
       ids::kVelloraClass,
       true,
       true,
       pictures::kVelloraBitmap,
       control | kSimpleFrame,
       "Corvane.Vellora",
       {"about"}},
  };
}

// The match is exact and case-sensitive. An unknown name gives an empty string, which would
// register a page as {}, so a page named by a record needs a record of its own.
std::string classIdOf(const std::string& className) {
  for (const auto& record : classRecords())
    if (record.name == className) return record.clsid;
  return {};
}

void addLibraryKeys(std::vector<RegistryKey>& keys, const std::string& modulePath) {
  const TypeLibrary& lib = corvaneTypeLibrary();
  const std::string version =
      std::to_string(lib.majorVersion) + "." + std::to_string(lib.minorVersion);
  // With version 3.0 this ends in \3.0, and the locale and platform below extend it to
  // \3.0\0\win32.
  const std::string base =
      std::string(kClasses) + "\\TypeLib\\" + braced(lib.uuid) + "\\" + version;
  // Keeps the trailing slash: /opt/x/m.so gives /opt/x/. Without a slash, npos + 1 wraps to 0 and
  // the folder is empty.
  const std::string folder = modulePath.substr(0, modulePath.find_last_of('/') + 1);
  keys.push_back({base, {RegistryValue::text("", lib.helpString)}});
  keys.push_back(
      {base + "\\FLAGS", {RegistryValue::text("", std::to_string(kLibraryFlagControl))}});
  keys.push_back({base + "\\" + std::to_string(lib.locale) + "\\" + lib.platform,
                  {RegistryValue::text("", modulePath)}});
  keys.push_back({base + "\\HELPDIR", {RegistryValue::text("", folder)}});
  for (const auto& type : lib.types) {
    // Classes get their keys from addClassKeys, under CLSID instead of Interface.
    if (type.kind == TypeKind::Class) continue;
    const std::string key = std::string(kClasses) + "\\Interface\\" + braced(type.uuid);
    const char* marshaller =
        type.kind == TypeKind::DualInterface ? kDualMarshaller : kDispatchMarshaller;
    keys.push_back({key, {RegistryValue::text("", type.name)}});
    keys.push_back({key + "\\ProxyStubClsid", {RegistryValue::text("", marshaller)}});
    keys.push_back({key + "\\ProxyStubClsid32", {RegistryValue::text("", marshaller)}});
    keys.push_back(
        {key + "\\TypeLib",
         {RegistryValue::text("", braced(lib.uuid)), RegistryValue::text("Version", version)}});
  }
}

void addClassKeys(std::vector<RegistryKey>& keys, const ClassRecord& record,
                  const std::string& modulePath) {
  const TypeLibrary& lib = corvaneTypeLibrary();
  const std::string key = std::string(kClasses) + "\\CLSID\\" + braced(record.clsid);
  // The property page has no programmatic name, so its class name serves as the description, and
  // the two later blocks that need a programmatic name are skipped.
  const std::string description =
      record.programmaticName.empty() ? record.name : record.programmaticName;
  keys.push_back({key, {RegistryValue::text("", description)}});
  keys.push_back(
      {key + "\\InprocServer32",
       {RegistryValue::text("", modulePath), RegistryValue::text("ThreadingModel", "Apartment")}});
  keys.push_back({key + "\\TypeLib", {RegistryValue::text("", braced(lib.uuid))}});
  keys.push_back({key + "\\Version",
                  {RegistryValue::text("", std::to_string(lib.majorVersion) + "." +
                                               std::to_string(lib.minorVersion))}});
  if (!record.programmaticName.empty())
    keys.push_back({key + "\\ProgID", {RegistryValue::text("", record.programmaticName)}});
  if (record.isControl) {
    // The presence of these two keys is the whole mark, so they carry no values;
    // RegistryFile::remove still drops them, because a key without values counts as empty.
    keys.push_back({key + "\\Control", {}});
    keys.push_back({key + "\\Implemented Categories\\" + kControlCategory, {}});
  }
  // The value is the module path and the resource number, such as "/opt/x/m.so, 30001".
  if (record.toolboxBitmap)
    keys.push_back(
        {key + "\\ToolboxBitmap32",
         {RegistryValue::text("", modulePath + ", " + std::to_string(record.toolboxBitmap))}});
  if (record.miscStatus) {
    // The default status is 0; the real bits go under subkey 1, the content aspect, where OLE
    // looks for that aspect first.
    keys.push_back({key + "\\MiscStatus", {RegistryValue::text("", "0")}});
    keys.push_back(
        {key + "\\MiscStatus\\1", {RegistryValue::text("", std::to_string(record.miscStatus))}});
  }
  for (const auto& page : record.propertyPages)
    keys.push_back(
        {key + "\\PropertyPages\\" + braced(classIdOf(page)), {RegistryValue::text("", page)}});
  // The reverse mapping, from programmatic name to class id, lets a client create the control by
  // name.
  if (!record.programmaticName.empty()) {
    const std::string name = std::string(kClasses) + "\\" + record.programmaticName;
    keys.push_back({name, {RegistryValue::text("", record.programmaticName)}});
    keys.push_back({name + "\\CLSID", {RegistryValue::text("", braced(record.clsid))}});
  }
}

void makeFolder(const std::string& folder) {
  // EEXIST counts as success because makeFolders calls this for parents that are usually there
  // already.
  if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) return;
  throw Error::fromErrno(errno, folder);
}

// The folder and every missing folder above it, each created with mode 0700.
void makeFolders(const std::string& folder) {
  // The search starts at 1 so that the leading slash does not yield an empty folder name: /a/b
  // creates /a, then /a/b.
  for (size_t slash = folder.find('/', 1); slash != std::string::npos;
       slash = folder.find('/', slash + 1))
    makeFolder(folder.substr(0, slash));
  makeFolder(folder);
}

// A relative XDG_STATE_HOME is ignored, since it would make the file's place depend on the working
// directory. The password database is asked only when HOME is unset or empty.
std::string stateFolder() {
  std::string state = environment("XDG_STATE_HOME");
  if (!state.empty() && state.front() == '/') return state;
  std::string home = environment("HOME");
  if (home.empty())
    if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_dir) home = entry->pw_dir;
  if (home.empty())
    throw Error(err::kPathNotFound, "no folder for the registry file (HOME is not set)");
  return home + "/.local/state";
}

// Loads the registry file, applies the change and saves the file when something changed.
template <class Change>
void changeRegistry(Change change) {
  // An exception from loading or from the change leaves before save, so the file on disk is not
  // touched.
  const std::string path = registryFilePath();
  RegistryFile file = RegistryFile::load(path);
  if (change(file)) file.save(path);
}

}  // namespace

const std::vector<ClassRecord>& classRecords() {
  static const std::vector<ClassRecord> records = buildRecords();
  return records;
}

std::vector<RegistryKey> registrationKeys(const std::string& modulePath) {
  std::vector<RegistryKey> keys;
  addLibraryKeys(keys, modulePath);
  for (const auto& record : classRecords()) addClassKeys(keys, record, modulePath);
  return keys;
}

std::string registryFilePath() {
  // An explicit path is returned as given, and no folder is created for it.
  if (std::string path = environment("CORVANE_REGISTRY"); !path.empty()) return path;
  const std::string folder = stateFolder() + "/corvane";
  makeFolders(folder);
  return folder + "/registry.reg";
}

void writeRegistration(const std::string& modulePath) {
  changeRegistry([&](RegistryFile& file) {
    file.merge(registrationKeys(modulePath));
    // Always saves, even when the merge changed nothing.
    return true;
  });
}

void removeRegistration(const std::string& modulePath) {
  // Nothing removed means no save, so unregistering twice does not rewrite the file.
  changeRegistry([&](RegistryFile& file) { return file.remove(registrationKeys(modulePath)); });
}

}  // namespace corvane::library
