/*
 * Stores and reads back pairs of values through one record type, whose key path and two names
 * select the entry and whose two values carry the data. The fixture points the store at a scratch
 * folder before each test and clears the setting afterwards, because the setting lives outside the
 * fixture.
 */
#include "libs/authstore/authstore.h"

#include <sys/stat.h>

#include <cstring>

#include <gtest/gtest.h>

#include "tests/support/scratch_folder.h"

namespace {

// The record is zeroed first, so both values are empty strings until a test fills them.
_tag_AuthInfo Record(const char* key, const char* first, const char* second) {
  _tag_AuthInfo r{};
  std::strcpy(r.keyPath, key);
  std::strcpy(r.firstName, first);
  std::strcpy(r.secondName, second);
  return r;
}

class AuthStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { SetAuthStoreFolder(dir_.path().c_str()); }
  void TearDown() override { SetAuthStoreFolder(""); }
  ScratchFolder dir_;
};

TEST_F(AuthStoreTest, NothingStoredReadsEmpty) {
  _tag_AuthInfo r = Record("Software\\A\\Receive", "code1", "code2");
  // A leftover value shows that a read clears the fields when it finds nothing. Finding nothing
  // still returns 1.
  std::strcpy(r.firstValue, "stale");
  EXPECT_EQ(GetAuthMemberInfo(&r, sizeof r), 1);
  EXPECT_STREQ(r.firstValue, "");
  EXPECT_STREQ(r.secondValue, "");
}

TEST_F(AuthStoreTest, StoresPairsApartInAnOwnerOnlyFile) {
  _tag_AuthInfo service = Record("Software\\A\\Receive", "code1", "code2");
  std::strcpy(service.firstValue, "user 1\nx");
  std::strcpy(service.secondValue, "パス word");
  ASSERT_EQ(PutAuthMemberInfo(&service, sizeof service), 1);
  _tag_AuthInfo past = Record("Software\\A\\Receive", "code4", "code5");
  std::strcpy(past.firstValue, "past");
  ASSERT_EQ(PutAuthMemberInfo(&past, sizeof past), 1);

  // The key path and the first name differ in case from what was stored, so the lookup must ignore
  // case. The second pair under the same key must not have replaced the first.
  _tag_AuthInfo back = Record("software\\a\\RECEIVE", "CODE1", "code2");
  ASSERT_EQ(GetAuthMemberInfo(&back, sizeof back), 1);
  EXPECT_STREQ(back.firstValue, "user 1\nx");
  EXPECT_STREQ(back.secondValue, "パス word");

  struct stat st{};
  ASSERT_EQ(stat((dir_ + "authstore").c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions: read and write for the owner,
  // nothing for others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(dir_.Get("authstore").find("word"), std::string::npos);  // not as plain text either
  // Both pairs share one file, and no temporary file stays behind.
  EXPECT_EQ(dir_.Count(), 1u);
}

TEST_F(AuthStoreTest, RefusesAWrongSize) {
  _tag_AuthInfo r = Record("K", "a", "b");
  // The size must match exactly. A refused put must also not create the file.
  EXPECT_EQ(GetAuthMemberInfo(&r, 447), 0);
  EXPECT_EQ(PutAuthMemberInfo(&r, 449), 0);
  EXPECT_EQ(PutAuthMemberInfo(nullptr, sizeof r), 0);
  EXPECT_FALSE(dir_.Has("authstore"));
}

}  // namespace
