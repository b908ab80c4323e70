/*
 * Drives the quote service's calls against a folder of text files that stands for the server:
 * accounts, quotes, indexes, price history, margin balances and a script of failures. Live data
 * needs a log-in first, whose session key then travels in each request; past data requests carry
 * the account and password themselves and leave their answer as files in the folder they name. The
 * tests write the input files, make the calls and check the returned code together with the block
 * or the files written.
 */
#include "libs/quotepull/quotepull.h"

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win/error.h"
#include "platform/win/registry_store.h"
#include "protocol/messages.h"
#include "tests/support/scratch_folder.h"

namespace {

// Gives each test its own registry and service folder and two usable accounts, demo and other.
// Tests add the quote, index or script files they need before calling.
class QuotepullTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registry is redirected before the service folder is set, so the setting is made under
    // the test's own registry folder.
    SetRegistryFolder(dir_.path());
    std::filesystem::create_directories(service_);
    ASSERT_EQ(SetQuotepullServiceFolder(service_), ERROR_SUCCESS);
    // The comment line and the line without a comma must be passed over without spoiling the
    // account after them. The lines end in CRLF, and the CR must not become part of a password.
    dir_.Put("service/accounts.txt", "demo,secret\r\n# a comment\r\nbroken line\r\nother,pw\r\n");
  }
  // The registry folder is a setting of the process and outlives the fixture, so a later test must
  // not inherit this one's.
  void TearDown() override { SetRegistryFolder(""); }

  // Returns the record with the session key filled in. It uses EXPECT because gtest's ASSERT
  // macros cannot be used in a function that returns a value.
  LoginRecord Login(const char* id, const char* password) {
    LoginRecord login{};
    std::strcpy(login.userId, id);
    std::strcpy(login.password, password);
    // Starting from -1 shows that the call itself sets the code to 0.
    std::int32_t code = -1;
    EXPECT_EQ(AuthToRealTimeServer(&login, 0, &code), 0);
    EXPECT_EQ(code, 0);
    return login;
  }

  // Builds a request from a logged-in record; the default range covers the four-digit codes.
  RealDataRequest Request(std::int32_t kind, const LoginRecord& login, std::int32_t low = 1000,
                          std::int32_t high = 9999) {
    RealDataRequest r{};
    r.kind = kind;
    r.lowCode = low;
    r.highCode = high;
    r.login = login;
    return r;
  }

  // The call's code, 0 for an answer.
  std::int32_t Obtain(const RealDataRequest& request) {
    // Fits only answers that stay within the block: a null array is expected, and a test with more
    // quotes than that has to call ObtainRealData itself.
    void* array = nullptr;
    std::int32_t inArray = -1, total = -1, code = -1;
    const std::int32_t result = ObtainRealData(&request, block_.get(), &array, &inArray, &total, &code);
    // The return value and the code must agree on whether the call failed.
    EXPECT_EQ(result != 0, code != 0);
    EXPECT_EQ(array, nullptr);
    ReleaseRealDataArray(array);
    return code;
  }

  ScratchFolder dir_;
  // Built from dir_, so it has to be declared after it: members are initialised in the order of
  // declaration.
  const std::string service_ = dir_ + "service";
  // One block serves all calls of a test, so whatever an answer does not write is still there from
  // before.
  std::unique_ptr<QuoteBlock> block_ = std::make_unique<QuoteBlock>();
};

TEST_F(QuotepullTest, LogsInOnlyAKnownAccountWithAFreshRandomKey) {
  const LoginRecord first = Login("demo", "secret");
  const LoginRecord second = Login("demo", "secret");
  EXPECT_EQ(std::strlen(first.sessionKey), 32u);
  // The key is 32 characters long and made up entirely of lowercase hex digits.
  EXPECT_EQ(std::strspn(first.sessionKey, "0123456789abcdef"), 32u);
  EXPECT_STRNE(first.sessionKey, second.sessionKey);

  struct Case {
    const char* id;
    const char* password;
  };
  // A wrong password, an unknown name, blanks, and the accounts line without a comma, which must
  // not count as an account with an empty password.
  for (const Case c : {Case{"demo", "wrong"}, Case{"nobody", "secret"}, Case{"", ""}, Case{"broken line", ""}}) {
    LoginRecord login{};
    std::strcpy(login.userId, c.id);
    std::strcpy(login.password, c.password);
    std::int32_t code = 0;
    EXPECT_NE(AuthToRealTimeServer(&login, 0, &code), 0) << c.id;
    EXPECT_EQ(code, kLoginRefused) << c.id;
    // A refused log-in leaves no key behind in the record.
    EXPECT_EQ(login.sessionKey[0], 0);
  }
}

