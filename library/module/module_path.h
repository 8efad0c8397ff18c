#pragma once

#include <string>

namespace corvane::library::module {

// The module's own file (resolved to an absolute path), which registration names as the
// classes' in-process server; empty when the loader cannot tell.
std::string modulePath();

}  // namespace corvane::library::module
