#pragma once

#include <string>
#include <string_view>

namespace corvane {

// Maps the system's Windows paths to this machine. A path that begins with a drive letter and
// ":\" names a file under a folder for that drive, with backslashes turned into "/": drive C is
// $CORVANE_DRIVE_C when set, else $XDG_STATE_HOME/corvane/C (default ~/.local/state/corvane/C),
// created with mode 0700 on first use. Any other path is returned as given.
std::string mapPath(std::string_view path);

// The folder of a drive letter, created with mode 0700 when missing.
std::string driveFolder(char driveLetter);

}  // namespace corvane
