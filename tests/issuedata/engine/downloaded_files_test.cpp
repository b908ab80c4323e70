// Downloaded dictionary and sample files are checked where they arrive, and only files of their
// kind replace the user's: a notice page sent as the file, or a body many times too long, leaves
// every old file as it was and is named with why.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "issuedata/engine/downloaded_files.h"
#include "issuedata/engine/maint_change_log.h"
#include "libs/pricebase/price_file_image.h"
#include "platform/win/test_hooks.h"
#include "tests/issuedata/engine/maint_tree_fixture.h"
#include "tests/issuedata/engine/recording_job.h"

namespace {

constexpr char kPage[] = "<html><body>maintenance</body></html>";  // 37 bytes, answered 200
static_assert(sizeof kPage - 1 == 37);

std::string Times(const std::string& bytes, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += bytes;
  return out;
}

// A price file with one daily bar of the given date and close.
std::string PriceFile(LONG date, LONG close) {
  PriceFileImage image;
  image.SetRecord(kDailyRingFirst, PriceRecord{date, close, close, close, close, 1000.0f, 1.0f});
  image.SetControl(PriceFileControl{kDailyRingFirst, kDailyRingFirst, 0, 0, 0, 0, 0});
  return std::string(reinterpret_cast<const char*>(image.Bytes()), PriceFileImage::Size());
}

class DownloadedFilesTest : public MaintTreeTest {
 protected:
  void TearDown() override {
    testhooks::Reset();
    MaintTreeTest::TearDown();
  }
  void Arrive(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(root_ + "price/TempDt/file");
    root_.Put("price/TempDt/file/" + name, bytes);
  }
  bool Arrived(const std::string& name) const { return root_.Has("price/TempDt/file/" + name); }
};

TEST_F(DownloadedFilesTest, ArrivedDictionaryFileIsCheckedAgainstItsKind) {
  const std::string market0 = DictFile({{1301, "極洋", "ｷｮｸﾖｳ", 0x08}, {1379, "ホクト", "ﾎｸﾄ", 0x08}});
  const std::string links = "UrlData 1\n1301\thttp://example.invalid/1301\n1379\thttp://example.invalid/1379\n";
  const struct {
    const char* name;
    std::string bytes;
    bool accepted;
  } cases[] = {
      {"MCode0.dat", market0, true},
      {"MCode2.dat", DictFile({}), true},  // an empty market
      {"MCode0.dat", kPage, false},
      {"MCode0.dat", Times(market0, 100), false},  // every issue a hundred times
      {"MCode1.dat", market0, false},              // the records of another market
      {"MCode0.dat", DictFile({{0, "零", "ｾﾞﾛ", 0x08}}), false},
      {"UrlData.udb", links, true},
      {"UrlData.udb", kPage, false},
      {"UrlData.udb", links + Times(links.substr(10), 99), false},
      {"UrlData.udb", "UrlData 1\n1379\thttp://a\n1301\thttp://b\n", false},  // out of order
  };
  for (const auto& c : cases) {
    Arrive(c.name, c.bytes);
    long long records = -1;
    const char* why = DownloadedDictionaryDamage(c.name, records);
    EXPECT_EQ(why == nullptr, c.accepted) << c.name << " case " << (&c - cases) << ": " << (why ? why : "");
  }
  long long records = 0;
  EXPECT_NE(DownloadedDictionaryDamage("MCode3.dat", records), nullptr) << "nothing arrived";
}

TEST_F(DownloadedFilesTest, SamplePriceFileReplacesTheOldOneOnlyWhenItIsOne) {
  const std::string good = PriceFile(20261216, 500);
  std::string badDate = good;
  const LONG notADate = 20261340;
  std::memcpy(badDate.data(), &notADate, sizeof notADate);
  std::string badControl = good;
  const LONG outside = 400;  // a daily slot beyond the daily ring
  std::memcpy(badControl.data() + (kControlSlot - 1) * kPriceSlotSize + 4, &outside, sizeof outside);
  const struct {
    std::string bytes;
    bool installed;
  } cases[] = {
      {kPage, false}, {Times(good, 100), false}, {badDate, false}, {badControl, false}, {good, true},
  };
  const std::string installed = "price/Dd10/Dd01301";
  std::filesystem::create_directories(root_ + "price/Dd10");
  for (const auto& c : cases) {
    root_.Put(installed, "the user's prices");
    Arrive("DD01301", c.bytes);
    std::string reason;
    EXPECT_EQ(InstallDownloadedSample(1301, reason), c.installed) << "case " << (&c - cases);
    EXPECT_EQ(root_.Get(installed), c.installed ? c.bytes : "the user's prices") << "case " << (&c - cases);
    EXPECT_EQ(reason.empty(), c.installed) << "case " << (&c - cases);
    EXPECT_FALSE(Arrived("DD01301")) << "case " << (&c - cases);
  }
  // Codes from 1500 go into the next bucket folder, which is made when missing.
  Arrive("DD01500", good);
  std::string reason;
  EXPECT_TRUE(InstallDownloadedSample(1500, reason)) << reason;
  EXPECT_EQ(root_.Get("price/Dd15/Dd01500"), good);
}

// 1379 moves from 東１ to 東２ in the new dictionary.
class DictionaryUpdateTest : public DownloadedFilesTest {
 protected:
  void SetUp() override {
    DownloadedFilesTest::SetUp();
    PutDictionary(0, {{1301, "極洋", "ｷｮｸﾖｳ", 0x08}, {1379, "ホクト", "ﾎｸﾄ", 0x08}});
    for (int market : {1, 2, 3, 5}) PutDictionary(market, {});
    root_.Put("SysDt/UrlData.udb", "UrlData 1\n");
    LoadTable();
    PutDataFile(PriceFilePath(1379, 0), "prices of 1379");
    PutDataFile(MarginFilePath(1379, 0), "margins of 1379");
    Arrive("MCode0.dat", DictFile({{1301, "極洋", "ｷｮｸﾖｳ", 0x08}}));
    Arrive("MCode1.dat", DictFile({{1379, "ホクト", "ﾎｸﾄ", 0x09}}));
    for (const char* empty : {"MCode2.dat", "MCode3.dat", "MCode5.dat"}) Arrive(empty, DictFile({}));
    Arrive("UrlData.udb", "UrlData 1\n1379\thttp://example.invalid/1379\n");
  }
};

TEST_F(DictionaryUpdateTest, SixGoodFilesGoInWithTheRenamesOfTheMovedIssue) {
  RecordingJob job(JOB_CHECK_MARKET_CHANGES);
  ASSERT_EQ(InstallDownloadedDictionary(job), 1);
  EXPECT_EQ(Dictionary(1), DictFile({{1379, "ホクト", "ﾎｸﾄ", 0x09}}));
  EXPECT_EQ(root_.Get("SysDt/UrlData.udb"), "UrlData 1\n1379\thttp://example.invalid/1379\n");
  // "Dd01379" becomes "Dd11379", "Yd01379" "Yd11379".
  EXPECT_EQ(root_.Get("price/Dd10/Dd11379"), "prices of 1379");
  EXPECT_EQ(root_.Get("margin/Yd10/Yd11379"), "margins of 1379");
  EXPECT_EQ(Read(PriceFilePath(1379, 0)), "(missing)");
  EXPECT_EQ(RecoverMaintenance(theIssueTable.SystemFolder), MaintRecovery::kNone) << "the change is committed";
  EXPECT_TRUE(testhooks::ShownSoFar().empty());
}

TEST_F(DictionaryUpdateTest, OneBadFileChangesNothingAndIsNamed) {
  Arrive("MCode5.dat", kPage);
  testhooks::QueueButton(IDOK);
  RecordingJob job(JOB_CHECK_MARKET_CHANGES);
  EXPECT_EQ(InstallDownloadedDictionary(job), 0);
  const auto shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, DictionaryDownloadError("MCode5.dat", "ファイルの大きさが銘柄の記録の長さに合いません"));
  EXPECT_EQ(Dictionary(0), DictFile({{1301, "極洋", "ｷｮｸﾖｳ", 0x08}, {1379, "ホクト", "ﾎｸﾄ", 0x08}}));
  EXPECT_EQ(Dictionary(1), DictFile({}));
  EXPECT_EQ(root_.Get("SysDt/UrlData.udb"), "UrlData 1\n");
  EXPECT_EQ(Read(PriceFilePath(1379, 0)), "prices of 1379");
  // The next update asks for all six again: none of what arrived for this one is kept.
  for (const char* name : {"MCode0.dat", "MCode1.dat", "MCode2.dat", "MCode3.dat", "MCode5.dat", "UrlData.udb"}) {
    EXPECT_FALSE(Arrived(name)) << name;
  }
}

}  // namespace
