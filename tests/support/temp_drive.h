#pragma once

// A temporary drive C: for tests of what the controls do with "C:\..." paths.

#include <string>
#include <string_view>

#include "support/temp_folder.h"

namespace corvane::test {

// A fresh temporary folder that is drive C: (CORVANE_DRIVE_C) while the object lives, so that
// "C:\name" maps to file("name"). At its end the variable is restored and the folder removed.
class TempDrive {
 public:
  explicit TempDrive(std::string_view prefix = "drive-c")
      : folder_(prefix), env_("CORVANE_DRIVE_C", folder_.path().c_str()) {}

  const std::string& path() const { return folder_.path(); }
  std::string file(std::string_view name) const { return folder_.file(name); }

 private:
  TempFolder folder_;
  ScopedEnv env_;  // after folder_: restored before the folder goes
};

}  // namespace corvane::test
