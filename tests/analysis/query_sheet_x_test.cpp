// On X, with real keys: the query sheet's pages change by keys and take what is typed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "analysis/engine/bda_query.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "platform/win/user.h"
#include "tests/support/x_input.h"

namespace {

class QuerySheetOnX : public testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
    testhooks::Reset();
  }
};

TEST_F(QuerySheetOnX, PagesChangeByKeys) {
  CBDAQuery query;
  query.Reset();
  query.comment = "キーで";
  WithoutScript real;
  XDriver driver([](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("分析クエリー編集 ＜日足＞")));
    for (int i = 0; i < 5; ++i) x.Key("ctrl+Next");  // the comment page, the last
    x.Key("ctrl+End");
    x.Key("space");
    x.Key("x");
    x.Key("ctrl+Prior");  // away to the list-items page and back round to the comment
    x.Key("ctrl+Tab");
    x.Key("ctrl+End");
    x.Key("y");
    x.Key("ctrl+Prior");  // Enter in the comment starts a line; on the list-items page it is OK
    x.Key("Return");
  });
  EXPECT_EQ(query.EditSheet(), 16);
  driver.Join();
  EXPECT_EQ(query.comment, "キーで xy");
}

}  // namespace
