#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "library/registry_file.h"

namespace corvane::library {

// Standard OLE miscellaneous status bits.
namespace misc_status {
inline constexpr int32_t kRecomposeOnResize = 0x1;
inline constexpr int32_t kCantLinkInside = 0x10;
inline constexpr int32_t kInsideOut = 0x80;
inline constexpr int32_t kActivateWhenVisible = 0x100;
inline constexpr int32_t kSimpleFrame = 0x10000;
inline constexpr int32_t kSetClientSiteFirst = 0x20000;
}  // namespace misc_status

// The registration data of one class.
struct ClassRecord {
  std::string name;        // "Vellora"
  std::string clsid;       // upper-case, without braces
  bool isControl = false;  // a control (else the property page)
  bool hasEvents = false;
  int toolboxBitmap = 0;                   // resource number, 0 for none
  int32_t miscStatus = 0;                  // 0 for none
  std::string programmaticName;            // "Corvane.Vellora", empty for the property page
  std::vector<std::string> propertyPages;  // class names of the pages the control names
};

// The three records in their order: about, HTMLTextBox, Vellora.
const std::vector<ClassRecord>& classRecords();

// The registry keys registration writes for a module at this path: the type library and its
// six interfaces, then each class (class id with its in-process server, apartment threading,
// programmatic name, control marking, toolbox picture, miscellaneous status, type library and
// property pages).
std::vector<RegistryKey> registrationKeys(const std::string& modulePath);

// Where the per-machine registry file lives: $CORVANE_REGISTRY when set, else
// $XDG_STATE_HOME/corvane/registry.reg (an absolute XDG_STATE_HOME only), else
// ~/.local/state/corvane/registry.reg; the default folder is created with mode 0700.
std::string registryFilePath();

// Writes the records into the registry file (other keys stay), or removes exactly them again.
// Failures are corvane::Error (file errors, or 380 for a file that is not a registry file).
void writeRegistration(const std::string& modulePath);
void removeRegistration(const std::string& modulePath);

}  // namespace corvane::library
