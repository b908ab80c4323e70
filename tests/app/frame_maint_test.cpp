// The frame's dictionary maintenance: reception stops while it runs and starts again after it,
// the engine is published only meanwhile, and the dictionary files are written when it ends.
#include <cstring>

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
}

}  // namespace
