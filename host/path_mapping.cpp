#include "host/path_mapping.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "core/error.h"

namespace corvane {
namespace {

// An environment variable's value, or the empty text when it is unset.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string homeFolder() {
  std::string home = environment("HOME");
  if (!home.empty()) return home;
  if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_dir) return entry->pw_dir;
  throw Error(err::kPathNotFound, "no home folder for the drive folders (HOME is not set)");
}

// The folder a drive letter stands for, before it is created: $CORVANE_DRIVE_<X> when set,
// else $XDG_STATE_HOME/corvane/<X> (an absolute XDG_STATE_HOME only, as the XDG rules say), else
// ~/.local/state/corvane/<X>.
std::string configuredDriveFolder(char letter) {
  const std::string variable = std::string("CORVANE_DRIVE_") + letter;
  if (std::string folder = environment(variable.c_str()); !folder.empty()) return folder;
  std::string state = environment("XDG_STATE_HOME");
  if (state.empty() || state.front() != '/') state = homeFolder() + "/.local/state";
  return state + "/corvane/" + letter;
}

// Creates one folder with mode 0700 unless it exists; an existing folder is left as it is.
void makeFolder(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) return;
  throw Error::fromErrno(errno, folder);
}

// Creates the folder and every missing folder above it, each with mode 0700.
void makeFolders(const std::string& folder) {
  for (size_t slash = folder.find('/', 1); slash != std::string::npos;
       slash = folder.find('/', slash + 1))
    makeFolder(folder.substr(0, slash));
  makeFolder(folder);
}

// Files of the controls must not land where other users can replace or read them, so a drive
// folder that anyone may write to (such as /tmp) is refused rather than used.
void checkDriveFolder(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) throw Error::fromErrno(errno, folder);
  if (!S_ISDIR(info.st_mode))
    throw Error(err::kPathNotFound, folder + " (the drive folder is not a folder)");
  if (info.st_mode & S_IWOTH)
    throw Error(err::kPathFileAccess, folder + " (the drive folder is world-writable)");
}

bool isDrivePath(std::string_view path) {
  return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
         path[2] == '\\';
}

// The components of the part after "X:\", with "." dropped and ".." taking back the previous
// component; as on the drive itself, ".." at the root stays at the root, so a mapped path never
// leaves the drive folder. Both separators count, since the drive's paths may mix them.
std::vector<std::string_view> driveComponents(std::string_view rest) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= rest.size()) {
    size_t end = rest.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = rest.size();
    const std::string_view part = rest.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  return parts;
}

}  // namespace

std::string driveFolder(char driveLetter) {
  if (!std::isalpha(static_cast<unsigned char>(driveLetter)))
    throw Error(err::kBadFileNameOrNumber, std::string("no drive ") + driveLetter + ":");
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(driveLetter)));
  std::string folder = configuredDriveFolder(letter);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  makeFolders(folder);
  checkDriveFolder(folder);
  return folder;
}

std::string mapPath(std::string_view path) {
  if (!isDrivePath(path)) return std::string(path);
  std::string mapped = driveFolder(path[0]);
  for (std::string_view part : driveComponents(path.substr(3))) {
    mapped += '/';
    mapped += part;
  }
  return mapped;
}

}  // namespace corvane
