#pragma once

// Export events nobody listens to, for benchmarks that time the export alone.

#include "core/html_export.h"
#include "core/variant.h"

namespace corvane::bench {

class SilentEvents : public ExportEvents {
 public:
  void RTF2HTMLStart(Variant&) override {}
  void OnDiskAccess(Variant&, Variant&, Variant&) override {}
  void RTF2HTMLProgress(Variant&, Variant&) override {}
  void RTF2HTMLEnd(Variant&) override {}
};

}  // namespace corvane::bench
