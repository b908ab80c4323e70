/*
 * Stores web addresses by issue code in one text file and opens them through the shell service.
 * The fixture sets the store's folder and installs a recording shell, so a test can see what would
 * have been opened. Get and Set wrap the calls and turn a failure into its last error or a 0.
 */
#include "libs/linkvault/linkvault.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/error.h"
#include "platform/win/shell.h"
#include "tests/support/recording_shell.h"
#include "tests/support/scratch_folder.h"

namespace {

class Linkvault : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(LKQ_SetDBFilePath((folder_.path() + "/").c_str()), 1u);
    SetShellService(&shell_);
  }
  // The recording shell dies with the fixture, so it must be uninstalled first.
  void TearDown() override { SetShellService(nullptr); }

  // The address stored for a code, or the error code in brackets.
  std::string Get(WORD code, DWORD size = 256) {
    // The filler makes sure that the text and its terminating zero come from the call and not from
    // a zeroed buffer.
    std::vector<char> buffer(size, 'x');
    if (LKQ_GetUrlText(code, buffer.data(), size) != 1) return "[" + std::to_string(GetLastError()) + "]";
    return buffer.data();
  }
  // The size passed includes the terminating zero.
  DWORD Set(WORD code, const std::string& url) { return LKQ_SetUrlText(code, url.c_str(), url.size() + 1); }

  ScratchFolder folder_;
  RecordingShell shell_;
};

TEST_F(Linkvault, AddressesAreStoredPerCodeInOneFile) {
  EXPECT_EQ(Get(1301), "[" + std::to_string(LKQ_ERR_NO_FILE) + "]");
  EXPECT_EQ(Set(7203, "https://example.jp/ir/"), 1u);
  EXPECT_EQ(Set(1301, "http://example.jp/a?b=c&d"), 1u);
  // Lines are sorted by code, though 7203 was stored first. A tab separates code and address.
  EXPECT_EQ(folder_.Get("UrlData.udb"), "UrlData 1\n1301\thttp://example.jp/a?b=c&d\n7203\thttps://example.jp/ir/\n");
  EXPECT_EQ(Get(1301), "http://example.jp/a?b=c&d");
  EXPECT_EQ(Get(9999), "[" + std::to_string(LKQ_ERR_NOT_REGISTERED) + "]");

  EXPECT_EQ(Set(1301, "https://example.jp/new"), 1u);  // replaced
  EXPECT_EQ(Get(1301), "https://example.jp/new");
  EXPECT_EQ(Set(1301, ""), 1u);  // removed
  EXPECT_EQ(Get(1301), "[" + std::to_string(LKQ_ERR_NOT_REGISTERED) + "]");
  EXPECT_EQ(folder_.Count(), 1u);  // no temporary left
}

TEST_F(Linkvault, RefusesWhatCannotBeStoredOrReturned) {
  // 256 characters need 257 bytes with the zero, which is over the limit.
  EXPECT_EQ(Set(1301, std::string(256, 'a')), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // A tab is the file's own separator, so it is refused inside an address.
  EXPECT_EQ(Set(1301, "http://a\tb"), 0u);
  EXPECT_EQ(Set(0xFFFF, "http://a"), 0u);
  EXPECT_FALSE(folder_.Has("UrlData.udb"));

  ASSERT_EQ(Set(1301, "http://example.jp/abcdef"), 1u);
  // The address has 24 characters, so 24 bytes leave no room for the zero and 25 are just enough.
  EXPECT_EQ(Get(1301, 24), "[" + std::to_string(ERROR_INSUFFICIENT_BUFFER) + "]");
  EXPECT_EQ(Get(1301, 25), "http://example.jp/abcdef");
}

TEST_F(Linkvault, DamagedStoresAreReadAsFarAsTheyParseAndNeverReplaced) {
  // The bad lines are one without a tab, one whose code is not a number and one with nothing but a
  // tab. They are skipped, Windows line ends are accepted, and the last line needs no line end.
  folder_.Put("UrlData.udb", "UrlData 1\r\n1301\thttp://a.jp/\r\nbad line\r\n12x4\thttp://b.jp/\r\n\t\r\n7203\thttp://c.jp/");
  EXPECT_EQ(Get(1301), "http://a.jp/");
  EXPECT_EQ(Get(7203), "http://c.jp/");

  // With a wrong first line nothing is read, even though a good entry follows, and a write is
  // refused so that the unknown content survives.
  folder_.Put("UrlData.udb", "something else\n1301\thttp://a.jp/\n");
  EXPECT_EQ(Get(1301), "[" + std::to_string(LKQ_ERR_STORE) + "]");
  EXPECT_EQ(Set(1332, "http://d.jp/"), 0u);
  EXPECT_EQ(GetLastError(), LKQ_ERR_STORE);
  EXPECT_EQ(folder_.Get("UrlData.udb"), "something else\n1301\thttp://a.jp/\n");
}

TEST_F(Linkvault, BrowseOpensTheRegisteredAddress) {
  EXPECT_EQ(LKQ_Browse(1301), 0u);
  EXPECT_EQ(GetLastError(), LKQ_ERR_NO_FILE);
  ASSERT_EQ(Set(1301, "https://example.jp/1301"), 1u);
  // Storing does not check the scheme; browsing does, and refuses this one.
  ASSERT_EQ(Set(1332, "file:///etc/passwd"), 1u);
  EXPECT_EQ(LKQ_Browse(1301), 1u);
  EXPECT_EQ(LKQ_Browse(7203), 0u);
  EXPECT_EQ(GetLastError(), LKQ_ERR_NOT_REGISTERED);
  EXPECT_EQ(LKQ_Browse(1332), 0u);
  EXPECT_EQ(GetLastError(), LKQ_ERR_BROWSER);
  // The single entry shows that none of the refused calls reached the shell.
  EXPECT_EQ(shell_.opened, std::vector<std::string>{"https://example.jp/1301"});
}

}  // namespace
