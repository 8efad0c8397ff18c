#pragma once

// Silencers for warnings that GCC 12 gives wrongly in optimised builds (-O2 and above), each
// wrapping the one declaration or statement it concerns, so that the warning stays on
// everywhere else. Other compilers see nothing.

#if defined(__GNUC__) && !defined(__clang__)
#define CORVANE_GCC_PRAGMA(warning) _Pragma(#warning)
#define CORVANE_GCC_IGNORE_BEGIN(warning) \
  _Pragma("GCC diagnostic push") CORVANE_GCC_PRAGMA(GCC diagnostic ignored warning)
#define CORVANE_GCC_IGNORE_END _Pragma("GCC diagnostic pop")
#else
#define CORVANE_GCC_IGNORE_BEGIN(warning)
#define CORVANE_GCC_IGNORE_END
#endif

// std::string reports overlapping copies (-Wrestrict) when a string literal goes in front of a
// temporary string ("x" + text): the copy is into the temporary's own fresh buffer.
#define CORVANE_GCC_RESTRICT_FALSE_POSITIVE_BEGIN CORVANE_GCC_IGNORE_BEGIN("-Wrestrict")
#define CORVANE_GCC_RESTRICT_FALSE_POSITIVE_END CORVANE_GCC_IGNORE_END

// std::variant's move assignment reports that it may read an uninitialized string of the
// variant moved from (-Wmaybe-uninitialized) when that one holds another alternative.
#define CORVANE_GCC_VARIANT_MOVE_FALSE_POSITIVE_BEGIN \
  CORVANE_GCC_IGNORE_BEGIN("-Wmaybe-uninitialized")
#define CORVANE_GCC_VARIANT_MOVE_FALSE_POSITIVE_END CORVANE_GCC_IGNORE_END
