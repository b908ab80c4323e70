// A commission master that exists but cannot be read (nor the older commission file) holds the
// user's forms: the start says so once and keeps it, the close leaves it, and only forms the user
// confirmed are written over it.
#include <gtest/gtest.h>

#include "issuedata/engine/start_mode.h"
#include "journal/engine/deal_messages.h"
#include "platform/win/test_hooks.h"
#include "platform/win/user.h"
#include "tests/journal/engine/deal_fixtures.h"

namespace {

struct StartModeGuard {
  WORD saved = g_nStartMode;
  ~StartModeGuard() { g_nStartMode = saved; }
};

TEST(DealMasterKept, AnUnreadableMasterSurvivesTheCloseUntilTheFormsChange) {
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
    WORD startMode;
    size_t boxes;
  } cases[] = {
      {"foreign magic, normal start", std::vector<BYTE>(745, 'x'), 4, 1},
      {"cut inside the header, automatic start", {'K', 'O', 'R', 'V', 'A', 'N'}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartModeGuard mode;
    g_nStartMode = c.startMode;
    ScratchFolder scratch;
    const std::string folder = FolderArg(scratch);
    std::filesystem::create_directories(folder + "Master");
    const std::string master = folder + "Master/EntrustCharge.mst";
    WriteBytes(master, c.bytes);
    testhooks::Reset();
    if (c.boxes > 0) testhooks::QueueButton(IDOK);

    CDealBook book;
    book.Startup(folder.c_str());
    EXPECT_TRUE(book.masterKept);
    EXPECT_EQ(book.formCount, 0);
    const auto shown = testhooks::ShownSoFar();
    ASSERT_EQ(shown.size(), c.boxes);
    if (c.boxes > 0) {
      EXPECT_EQ(shown[0].text, DealMessageOf(21).text);
    }

    EXPECT_EQ(book.SaveMaster(), 0);  // the window's close
    EXPECT_EQ(ReadBytes(master), c.bytes);

    AddStandardForm(book);  // the forms changed and confirmed in the form dialog
    ASSERT_EQ(book.SaveChangedMaster(), 0);
    EXPECT_FALSE(book.masterKept);
    CDealBook next;
    next.Startup(folder.c_str());
    EXPECT_FALSE(next.masterKept);
    ASSERT_EQ(next.formCount, 1);
    EXPECT_STREQ(next.Form(0)->name, "標準");
    EXPECT_EQ(testhooks::ShownSoFar().size(), c.boxes);
  }
}

TEST(DealMasterKept, AMissingMasterIsNoReasonToKeepAnything) {
  ScratchFolder scratch;
  const std::string folder = FolderArg(scratch);
  testhooks::Reset();
  CDealBook book;
  book.Startup(folder.c_str());
  EXPECT_FALSE(book.masterKept);
  EXPECT_TRUE(testhooks::ShownSoFar().empty());
  ASSERT_EQ(book.SaveMaster(), 0);
  EXPECT_EQ(ReadBytes(folder + "Master/EntrustCharge.mst").size(), 25u);  // the empty master
}

}  // namespace
