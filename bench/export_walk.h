#pragma once

// Benchmark helper: the box calls of an export, without the export.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/rich_text_box.h"

namespace corvane::bench {

// The box calls an export makes at every position from 0 to end, and nothing else: the two
// selection writes, the text and eight attribute reads one by one, and the length.
inline void walkLikeTheExport(RichTextBox& box, int32_t end) {
  for (int32_t p = 0; p <= end; ++p) {
    box.setSelStart(p);
    box.setSelLength(1);
    benchmark::DoNotOptimize(box.SelText());
    benchmark::DoNotOptimize(box.SelBold());
    benchmark::DoNotOptimize(box.SelItalic());
    benchmark::DoNotOptimize(box.SelUnderline());
    benchmark::DoNotOptimize(box.SelStrikeThru());
    benchmark::DoNotOptimize(box.SelBullet());
    benchmark::DoNotOptimize(box.SelFontName());
    benchmark::DoNotOptimize(box.SelFontSize());
    benchmark::DoNotOptimize(box.SelAlignment());
    benchmark::DoNotOptimize(box.TextLength());
  }
}

}  // namespace corvane::bench