TEST_F(QuotepullTest, AnswersOnlyALiveKeyOfItsOwnAccount) {
  dir_.Put("service/quotes.txt", "1300,1,ＡＡ,12,15,10,5,100,110,95,105,5,1200,0,0\r\n");
  LoginRecord demo = Login("demo", "secret");
  const LoginRecord replaced = demo;
  demo = Login("demo", "secret");  // a new log-in ends the account's earlier key
  const LoginRecord other = Login("other", "pw");
  // A key that is live, but offered under another account's name.
  LoginRecord borrowed = other;
  std::strcpy(borrowed.userId, "demo");

  EXPECT_EQ(Obtain(Request(1, demo)), 0);
  EXPECT_EQ(Obtain(Request(1, other)), 0);
  EXPECT_EQ(Obtain(Request(1, replaced)), kKeyMismatch);
  EXPECT_EQ(Obtain(Request(1, borrowed)), kKeyMismatch);
  EXPECT_EQ(Obtain(Request(1, LoginRecord{})), kKeyMismatch);

  std::int32_t code = 0;
  // The log-out goes through a copy of the record. It is the key that ends, so the untouched demo
  // record stops working too.
  LoginRecord leaving = demo;
  EXPECT_EQ(AuthToRealTimeServer(&leaving, 1, &code), 0);
  EXPECT_EQ(code, kLoggedOutCode);
  EXPECT_EQ(Obtain(Request(1, demo)), kKeyMismatch);
  EXPECT_EQ(AuthToRealTimeServer(&leaving, 1, &code), 0);  // a key already out is out
  EXPECT_EQ(code, kLoggedOutCode);
}

TEST_F(QuotepullTest, PriceAnswersHonourTheCodeRangeAndFillTheRecords) {
  // A line holds code, exchange flags, name, month, day, hour, minute, open, high, low, current,
  // change, volume, ask and bid. Code 1301 appears once per exchange, and the last line is too
  // short to count.
  dir_.Put("service/quotes.txt",
           "1300,1,ＡＡ,12,15,10,5,100,110,95,105,5,1200,0,0\r\n"
           "1301,2,ＢＢ,12,15,10,6,0,0,0,0,0,0,301,299\r\n"
           "1301,512,ＢＢ,12,15,10,6,200,210,190,205,-3,900,0,0\r\n"
           "9999,1,ＣＣ,12,15,10,7,1,1,1,1,0,1,0,0\r\n"
           "1302,1,short,line\r\n");
  const LoginRecord login = Login("demo", "secret");

  // A mark in a part of the block that a price answer has no business with.
  block_->exchangeArea[0] = 'x';
  ASSERT_EQ(Obtain(Request(1, login, 1300, 1301)), 0);
  // Both ends of the range belong to it: 1300 once and 1301 twice, with 9999 left out.
  ASSERT_EQ(block_->count, 3);
  const QuoteRecord& a = block_->records[0];
  EXPECT_EQ(std::string(a.name), "ＡＡ");
  EXPECT_EQ(a.code, 1300);
  EXPECT_EQ(a.exchangeFlags, 1u);
  // Packs the time into one number: month 12, day 15, 10:05 gives 12151005.
  EXPECT_EQ(a.month * 1000000 + a.day * 10000 + a.hour * 100 + a.minute, 12151005);
  EXPECT_EQ(a.open, 100);
  EXPECT_EQ(a.high, 110);
  EXPECT_EQ(a.low, 95);
  EXPECT_EQ(a.current, 105);
  EXPECT_EQ(a.change, 5);
  EXPECT_EQ(a.volume, 1200u);
  EXPECT_EQ(block_->records[1].askQuote, 301);
  EXPECT_EQ(block_->records[1].bidQuote, 299);
  EXPECT_EQ(block_->records[2].exchangeFlags, 512u);
  EXPECT_EQ(block_->exchangeArea[0], 'x');  // only the answered part is written

  ASSERT_EQ(Obtain(Request(0, login, 9999, 9999)), 0);
  EXPECT_EQ(block_->count, 1);
  EXPECT_EQ(block_->records[0].code, 9999);

  struct Case {
    std::int32_t kind, low, high, code;
  };
  // An empty result is an error for kind 0 but a good answer with no records for kind 1. Code 1302
  // has just the short line, so it counts as absent. A range whose low end exceeds its high end is
  // refused, as are kinds 4 and 6.
  for (const Case c : {Case{0, 1302, 1302, kNoDataForIssue}, Case{1, 2000, 3000, 0}, Case{1, 1301, 1300, kWrongMethod},
                       Case{4, 1000, 9999, kWrongMethod}, Case{6, 1000, 9999, kWrongMethod}}) {
    EXPECT_EQ(Obtain(Request(c.kind, login, c.low, c.high)), c.code) << c.kind << " " << c.low << "-" << c.high;
  }
}

