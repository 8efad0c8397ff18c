#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/error.h"
#include "platform/headless/headless_controls.h"
#include "support/raised_error.h"

namespace corvane::headless::test {

using corvane::test::errorNumberOf;

inline ChildSpec childSpec(std::string name, Place place = {0, 0, 375, 375},
                           std::string toolTip = {}) {
  return ChildSpec{std::move(name), place, std::move(toolTip), true};
}

// A container of the editor's design size and a log that handlers write to.
class ControlsTest : public testing::Test {
 protected:
  HeadlessContainer container{"Test", 6375, 4635};
  std::vector<std::string> log;

  ClickHandler logs(std::string entry) {
    return [this, entry] { log.push_back(entry); };
  }
};

}  // namespace corvane::headless::test
