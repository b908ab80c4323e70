#include "platform/afx/win_app.h"

#include <gtest/gtest.h>

#include "platform/win/registry_store.h"
#include "platform/win/text.h"
#include "tests/support/scratch_folder.h"

namespace {

TEST(WinAppTest, ProfileCallsReachTheApplicationsRegistryKey) {
  ScratchFolder dir;
  SetRegistryFolder(dir.path());
  CWinApp app(Utf8ToCp932("「Tesvane」Brenlowバージョン").c_str());
  EXPECT_EQ(AfxGetApp(), &app);
  EXPECT_EQ(app.GetProfileInt("Common", "InitializeFlag", 1), 1u);  // no key yet: the default
  app.SetRegistryKey("PELTRAX");
  EXPECT_TRUE(app.WriteProfileInt("Common", "InitializeFlag", 0));
  EXPECT_TRUE(app.WriteProfileString("Common", "ActiveGroup", "G1"));
  EXPECT_EQ(app.GetProfileInt("Common", "InitializeFlag", 1), 0u);
  EXPECT_EQ(app.GetProfileString("Common", "ActiveGroup"), "G1");
  EXPECT_EQ(app.Profile().RegistryKeyPath(),
            "Software\\PELTRAX\\" + Utf8ToCp932("「Tesvane」Brenlowバージョン"));
  SetRegistryFolder("");
}

}  // namespace