TEST_F(QuotepullTest, IssueListAndIndexAnswersFillOnlyTheirFields) {
  dir_.Put("service/quotes.txt", "1300,1,ＡＡ,12,15,10,5,100,110,95,105,5,1200,0,0\r\n");
  dir_.Put("service/indexes.txt", "1,12,15,10,5,2000.5,2010.25,1990,2005.75,-4.5\r\n2,12,15,10,5,1,2,0.5,1.5,0.25\r\n");
  const LoginRecord login = Login("demo", "secret");

  // Kind 2 lists issues: code and name are filled, while price and time stay 0 although the quotes
  // file has them.
  ASSERT_EQ(Obtain(Request(2, login, 1300, 9990)), 0);
  ASSERT_EQ(block_->count, 1);
  EXPECT_EQ(block_->records[0].code, 1300);
  EXPECT_EQ(std::string(block_->records[0].name), "ＡＡ");
  EXPECT_EQ(block_->records[0].current, 0);
  EXPECT_EQ(block_->records[0].hour, 0);

  // Kind 3 answers from indexes.txt and ignores the code range; its records go into a separate
  // array of the block.
  ASSERT_EQ(Obtain(Request(3, login)), 0);
  ASSERT_EQ(block_->count, 2);
  const MarketIndexRecord& topix = block_->indexRecords[0];
  EXPECT_EQ(topix.indexKind, 1u);
  EXPECT_EQ(topix.minute, 5);
  EXPECT_DOUBLE_EQ(topix.open, 2000.5);
  EXPECT_DOUBLE_EQ(topix.high, 2010.25);
  EXPECT_DOUBLE_EQ(topix.low, 1990);
  EXPECT_DOUBLE_EQ(topix.current, 2005.75);
  EXPECT_DOUBLE_EQ(topix.change, -4.5);
  EXPECT_EQ(block_->indexRecords[1].indexKind, 2u);

  // Kind 5 is accepted but has nothing to report, and the count of 2 from the call before must be
  // reset.
  EXPECT_EQ(Obtain(Request(5, login)), 0);
  EXPECT_EQ(block_->count, 0);
}

TEST_F(QuotepullTest, QuotesBeyondTheBlocksCapacityComeInTheArray) {
  std::string quotes;
  // The remainder keeps the codes between 1000 and 9999 however large the capacity is.
  for (int i = 0; i < kMaxQuoteRecords + 2; ++i) quotes += std::to_string(1000 + i % 9000) + ",1,x,1,1,9,0,1,1,1,1,0,1,0,0\n";
  dir_.Put("service/quotes.txt", quotes);
  const RealDataRequest request = Request(1, Login("demo", "secret"));
  void* array = nullptr;
  std::int32_t inArray = 0, total = 0, code = -1;
  ASSERT_EQ(ObtainRealData(&request, block_.get(), &array, &inArray, &total, &code), 0);
  EXPECT_EQ(block_->count, kMaxQuoteRecords);
  ASSERT_NE(array, nullptr);
  // The array holds just the two quotes that did not fit, while the total counts those in the
  // block as well.
  EXPECT_EQ(inArray, 2);
  EXPECT_EQ(total, kMaxQuoteRecords + 2);
  // The array continues where the block stops, so its second entry is the very last quote.
  EXPECT_EQ(static_cast<QuoteRecord*>(array)[1].code, 1000 + (kMaxQuoteRecords + 1) % 9000);
  ReleaseRealDataArray(array);
}

