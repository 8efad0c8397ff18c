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
// Returns whether this call created it.
bool makeFolder(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0700) == 0) return true;
  if (errno == EEXIST) return false;
  throw Error::fromErrno(errno, folder);
}

// Creates the folder and every missing folder above it, each with mode 0700; the folders this
// call created, in the order they were made.
std::vector<std::string> makeFolders(const std::string& folder) {
  std::vector<std::string> created;
  for (size_t slash = folder.find('/', 1); slash != std::string::npos;
       slash = folder.find('/', slash + 1)) {
    std::string part = folder.substr(0, slash);
    if (makeFolder(part)) created.push_back(std::move(part));
  }
  if (makeFolder(folder)) created.push_back(folder);
  return created;
}

// Files of the controls must not land where other users can replace or read them, so a folder
// of the drive's own that another user owns, or that others may write to (such as /tmp), is
// refused rather than used. `drive` is the drive folder the message speaks of. Only a drive
// folder the user named in CORVANE_DRIVE_<letter> may be a link; a link in place of a folder
// the product makes could be swapped between the check and the use.
void checkOwnFolder(const std::string& folder, const std::string& drive, char letter,
                    bool followLink) {
  struct stat info {};
  if ((followLink ? ::stat(folder.c_str(), &info) : ::lstat(folder.c_str(), &info)) != 0)
    throw Error::fromErrno(errno, folder);
  const std::string which =
      folder == drive ? "the drive folder" : "a folder of the drive folder " + drive;
  if (S_ISLNK(info.st_mode))
    throw Error(err::kPathFileAccess, folder + " (" + which +
                                          " is a symbolic link; remove it, or set CORVANE_DRIVE_" +
                                          letter + " to a folder of your own)");
  if (!S_ISDIR(info.st_mode))
    throw Error(err::kPathNotFound, folder + " (the drive folder is not a folder)");
  if (info.st_uid != ::geteuid())
    throw Error(err::kPathFileAccess,
                folder + " (" + which + " belongs to another user; set CORVANE_DRIVE_" + letter +
                    " to a folder of your own, made with: mkdir -m 700 FOLDER)");
  if (info.st_mode & (S_IWGRP | S_IWOTH))
    throw Error(err::kPathFileAccess, folder + " (" + which + " is writable by group or others" +
                                          (info.st_mode & S_IWOTH ? " (world-writable)" : "") +
                                          "; fix with: chmod 700 " + folder + ")");
}

// The drive folder without trailing slashes, before it is created.
std::string plainDriveFolder(char letter) {
  std::string folder = configuredDriveFolder(letter);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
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
  const std::string folder = plainDriveFolder(letter);
  // The folders the product made or makes: the drive folder, the "corvane" folder above it
  // when it lies in the state folder, and whatever this call created.
  const bool named = !environment((std::string("CORVANE_DRIVE_") + letter).c_str()).empty();
  std::vector<std::string> own = makeFolders(folder);
  if (!named) own.push_back(folder.substr(0, folder.rfind('/')));
  own.push_back(folder);
  for (const std::string& part : own) checkOwnFolder(part, folder, letter, named && part == folder);
  return folder;
}

bool inDriveFolder(std::string_view mappedPath) {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string folder;
    try {
      folder = plainDriveFolder(letter);
    } catch (const Error&) {  // no home folder: no drive folder of the fallback either
      continue;
    }
    if (folder != "/") folder += '/';
    if (mappedPath.size() > folder.size() && mappedPath.substr(0, folder.size()) == folder)
      return true;
  }
  return false;
}

WriteRules writeRulesFor(std::string_view mappedPath) {
  if (!inDriveFolder(mappedPath)) return {};
  return WriteRules{.noFollow = true, .ownOnly = true};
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
