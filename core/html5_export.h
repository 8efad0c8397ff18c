#pragma once

#include "core/html5_writer.h"
#include "core/html_export.h"
#include "core/variant.h"

namespace corvane {

// The standards HTML of the box's content (see writeHtml5): a page, or a fragment with
// options.fragment. It raises RTF2HTMLStart, then RTF2HTMLProgress after every stretch of a few
// thousand positions and after the last (Total the box's length, Actual the last position read;
// what a handler stores in them has no effect), tests the cancel flag after each and yields to
// the host, and raises RTF2HTMLEnd. Empty when cancelled. It writes no export file and puts the
// box's selection back as it was.
Variant GetHTML5Code(ExportContext& context, const Html5WriteOptions& options = {});

}  // namespace corvane