TEST_F(QuotepullTest, ScriptedCodesFailTheirCallOnceEach) {
  dir_.Put("service/quotes.txt", "1300,1,ＡＡ,12,15,10,5,100,110,95,105,5,1200,0,0\r\n");
  // The log-in comes before the script is written; otherwise it would use up the line meant for
  // the log-in further down.
  const LoginRecord login = Login("demo", "secret");
  dir_.Put("service/script.txt",
           "# key trouble on the bulk request, then a provider failure on anything\n"
           "ObtainRealData:1 31100\n"
           "bad line\n"
           "ObtainRealData 31998\n"
           "AuthToRealTimeServer:1 12030\n"
           "AuthToRealTimeServer 31001\n");
  // A script line names a call, optionally a kind after the colon, and the code to fail with. The
  // first line that fits is taken and removed, so this kind 3 request skips the ":1" line and gets
  // the general one.
  EXPECT_EQ(Obtain(Request(3, login)), kProviderError);  // the kind-1 line waits for its kind
  EXPECT_EQ(Obtain(Request(1, login)), kKeyMismatch);
  // Both lines for this call are used up, so the service answers normally again.
  EXPECT_EQ(Obtain(Request(1, login)), 0);

  LoginRecord again = login;
  std::int32_t code = 0;
  // For this call the number after the colon is matched with the second argument, so ":1" catches
  // the log-out.
  AuthToRealTimeServer(&again, 1, &code);
  EXPECT_EQ(code, 12030);
  EXPECT_NE(AuthToRealTimeServer(&again, 0, &code), 0);
  EXPECT_EQ(code, kLoginRefused);
  // Used lines are gone from the file; the comment and the line that could not be read stay.
  EXPECT_EQ(dir_.Get("service/script.txt"),
            "# key trouble on the bulk request, then a provider failure on anything\nbad line\n");
  EXPECT_EQ(Obtain(Request(1, login)), 0);  // the failed log-out and refused log-in kept the key
}

TEST_F(QuotepullTest, WithoutItsFolderTheServiceCannotBeReached) {
  const LoginRecord login = Login("demo", "secret");
  // The setter accepts a missing folder and even the path of a plain file; the trouble shows at
  // the next call.
  for (const std::string& folder : {std::string(), dir_ + "missing", dir_ + "service/accounts.txt"}) {
    ASSERT_EQ(SetQuotepullServiceFolder(folder), ERROR_SUCCESS);
    LoginRecord l = login;
    std::int32_t code = 0;
    EXPECT_NE(AuthToRealTimeServer(&l, 0, &code), 0);
    EXPECT_EQ(code, kQuotepullCannotConnect) << folder;
    // The key was valid when issued, but the folder is looked at first, so the code speaks of the
    // connection and not of the key.
    EXPECT_EQ(Obtain(Request(1, login)), kQuotepullCannotConnect);
    // The same goes for past data: a zeroed request would fail on its own account, yet the missing
    // folder is what gets reported.
    PastDataRequest past{};
    EXPECT_NE(GetPastDailyData(&past, 20261215, &code), 0);
    EXPECT_EQ(code, kQuotepullCannotConnect);
  }
}

