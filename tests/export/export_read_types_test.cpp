// Reads of another type than the box's usual ones (a box that wraps another may answer a number
// for the face or text for the size): the export converts them as the platform converts values.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/error.h"
#include "export_fixture.h"
#include "overriding_box.h"

namespace corvane::testing {
namespace {

class ExportReadTypes : public ExportTest {
 protected:
  // Every position answers these values for the named reads.
  void answer(std::map<std::string, Variant> values) {
    overriding.readOverride = [values = std::move(values)](std::string_view attribute,
                                                           int32_t) -> std::optional<Variant> {
      const auto found = values.find(std::string(attribute));
      if (found == values.end()) return std::nullopt;
      return found->second;
    };
  }

  OverridingBox overriding{box};
};

TEST_F(ExportReadTypes, ConvertsOtherTypesAsValues) {
  setContent("ab");
  answer({{"SelBold", Variant("True")},
          {"SelItalic", Variant(int32_t{5})},
          {"SelFontName", Variant(int32_t{7})},
          {"SelFontSize", Variant("12")},
          {"SelAlignment", Variant("2")}});
  EXPECT_EQ(runOn(overriding).stringValue(),
            "<p><b><i></font><font size=\"1\" face=\"7\"></p><p align=\"center\">ab<br></p>");
}

TEST_F(ExportReadTypes, DoubleSizeKeepsItsOwnText) {
  setContent("ab");
  answer({{"SelFontSize", Variant(9.05)}});
  EXPECT_EQ(runOn(overriding).stringValue(),
            "<p></font><font size=\"-0.475\" face=\"Arial\">ab<br></p>");
}

TEST_F(ExportReadTypes, SwitchThatIsNoBooleanFailsAsTheConversion) {
  setContent("ab");
  answer({{"SelUnderline", Variant("maybe")}});
  try {
    runOn(overriding);
    FAIL() << "the export took \"maybe\" for a switch";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), err::kTypeMismatch);
  }
}

}  // namespace
}  // namespace corvane::testing
