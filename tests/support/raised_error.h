#pragma once

// The corvane::Error a call raises, for tests that look at its number and message.

#include <gtest/gtest.h>

#include <functional>

#include "core/error.h"

namespace corvane::test {

// The error a call raises; fails the test when it raises none.
inline Error errorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const Error& e) {
    return e;
  }
  ADD_FAILURE() << "no error raised";
  return Error(0);
}

// The number of the error a call raises, 0 when it raises none.
inline int errorNumberOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const Error& e) {
    return e.number();
  }
  return 0;
}

}  // namespace corvane::test