// Adds price history and margin balances, in files named by code and exchange flags. Issue 1300
// has both, 1001 has prices only and 1301 has margin only, which gives the tests their cases of
// missing data.
class PastDataTest : public QuotepullTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first, since it creates the service folder these files go into.
    QuotepullTest::SetUp();
    std::filesystem::create_directories(service_ + "/history");
    std::filesystem::create_directories(service_ + "/margin");
    // Two weeks over a month's end, a 1 : 2 split on the Wednesday of the second.
    dir_.Put("service/history/1300_1.txt",
             "20261126,100,110,90,105,1000\n"
             "20261127,105,120,100,118,2000\n"
             "20261130,118,125,115,120,1500\n"
             "20261202,60,64,58,62,4000,1,2\n"
             "20261203,62,66,61,65,3000\n");
    dir_.Put("service/history/1001_1.txt", "20261203,2000,2010,1990,2005,123456789\n");
    dir_.Put("service/margin/1300_1.txt", "20261127,5000,7000\n20261204,5100,6900\n");
    dir_.Put("service/margin/1301_2.txt", "20261204,10,20\n");
  }

  // Builds a request that carries its own account and password, so no log-in comes before it. The
  // code and flags stay 0 for calls that ask for one date of all issues.
  PastDataRequest Past(std::int32_t kind, std::int32_t code = 0, std::int32_t flags = 0) {
    PastDataRequest r{};
    r.kind = kind;
    r.code = code;
    r.exchangeFlags = flags;
    std::strcpy(r.folder, (dir_ + "TempDt").c_str());
    std::strcpy(r.account, "demo");
    std::strcpy(r.accountPassword, "secret");
    return r;
  }
};

TEST_F(PastDataTest, OneIssueIsWrittenInTheDownloadLayoutsNewestFirst) {
  const PastDataRequest request = Past(7, 1300, 1);
  std::int32_t code = -1;
  ASSERT_EQ(GetPastStockData(&request, &code), 0);
  EXPECT_EQ(code, 0);
  // The fields after the date are a split flag and the ratio: 1,1,2 on the day of the split, 0,1,1
  // on the others.
  EXPECT_EQ(dir_.Get("TempDt/day/1300_1.txt"),
            "20261203,0,1,1,62,66,61,65,3000\r\n"
            "20261202,1,1,2,60,64,58,62,4000\r\n"
            "20261130,0,1,1,118,125,115,120,1500\r\n"
            "20261127,0,1,1,105,120,100,118,2000\r\n"
            "20261126,0,1,1,100,110,90,105,1000\r\n");
  // A week takes the first open, the highest high, the lowest low, the last close and the summed
  // volume, under the date of its last trading day: 1500 + 4000 + 3000 = 8500. Prices are not
  // adjusted, so the open of 118 from before the split stands beside a low of 58 from after it.
  EXPECT_EQ(dir_.Get("TempDt/week/1300_1.txt"),
            "20261203,1,1,2,118,125,58,65,8500\r\n"
            "20261127,0,1,1,100,120,90,118,3000\r\n");
  // The same days are cut at the month's end instead, so 30 November closes the older bar and only
  // December carries the split.
  EXPECT_EQ(dir_.Get("TempDt/month/1300_1.txt"),
            "20261203,1,1,2,60,66,58,65,7000\r\n"
            "20261130,0,1,1,100,125,90,120,4500\r\n");
  EXPECT_EQ(dir_.Get("TempDt/credit/1300_1.txt"), "20261204,5100,6900\r\n20261127,5000,7000\r\n");

  // The index entry has no margin balances: no credit file.
  const PastDataRequest index = Past(7, 1001, 1);
  // With kind 7, missing margin data is no failure as long as there are prices.
  ASSERT_EQ(GetPastStockData(&index, &code), 0);
  EXPECT_FALSE(dir_.Has("TempDt/credit/1001_1.txt"));
}

