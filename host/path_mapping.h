#pragma once

#include <string>
#include <string_view>

#include "core/file_writer.h"

namespace corvane {

// Maps the system's Windows paths to this machine. A path that begins with a drive letter and
// ":\" names a file under a folder for that drive, with backslashes turned into "/": drive C is
// $CORVANE_DRIVE_C when set, else $XDG_STATE_HOME/corvane/C (default ~/.local/state/corvane/C),
// created with mode 0700 on first use. Any other path is returned as given.
std::string mapPath(std::string_view path);

// The folder of a drive letter, created with mode 0700 when missing. The drive folder, and the
// folders the product creates for it, must belong to the user and be closed to writes by group
// and others: error 75 otherwise, with the command that fixes it.
std::string driveFolder(char driveLetter);

// Whether a path (as mapPath gives it) lies inside one of the drive folders. Nothing is created.
bool inDriveFolder(std::string_view mappedPath);

// How the product's own files may be written at a mapped path: inside a drive folder a link at
// the file's name or a file of another user is refused, elsewhere the general rules hold.
WriteRules writeRulesFor(std::string_view mappedPath);

}  // namespace corvane
