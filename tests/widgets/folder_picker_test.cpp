#include "widgets/folder_picker.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/afx/folder_dialog.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "platform/win/user.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/x_input.h"

namespace {

using testhooks::Kind;

class Owner : public CWnd {
 public:
  Owner() { CreateEx(0, kAfxWndClass, "owner", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 100}, nullptr, 0); }
};

constexpr char kTitle[] = "株価データの保存先のフォルダを選択してください。";

// Answers the next browser with a folder typed in, after noting the request it was shown with.
void QueueChoice(const std::string& folder, BROWSEINFO* seen = nullptr) {
  testhooks::QueueAnswer({.kind = Kind::CommonDialog,
                          .fields = {{edt1, folder}},
                          .callback = [seen](const testhooks::Shown& shown) {
                            if (seen != nullptr) *seen = *AfxShownFolderDialog(shown.window);
                            return IDOK;
                          }});
}

TEST(FolderPickerTest, ChosenFolderEndsInASeparatorAndTheBrowserGetsOwnerTitleAndData) {
  ScratchFolder scratch;
  std::filesystem::create_directory(scratch + "Data");
  Owner owner;
  CFolderPicker picker;
  picker.SetOwner(&owner);
  picker.SetOwner(nullptr);  // keeps the owner
  EXPECT_EQ(picker.m_hOwner, owner.m_hWnd);

  char name[MAX_PATH] = "";
  char path[MAX_PATH + 1] = "";
  BROWSEINFO seen;
  QueueChoice(scratch + "Data", &seen);
  ASSERT_TRUE(picker.Browse(kTitle, name, path, 77));
  EXPECT_EQ(std::string(path), scratch + "Data/");
  EXPECT_STREQ(name, "Data");
  EXPECT_EQ(seen.hwndOwner, owner.m_hWnd);
  EXPECT_EQ(seen.pidlRoot, nullptr);
  EXPECT_EQ(seen.ulFlags, BIF_RETURNONLYFSDIRS);
  EXPECT_EQ(seen.lParam, 77);
  EXPECT_STREQ(seen.pszDisplayName, "Data");
  EXPECT_EQ(testhooks::ShownSoFar().back().text, kTitle);
  EXPECT_EQ(testhooks::ShownSoFar().back().caption, "フォルダの参照");

  // A folder given with its separator, and the root, get no second one.
  struct Case {
    std::string chosen;
    std::string path;
  };
  const Case cases[] = {{scratch + "Data/", scratch + "Data/"}, {"/", "/"}};
  for (const Case& c : cases) {
    QueueChoice(c.chosen);
    ASSERT_TRUE(picker.Browse(kTitle, name, path, 0)) << c.chosen;
    EXPECT_EQ(std::string(path), c.path);
  }
}

TEST(FolderPickerTest, CancelLeavesThePathAndOkWaitsForASelection) {
  CFolderPicker picker;
  char name[MAX_PATH] = "";
  char path[MAX_PATH + 1] = "unchanged";
  testhooks::QueueButton(IDCANCEL);
  EXPECT_FALSE(picker.Browse(kTitle, name, path, 0));
  EXPECT_STREQ(path, "unchanged");

  // Nothing selected yet: OK is disabled from the first notice on.
  testhooks::QueueButton(IDOK);
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(picker.Browse(kTitle, name, path, 0)), "disabled");
  EXPECT_STREQ(path, "unchanged");
}

TEST(FolderPickerTest, OkIsDisabledByEveryNoticeButTheSelectionOfAFolder) {
  ScratchFolder scratch;
  CFolderPicker picker;
  char name[MAX_PATH] = "";
  char path[MAX_PATH + 1] = "";
  // After a folder was selected (OK enabled), the browser sends one more notice.
  struct Case {
    UINT notice;
    bool folderItem;
    bool chosen;
  };
  const Case cases[] = {{BFFM_SELCHANGED, true, true}, {BFFM_SELCHANGED, false, false}, {BFFM_INITIALIZED, false, false}};
  for (const Case& c : cases) {
    testhooks::QueueAnswer({.fields = {{edt1, scratch.path()}}, .callback = [&c](const testhooks::Shown& shown) {
                              const BROWSEINFO* info = AfxShownFolderDialog(shown.window);
                              int item = 0;  // stands for a folder item; the callback only tests it for null
                              info->lpfn(shown.window, c.notice, c.folderItem ? reinterpret_cast<LPARAM>(&item) : 0,
                                         info->lParam);
                              return IDOK;
                            }});
    if (c.chosen) {
      EXPECT_TRUE(picker.Browse(kTitle, name, path, 0));
    } else {
      EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(picker.Browse(kTitle, name, path, 0)), "disabled");
    }
  }
}

// On X: Escape typed at the shown browser cancels it and the path stays as it was.
TEST(FolderPickerOnX, EscapeCancelsTheBrowser) {
  if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
  WithoutScript real;
  CFolderPicker picker;
  char name[MAX_PATH] = "";
  char path[MAX_PATH + 1] = "unchanged";
  XDriver driver([](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("フォルダの参照")));
    x.Key("Escape");
  });
  EXPECT_FALSE(picker.Browse(kTitle, name, path, 0));
  driver.Join();
  EXPECT_STREQ(path, "unchanged");
}

}  // namespace
