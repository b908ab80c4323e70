// The frame's dictionary maintenance: reception stops while it runs and starts again after it,
// the engine is published only meanwhile, and the dictionary files are written when it ends.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "frame_fixture.h"
#include "frame_reception_fixture.h"
#include "issuedata/engine/brand_maint.h"
#include "issuedata/engine/issue_table.h"
#include "resources/brand_maint_resources.h"
#include "tests/support/cp932_printer.h"

namespace {

TEST_F(FrameReceptionTest, MaintenanceStopsReceptionAndStartsItAgainAfterwards) {
  CVtr_Frame* f = Open();
  ScriptedCompanion companion;
  ASSERT_EQ(g_pNorrowLink->StartReceive(), 0);
  HandleQueuedReports();
  g_bReceiving = 1;
  g_nUpdatedIssueTotal = 12;
  const std::size_t before = companion.Received().size();
  bool ranWhileStopped = false;
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    EXPECT_EQ(shown.dialogId, static_cast<int>(IDD_BRAND_MAINT));
    ranWhileStopped = g_bReceiving == 0 && g_pBrandMaint != nullptr;
    return IDOK;
  });
  f->SendMessage(WM_COMMAND, 1112, 0);
  HandleQueuedReports();
  EXPECT_TRUE(ranWhileStopped);
  EXPECT_EQ(g_pBrandMaint, nullptr);
  EXPECT_EQ(g_nUpdatedIssueTotal, 0u);
  EXPECT_EQ(g_bReceiving, 1u);
  EXPECT_GT(companion.Received().size(), before + 2);
  // The empty dictionary is written back: the probe text of a market without issues.
  EXPECT_EQ(scratch_.Get("data/Sysdt/mcode0.dat"), "\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x83\x65\x83\x58\x83\x67");
  EXPECT_FALSE(scratch_.Has("data/Sysdt/Grp@mnt$.mgr"));
  EXPECT_FALSE(scratch_.Has("data/Sysdt/BrandMaint.jnl")) << "a whole run leaves its change log";
}

// A start after a maintenance that ended before its commit puts its files back and says so, and a
// dictionary file its writer cannot have made is named as the disk spells it, kept beside it in
// that spelling and not read.
TEST_F(FrameFixture, TheStartRollsBackAnUnendedMaintenanceAndNamesADamagedDictionary) {
  const std::string system = scratch_ + "data/Sysdt/";
  scratch_.Put("data/Sysdt/Dd01301.moved", "prices");
  scratch_.Put("data/Sysdt/BrandMaint.jnl", "B\nM\t" + system + "Dd01301\t" + system + "Dd01301.moved\n");
  const std::string damaged = std::string(30, '\x01') + "partial";
  std::filesystem::remove(scratch_ + "data/Sysdt/mcode1.dat");
  scratch_.Put("data/Sysdt/MCode1.dat", damaged);
  for (int i = 0; i < 3; ++i) testhooks::QueueButton(IDOK);  // the two boxes of the start, and message 222
  OpenFrame();
  std::vector<std::string> texts;
  for (const testhooks::Shown& shown : testhooks::ShownSoFar()) texts.push_back(Cp932ToUtf8(shown.text));
  const auto shows = [&texts](const std::string& part) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(shows(Cp932ToUtf8("前回の銘柄メンテナンスは保存の前に終了しました。")));
  EXPECT_TRUE(shows(Cp932ToUtf8("銘柄辞書ファイルが壊れているため")));
  EXPECT_TRUE(shows(Cp932ToUtf8(system + "MCode1.dat\n")));
  EXPECT_TRUE(shows(Cp932ToUtf8(system + "MCode1.dat.damaged ")));
  EXPECT_EQ(scratch_.Get("data/Sysdt/Dd01301"), "prices");
  EXPECT_FALSE(scratch_.Has("data/Sysdt/BrandMaint.jnl"));
  EXPECT_EQ(scratch_.Get("data/Sysdt/MCode1.dat"), damaged);
  EXPECT_EQ(scratch_.Get("data/Sysdt/MCode1.dat.damaged"), damaged);
  EXPECT_FALSE(scratch_.Has("data/Sysdt/mcode1.dat.damaged"));
}

}  // namespace