TEST_F(PastDataTest, EachKindWritesItsFilesAndRefusesWhatItCannotAnswer) {
  std::int32_t code = -1;
  // Kind 1 writes daily prices alone and kind 8 margin alone, where kind 7 writes them all.
  const PastDataRequest prices = Past(1, 1300, 1);
  ASSERT_EQ(GetPastStockData(&prices, &code), 0);
  EXPECT_TRUE(dir_.Has("TempDt/day/1300_1.txt"));
  EXPECT_FALSE(dir_.Has("TempDt/week/1300_1.txt"));
  EXPECT_FALSE(dir_.Has("TempDt/credit/1300_1.txt"));
  const PastDataRequest margin = Past(8, 1301, 2);
  ASSERT_EQ(GetPastStockData(&margin, &code), 0);
  EXPECT_EQ(dir_.Get("TempDt/credit/1301_2.txt"), "20261204,10,20\r\n");

  PastDataRequest wrongAccount = Past(7, 1300, 1);
  std::strcpy(wrongAccount.accountPassword, "guess");
  PastDataRequest noFolder = Past(7, 1300, 1);
  noFolder.folder[0] = 0;
  struct Case {
    PastDataRequest request;
    std::int32_t code;
  };
  // Margin data alone does not satisfy kind 7, nor do prices alone satisfy kind 8. Kind 2 and an
  // empty target folder are refused as a wrong method, a bad password as a refused log-in.
  for (const Case& c : {Case{Past(7, 1301, 2), kNoDataForIssue}, Case{Past(8, 1001, 1), kNoDataForIssue},
                        Case{Past(2, 1300, 1), kWrongMethod}, Case{wrongAccount, kLoginRefused},
                        Case{noFolder, kWrongMethod}}) {
    EXPECT_NE(GetPastStockData(&c.request, &code), 0);
    EXPECT_EQ(code, c.code) << c.request.kind << " " << c.request.code;
  }
}

TEST_F(PastDataTest, OneDateOfAllIssuesIsWrittenInTheDailyLayouts) {
  std::int32_t code = -1;
  const PastDataRequest daily = Past(1);
  ASSERT_EQ(GetPastDailyData(&daily, 20261203, &code), 0);
  // The market entries go by their short codes.
  EXPECT_EQ(dir_.Get("TempDt/daily/20261203.txt"),
            "101,1,0,0,0,2000,2010,1990,2005,123456789\r\n1300,1,0,0,0,62,66,61,65,3000\r\n");
  const PastDataRequest margin = Past(8);
  ASSERT_EQ(GetPastDailyData(&margin, 20261204, &code), 0);
  EXPECT_EQ(dir_.Get("TempDt/creditly/20261204.txt"), "1300,1,5100,6900\r\n1301,2,10,20\r\n");

  // No history has a bar for 1 December, so the call fails and leaves no empty file.
  EXPECT_NE(GetPastDailyData(&daily, 20261201, &code), 0);
  EXPECT_EQ(code, kNoDataForIssue);
  EXPECT_FALSE(dir_.Has("TempDt/daily/20261201.txt"));
  // Kind 7 works for a single issue but is refused for one date of all issues.
  const PastDataRequest history = Past(7);
  EXPECT_NE(GetPastDailyData(&history, 20261203, &code), 0);
  EXPECT_EQ(code, kWrongMethod);
}

TEST_F(PastDataTest, DownloadThreadsCallAtOnceAndEachScriptedFailureIsTakenOnce) {
  constexpr int kThreads = 4, kCalls = 25, kFailures = 30;
  std::string script;
  // Without a kind after the name, a line fits the price and the margin calls alike, so the
  // threads compete for the same lines.
  for (int i = 0; i < kFailures; ++i) script += "GetPastDailyData 31999\n";
  dir_.Put("service/script.txt", script);
  std::atomic<int> failed{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value because the loop goes on changing t while the threads
    // run.
    threads.emplace_back([&, t] {
      const PastDataRequest request = Past(t % 2 ? 1 : 8);
      for (int i = 0; i < kCalls; ++i) {
        std::int32_t code = 0;
        // Kind and date must go together: odd threads ask for prices of the 3rd, even ones for
        // margin of the 4th. Crossed over, the data would be missing and the code a different one.
        if (GetPastDailyData(&request, t % 2 ? 20261203 : 20261204, &code) != 0) {
          EXPECT_EQ(code, kServerFailure);
          ++failed;
        }
      }
    });
  }
  for (std::thread& t : threads) t.join();
  // Of 4 * 25 = 100 calls exactly 30 fail. A line taken by two threads would raise the number, and
  // one lost in rewriting the script would lower it.
  EXPECT_EQ(failed.load(), kFailures);
  EXPECT_EQ(dir_.Get("service/script.txt"), "");
  // Two threads write this same file. They make 50 calls and at most 30 can fail, so it has been
  // written at least 20 times and must still come out whole.
  EXPECT_EQ(dir_.Get("TempDt/creditly/20261204.txt"), "1300,1,5100,6900\r\n1301,2,10,20\r\n");
}

}  // namespace
