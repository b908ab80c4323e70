/*
 * Checks how a CDealBook writes trade journals and commission masters to disk, reads them back,
 * imports two older formats and starts up on files that are absent, locked or damaged. Expected
 * files are built byte by byte at fixed offsets, so a layout change shows even when writer and
 * reader change together. Most tests write bytes into a scratch folder, open them through a book,
 * then compare records, error codes and the bytes left on disk. OpenTradeFile gives 1 for success
 * and 0 for failure, while ReadTradeFile, WriteTradeFile, WriteMaster, SaveMaster and ReadMaster
 * give 0 for success.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "issuedata/engine/start_mode.h"
#include "platform/win/test_hooks.h"
#include "platform/win/user.h"
#include "tests/journal/engine/deal_fixtures.h"
#include "widgets/engine/posix_file.h"

namespace {

using namespace TradeFlags;

// A settled trade with a distinct value in every field, so a misplaced field shows.
TradeRecord DistinctTrade() {
  TradeRecord r{};
  r.market = 3;
  r.code = 4321;
  std::strcpy(r.name, "ＡＢＣ");
  r.shares = 500;
  r.flags = CashBuy | CashSell | Withheld | Settled;
  r.buyDate = 20250102;
  r.buyPrice = 1200;
  r.buyAmount = 600000;
  r.buyCommission = 3001;
  r.buyConsTax = 150;
  r.buyFormId = 7;
  r.settleDate = 20250303;
  r.settlePrice = 1300;
  r.settleAmount = 650000;
  r.settleCommission = 3002;
  r.settleConsTax = 151;
  r.settleFormId = 8;
  // The payment is the purchase amount with its costs, 600000 + 3001 + 150. The receipt below ends
  // in .5, so storing it as a whole number would show.
  r.payment = 603151;
  r.receipt = 639000.5;
  r.dealTax = 11;
  r.withholding = 6825;
  r.incomeTax = 13;
  r.residentTax = 14;
  r.expenses = 15;
  return r;
}

// The same trade as the layout gives its bytes.
std::vector<BYTE> DistinctTradeFile(DWORD count) {
  // The header takes 73 bytes: 16 of magic text, its terminator, a 4-byte count at 17 and a
  // 52-byte password field at 21. Each record takes 136. Bytes not set below, the gaps between
  // fields included, stay zero, and a byte-for-byte comparison demands the same zeros from the
  // writer.
  std::vector<BYTE> f(73 + 136 * count);
  PutText(f, 0, "KORVAN DEAL V100");
  Put<DWORD>(f, 17, count);
  for (DWORD i = 0; i < count; ++i) {
    const size_t o = 73 + 136 * i;
    Put<BYTE>(f, o + 0, 3);
    Put<WORD>(f, o + 2, 4321);
    PutText(f, o + 4, "ＡＢＣ");
    Put<LONG>(f, o + 20, 500);
    // The flags are given as a number and not through the TradeFlags names, so renumbering a flag,
    // which would change the meaning of saved files, fails here.
    Put<DWORD>(f, o + 24, 0x101102);
    Put<LONG>(f, o + 28, 20250102);
    Put<LONG>(f, o + 32, 1200);
    Put<double>(f, o + 40, 600000);
    Put<LONG>(f, o + 48, 3001);
    Put<LONG>(f, o + 52, 150);
    Put<DWORD>(f, o + 56, 7);
    Put<LONG>(f, o + 60, 20250303);
    Put<LONG>(f, o + 64, 1300);
    Put<double>(f, o + 72, 650000);
    Put<LONG>(f, o + 80, 3002);
    Put<LONG>(f, o + 84, 151);
    Put<DWORD>(f, o + 88, 8);
    Put<double>(f, o + 96, 603151);
    Put<double>(f, o + 104, 639000.5);
    Put<LONG>(f, o + 112, 11);
    Put<LONG>(f, o + 116, 6825);
    Put<LONG>(f, o + 120, 13);
    Put<LONG>(f, o + 124, 14);
    Put<LONG>(f, o + 128, 15);
  }
  return f;
}

// The asker records each prompt and types whatever answer holds at that moment, so a test can set
// answer after SetUp and still affect the next open.
class DealFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The book is marked loaded by hand, the state Startup leaves behind, since most tests open
    // files without running a start.
    book.loaded = true;
    book.SetPasswordAsker([this](int prompt, std::string& entered) {
      prompts.push_back(prompt);
      entered = answer;
      return true;
    });
  }
  // A journal with one open record, to see that failed reads leave it alone.
  void FillJournal() {
    // Index -1 appends the record. The code 9999 occurs in none of the files the tests read, so
    // ExpectJournalUntouched can tell this record from one that a failed read let in.
    book.StoreRecord(MakeTrade(CashBuy | Withheld | Open, 100, 500, 0, 9999), -1);
    book.BuildRows();
  }
  void ExpectJournalUntouched() {
    // A fatal assertion leaves this helper and not the calling test. It stands first so that
    // Record(0) is not dereferenced when the journal is empty.
    ASSERT_EQ(book.RecordCount(), 1);
    EXPECT_EQ(book.Record(0)->code, 9999);
    EXPECT_EQ(book.RowCount(), 1);
  }
  ScratchFolder folder;
  CDealBook book;
  std::string answer;
  std::vector<int> prompts;
};

TEST_F(DealFiles, TradeFileHasTheLayoutAndReadsBack) {
  const std::string path = folder + "a.ddt";
  WriteBytes(path, std::vector<BYTE>(5000, 0xEE));  // a longer file is replaced whole
  book.StoreRecord(DistinctTrade(), -1);
  book.StoreRecord(MakeTrade(CashBuy | Open, 1, 1, 0), -1);
  book.StoreRecord(DistinctTrade(), -1);
  // Deleting marks the middle record without shifting the others: the third stays at index 2. The
  // file closes the gap, so that record comes back at index 1, which is why the comparison below
  // pairs index 1 with index 2.
  book.DeleteRecord(1);
  ASSERT_EQ(book.WriteTradeFile(path.c_str()), 0);
  EXPECT_EQ(ReadBytes(path), DistinctTradeFile(2));  // live records only, the count they make
  EXPECT_EQ(book.RecordCount(), 3);                   // the deleted one stays loaded

  CDealBook other;
  ASSERT_EQ(other.OpenTradeFile(path.c_str()), 1);
  ASSERT_EQ(other.RecordCount(), 2);
  // Comparing the raw memory covers padding too, so a reader has to leave the same padding bytes
  // as the stored record has.
  EXPECT_EQ(std::memcmp(other.Record(1), book.Record(2), sizeof(TradeRecord)), 0);
  EXPECT_FALSE(other.IsOldFormat());
}

TEST_F(DealFiles, MagicIsComparedWithoutItsTerminator) {
  // The byte after the magic text is not part of the comparison.
  std::vector<BYTE> f = DistinctTradeFile(2);
  // The magic text is 16 characters long, at bytes 0 to 15. Byte 16 may hold anything, while a
  // change to byte 15 makes the file foreign.
  f[16] = 'X';
  const std::string path = folder + "m.ddt";
  WriteBytes(path, f);
  EXPECT_EQ(book.OpenTradeFile(path.c_str()), 1);
  EXPECT_EQ(book.RecordCount(), 2);
  f[15] = 'X';
  WriteBytes(path, f);
  EXPECT_EQ(book.OpenTradeFile(path.c_str()), 0);
  EXPECT_EQ(book.lastError, CDealBook::kNotOurFile);

  std::filesystem::create_directories(folder + "Master");
  // A bare 25-byte header with a count of zero is a valid master, so the only thing that could
  // refuse this one is the changed byte after the magic.
  std::vector<BYTE> master(25);
  PutText(master, 0, "KORVAN WAGE V100");
  master[16] = 'X';
  WriteBytes(folder + "Master/EntrustCharge.mst", master);
  EXPECT_EQ(book.ReadMaster(FolderArg(folder).c_str()), 0);
}

TEST_F(DealFiles, HeaderCountBeyondTheRecordsReadsWhatIsThere) {
  const std::string path = folder + "short.ddt";
  std::vector<BYTE> f = DistinctTradeFile(2);
  // The header promises five records but the file ends exactly after the second. An end on a
  // record boundary is accepted; an end inside a record is refused, as
  // FailedReadsLeaveTheJournalAsItWas shows.
  Put<DWORD>(f, 17, 5);
  WriteBytes(path, f);
  EXPECT_EQ(book.ReadTradeFile(path.c_str()), 0);
  EXPECT_EQ(book.RecordCount(), 2);
}

TEST_F(DealFiles, AnOpenListsAndTotalsTheFileUnderTheFilterItMet) {
  // Two settled trades, 500 yen won and 200 lost, and a history record the overall list leaves out.
  TradeRecord won = MakeTrade(CashBuy | CashSell | Withheld | Settled, 1, 0, 0, 1111);
  won.payment = 1000;
  won.receipt = 1500;
  TradeRecord lost = MakeTrade(CashBuy | CashSell | Withheld | Settled, 1, 0, 0, 2222);
  lost.payment = 2000;
  lost.receipt = 1800;
  // Without the Settled flag this counts as history. It shares code 1111 with the won trade, so
  // its absence from the rows comes from its flags and not from its issue.
  const TradeRecord history = MakeTrade(CashBuy | CashSell | Withheld, 1, 0, 0, 1111);
  for (const TradeRecord& r : {won, lost, history}) book.StoreRecord(r, -1);
  const std::string path = folder + "list.ddt";
  ASSERT_EQ(book.WriteTradeFile(path.c_str()), 0);

  // What happens between the open and the first look at the list: the totals stay the open's.
  struct Case {
    const char* what;
    std::function<void(CDealBook&)> between;
    std::vector<LONG> rows;
  } cases[] = {
      {"nothing", [](CDealBook&) {}, {0, 1}},
      {"the individual list of the lost trade's issue",
       [](CDealBook& b) {
         // These settings narrow the list to code 2222, which is record 1. The rows hold record
         // indexes and not positions in the list, so the expected value is 1 although it is the
         // first row.
         b.listMode = 1;
         b.singleCode = 2222;
         b.filterMask |= DealFilterBit::SingleList;
         b.BuildRows();
       },
       {1}},
      {"a new journal", [](CDealBook& b) { b.ClearJournal(); }, {}},
  };
  for (const Case& c : cases) {
    CDealBook other;
    ASSERT_EQ(other.OpenTradeFile(path.c_str()), 1) << c.what;
    c.between(other);
    // Payments add up to 1000 + 2000 and the profit is 500 - 200. Both must hold even after
    // ClearJournal has emptied the list, so totals may not be recomputed from the rows being
    // shown.
    EXPECT_DOUBLE_EQ(other.Totals()[0].payment, 3000) << c.what;
    EXPECT_DOUBLE_EQ(other.Totals()[2].profit, 300) << c.what;
    std::vector<LONG> rows;
    for (int i = 0; i < other.RowCount(); ++i) rows.push_back(other.Row(i).record);
    EXPECT_EQ(rows, c.rows) << c.what;
  }
}

// A read has to be complete and accepted before it replaces the journal. The same book goes
// through every case in turn, so a partial load from one failure would also show in the next.
TEST_F(DealFiles, FailedReadsLeaveTheJournalAsItWas) {
  FillJournal();
  std::vector<BYTE> cutRecord = DistinctTradeFile(2);
  // Two records make 73 + 272 = 345 bytes. Cutting 20 leaves the first record whole and the second
  // short, so a reader that stored records as it went would already have changed the journal.
  cutRecord.resize(cutRecord.size() - 20);
  std::vector<BYTE> cutHeader = DistinctTradeFile(0);
  cutHeader.resize(40);
  std::vector<BYTE> foreign = DistinctTradeFile(1);
  foreign[7] = 'X';
  // The file itself is well formed, so the refusal comes from the journal's capacity and has its
  // own error code, kNoSlot.
  std::vector<BYTE> tooMany = DistinctTradeFile(2001);
  std::vector<BYTE> plainPassword = DistinctTradeFile(1);
  PutText(plainPassword, 21, "secret");
  answer = "Secret";  // case matters
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
    LONG error;
  };
  const Case cases[] = {
      {"cut inside a record", cutRecord, CDealBook::kNotOurFile},
      {"cut inside the header", cutHeader, CDealBook::kNotOurFile},
      {"foreign magic", foreign, CDealBook::kNotOurFile},
      {"2001 records", tooMany, CDealBook::kNoSlot},
      {"wrong password", plainPassword, CDealBook::kPasswordRefused},
  };
  for (const Case& c : cases) {
    const std::string path = folder + "bad.ddt";
    WriteBytes(path, c.bytes);
    EXPECT_EQ(book.OpenTradeFile(path.c_str()), 0) << c.what;
    EXPECT_EQ(book.lastError, c.error) << c.what;
    ExpectJournalUntouched();
  }
  EXPECT_EQ(book.OpenTradeFile((folder + "missing.ddt").c_str()), 0);
  // For a file that cannot be opened, lastError carries the system's number, here ENOENT, instead
  // of one of the book's own codes, and g_PosixFile holds the matching text.
  EXPECT_EQ(book.lastError, 2);
  EXPECT_STREQ(g_PosixFile.ErrorText(), "ファイル名またはパス名が見つかりません。(ENOENT, 2)");
  ExpectJournalUntouched();
}

TEST_F(DealFiles, PasswordIsSaltedHashedAndAskedForOnRead) {
  const std::string path = folder + "p.ddt";
  FillJournal();
  book.modified = false;
  ASSERT_TRUE(book.SetPassword("abc"));
  EXPECT_TRUE(book.modified);  // a new password is saved like any other change
  ASSERT_EQ(book.WriteTradeFile(path.c_str()), 0);
  const std::vector<BYTE> first = ReadBytes(path);
  // A hashed field starts with the byte 0x01, where an older file has the first letter of its
  // plain password. Of the 52 bytes the hashed form uses 49, and the last three must be zero.
  EXPECT_EQ(first[21], 0x01);
  EXPECT_EQ(std::vector<BYTE>(first.begin() + 21 + 49, first.begin() + 21 + 52), std::vector<BYTE>(3, 0));
  ASSERT_TRUE(book.SetPassword("abc"));
  ASSERT_EQ(book.WriteTradeFile(path.c_str()), 0);
  EXPECT_NE(ReadBytes(path), first);  // a new salt each time

  CDealBook other;
  other.loaded = true;
  std::string typed;
  other.SetPasswordAsker([&](int prompt, std::string& entered) {
    prompts.push_back(prompt);
    entered = typed;
    return true;
  });
  // The wrong entries are an empty one, a prefix, a longer text and a different case, so a
  // comparison that stops early or ignores case would let one through.
  for (const char* wrong : {"", "ab", "abcd", "ABC"}) {
    typed = wrong;
    EXPECT_EQ(other.OpenTradeFile(path.c_str()), 0) << wrong;
    EXPECT_EQ(other.lastError, CDealBook::kPasswordRefused);
  }
  typed = "abc";
  EXPECT_EQ(other.OpenTradeFile(path.c_str()), 1);
  // Four refusals and one success make five prompts: each open asks once and a wrong entry is not
  // asked for again within the same open.
  EXPECT_EQ(prompts, std::vector<int>(5, 1));
}

TEST_F(DealFiles, OlderPlainPasswordOpensAndIsWrittenBackHashed) {
  const std::string path = folder + "plain.ddt";
  std::vector<BYTE> f = DistinctTradeFile(1);
  PutText(f, 21, "pass1234");
  WriteBytes(path, f);
  answer = "pass1234";
  ASSERT_EQ(book.OpenTradeFile(path.c_str()), 1);
  // No password is set here: the one accepted on opening stays with the book and protects the file
  // when it is written again.
  ASSERT_EQ(book.WriteTradeFile(path.c_str()), 0);
  const std::vector<BYTE> written = ReadBytes(path);
  EXPECT_EQ(written[21], 0x01);
  // The eight bytes of the plain text are searched for in the whole file, not just in the password
  // field, so a copy left anywhere would show.
  EXPECT_EQ(std::search(written.begin(), written.end(), f.begin() + 21, f.begin() + 29), written.end());

  CDealBook other;
  other.loaded = true;
  other.SetPasswordAsker([](int, std::string& e) { e = "pass1234"; return true; });
  EXPECT_EQ(other.OpenTradeFile(path.c_str()), 1);
}

// During Startup the book is not yet marked loaded, and a protected file is passed over without
// calling the asker. The start still completes: the journal is empty, the path moves to the
// new-file name, and the Master folder exists.
TEST_F(DealFiles, StartupRefusesAProtectedFileWithoutAsking) {
  CDealBook start;
  start.SetPasswordAsker([this](int prompt, std::string&) {
    prompts.push_back(prompt);
    return true;
  });
  const std::string path = folder + "Data/locked.ddt";
  std::filesystem::create_directories(folder + "Data");
  std::vector<BYTE> f = DistinctTradeFile(1);
  PutText(f, 21, "x");
  WriteBytes(path, f);
  std::snprintf(start.filePath, sizeof start.filePath, "%s", path.c_str());
  start.Startup(FolderArg(folder).c_str());
  EXPECT_TRUE(prompts.empty());
  EXPECT_EQ(start.RecordCount(), 0);
  EXPECT_EQ(std::string(start.filePath), folder + "Data/新しいﾌｧｲﾙ.ddt");
  EXPECT_TRUE(start.loaded);
  EXPECT_TRUE(std::filesystem::is_directory(folder + "Master"));
}

// The start names a trade file that is there but cannot be read, keeps it as it is and opens the
// empty journal after the box; a missing file, a protected one and a start without boxes say nothing.
TEST_F(DealFiles, StartupSaysWhichTradeFileItCouldNotReadAndKeepsIt) {
  std::vector<BYTE> cut = DistinctTradeFile(2);
  cut.resize(cut.size() - 7);
  std::vector<BYTE> locked = DistinctTradeFile(1);
  PutText(locked, 21, "x");
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;  // empty: no file
    WORD startMode;
    const char* reason;  // nullptr: no box
  } cases[] = {
      {"foreign bytes", std::vector<BYTE>(300, 'x'), 4, "売買データファイルの形式が正しくないか、ファイルが壊れています。"},
      {"cut inside a record", cut, 4, "売買データファイルの形式が正しくないか、ファイルが壊れています。"},
      {"damaged, automatic start", cut, 1, nullptr},
      {"missing", {}, 4, nullptr},
      {"protected", locked, 4, nullptr},
  };
  const WORD savedMode = g_nStartMode;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_nStartMode = c.startMode;
    const std::string path = folder + "Data/mine.ddt";
    std::filesystem::create_directories(folder + "Data");
    // All cases share one folder and one path, so the previous case's file has to go first;
    // otherwise the case without a file would find the damaged one.
    std::filesystem::remove(path);
    if (!c.bytes.empty()) WriteBytes(path, c.bytes);
    testhooks::Reset();
    // The button is queued before Startup because the box opens inside that call and needs its
    // answer waiting. Cases that expect no box queue nothing.
    if (c.reason != nullptr) testhooks::QueueButton(IDOK);
    CDealBook start;
    std::snprintf(start.filePath, sizeof start.filePath, "%s", path.c_str());
    start.Startup(FolderArg(folder).c_str());
    const auto shown = testhooks::ShownSoFar();
    ASSERT_EQ(shown.size(), c.reason != nullptr ? 1u : 0u);
    if (c.reason != nullptr) {
      EXPECT_EQ(shown[0].caption, "株式資産管理");
      EXPECT_EQ(shown[0].text, "売買データファイルを読み込めませんでした。\n\n" + path + "\n" + c.reason +
                                   "\n\nファイルはそのまま残します。新しい売買データで開始します。");
    }
    EXPECT_EQ(start.RecordCount(), 0);
    EXPECT_EQ(std::string(start.filePath), folder + "Data/新しいﾌｧｲﾙ.ddt");
    if (!c.bytes.empty()) {
      // The damaged or locked file must stay byte for byte as it was, since the user may still
      // want to recover it or open it with the password.
      EXPECT_EQ(ReadBytes(path), c.bytes);
    }
  }
  g_nStartMode = savedMode;
  testhooks::Reset();
}

std::vector<BYTE> MasterFile() {
  // The header takes 25 bytes, with the number of forms at 17 and the next free id at 21. A form
  // takes 720: the id, the name at 4, twenty 32-byte rows from 56, and three doubles from 696,
  // since 56 + 20 x 32 = 696. A row holds lower bound, upper bound, percentage and fixed yen.
  std::vector<BYTE> f(25 + 720);
  PutText(f, 0, "KORVAN WAGE V100");
  Put<DWORD>(f, 17, 1);
  Put<DWORD>(f, 21, 6);
  Put<DWORD>(f, 25, 5);
  PutText(f, 29, "ネット口座");
  Put<double>(f, 25 + 56 + 32, 100000);  // row 1
  Put<double>(f, 25 + 56 + 32 + 8, 200000);
  Put<double>(f, 25 + 56 + 32 + 16, 0.25);
  Put<double>(f, 25 + 56 + 32 + 24, 100);
  Put<double>(f, 25 + 696, 9000);
  Put<double>(f, 25 + 704, 300);
  Put<double>(f, 25 + 712, 50);
  return f;
}

TEST_F(DealFiles, CommissionMasterHasTheLayoutAndReadsBack) {
  book.MakeFolders(FolderArg(folder).c_str());
  book.AllocForm(0);
  CommissionForm& f = *book.Form(0);
  f.id = 5;
  std::strcpy(f.name, "ネット口座");
  f.rows[1] = {100000, 200000, 0.25, 100};
  f.upperLimit = 9000;
  f.lowerLimit = 300;
  f.jqPercent = 50;
  // The form is filled in directly, so the count and the next id have to be set by hand. The next
  // id lies above the highest id in use, 5.
  book.formCount = 1;
  book.nextFormId = 6;
  ASSERT_EQ(book.WriteMaster(FolderArg(folder).c_str()), 0);
  EXPECT_EQ(ReadBytes(folder + "Master/EntrustCharge.mst"), MasterFile());

  CDealBook other;
  ASSERT_EQ(other.ReadMaster(FolderArg(folder).c_str()), 0);
  ASSERT_EQ(other.formCount, 1);
  EXPECT_EQ(other.nextFormId, 6u);
  EXPECT_EQ(std::memcmp(other.Form(0), &f, sizeof f), 0);
}

TEST_F(DealFiles, OlderCommissionFileImportsFilledForms) {
  std::filesystem::create_directories(folder + "Master");
  // The size is 16 bytes of magic plus ten groups of 8032. A group has a 32-byte name and 8000
  // bytes of rows, which is ten forms of twenty 40-byte rows.
  std::vector<BYTE> old(80336);
  PutText(old, 0, "KORVAN / Vantrel");
  // Gives the start of a row. Within it the lower bound is at 8, the upper at 16, the percentage
  // at 24 and the fixed yen at 32. For example row(0, 0, 3) is 16 + 32 + 3 x 40 = 168.
  const auto row = [](size_t group, size_t form, size_t r) { return 16 + group * 8032 + 32 + (form * 20 + r) * 40; };
  PutText(old, 16, "Ａ社");
  Put<double>(old, row(0, 0, 0) + 16, 100000);  // upper bound only, 1 %
  Put<double>(old, row(0, 0, 0) + 24, 1.0);
  Put<double>(old, row(0, 0, 2) + 8, 100000);  // bounds but no charge: dropped
  Put<double>(old, row(0, 0, 3) + 8, 100000);  // taken over, packed to row 1
  Put<double>(old, row(0, 0, 3) + 32, 1500);
  PutText(old, 16 + 8032, "Ｂ社");
  // This is the last row of the fourth form. The empty forms before it are skipped, so it becomes
  // form 1 with id 1, while its name keeps the old position as 04.
  Put<double>(old, row(1, 3, 19) + 8, 1);
  Put<double>(old, row(1, 3, 19) + 32, 99);
  WriteBytes(folder + "Master/ServiceCharge.mst", old);

  CDealBook start;
  start.Startup(FolderArg(folder).c_str());  // no master yet: the older file is imported
  ASSERT_EQ(start.formCount, 2);
  EXPECT_EQ(start.nextFormId, 2u);
  const CommissionForm& a = *start.Form(0);
  EXPECT_EQ(a.id, 0u);
  EXPECT_STREQ(a.name, "ﾌｫｰﾑ01／Ａ社");
  EXPECT_DOUBLE_EQ(a.rows[0].upper, 100000);
  EXPECT_DOUBLE_EQ(a.rows[1].lower, 100000);
  EXPECT_DOUBLE_EQ(a.rows[1].fixedYen, 1500);
  EXPECT_DOUBLE_EQ(a.rows[2].lower, 0);
  EXPECT_STREQ(start.Form(1)->name, "ﾌｫｰﾑ04／Ｂ社");
  EXPECT_EQ(start.Form(1)->id, 1u);
}

TEST_F(DealFiles, EmptyOlderCommissionFileIsImportedOnce) {
  std::filesystem::create_directories(folder + "Master");
  std::vector<BYTE> old(80336);
  PutText(old, 0, "KORVAN / Vantrel");
  WriteBytes(folder + "Master/ServiceCharge.mst", old);
  {
    CDealBook start;
    start.Startup(FolderArg(folder).c_str());
    EXPECT_EQ(start.formCount, 0);
    // Saving writes a master with no forms. Its existence, not its content, is what stops the next
    // start from importing again.
    ASSERT_EQ(start.SaveMaster(), 0);  // the window's closing
  }
  Put<double>(old, 16 + 32 + 8, 1);  // the older file gains a form: it is not imported again
  Put<double>(old, 16 + 32 + 32, 100);
  WriteBytes(folder + "Master/ServiceCharge.mst", old);
  CDealBook next;
  next.Startup(FolderArg(folder).c_str());
  EXPECT_EQ(next.formCount, 0);
}

// The older trade file: groups of a head purchase and its settled parts.
class OldTradeFile {
 public:
  OldTradeFile() { PutText(bytes, 0, "KORVAN / Vantrel"); }
  struct Rec {
    WORD part;
    LONG shares, price;
    double amount, commission;
    BYTE taxKind = 0;
    bool settled = true;
  };
  void AddGroup(const std::vector<Rec>& recs) { groups.push_back(recs); }
  std::vector<BYTE> Build() {
    // The group count follows the 16 bytes of magic directly, with no terminator between. From 20
    // on comes a table of 8-byte entries, each with a record count at 2 and an offset from the
    // start of the file at 4; the 200-byte records follow.
    Put<DWORD>(bytes, 16, static_cast<DWORD>(groups.size()));
    size_t at = 20 + 8 * groups.size();
    for (size_t g = 0; g < groups.size(); ++g) {
      Put<SHORT>(bytes, 20 + 8 * g + 2, static_cast<SHORT>(groups[g].size()));
      Put<LONG>(bytes, 20 + 8 * g + 4, static_cast<LONG>(at));
      for (const Rec& r : groups[g]) {
        Put<BYTE>(bytes, at + 1, r.taxKind);
        PutText(bytes, at + 18, "旧銘柄");
        Put<WORD>(bytes, at + 36, r.part);
        Put<BYTE>(bytes, at + 40, 1);
        Put<WORD>(bytes, at + 42, 7203);
        Put<BYTE>(bytes, at + 44, r.settled ? 1 : 0);
        // Part 0 is the head and carries the purchase date. The later parts are dated by their
        // number, so part 1 settles on 20010502.
        Put<LONG>(bytes, at + 52, r.part == 0 ? 20010401 : 20010501 + r.part);
        Put<LONG>(bytes, at + 56, r.shares);
        Put<LONG>(bytes, at + 60, r.price);
        Put<double>(bytes, at + 72, r.amount);
        PutText(bytes, at + 80, "Ａ社");
        Put<WORD>(bytes, at + 112, 0);
        Put<double>(bytes, at + 152, r.commission);
        // These doubles are percentages: 5 for consumption tax on the commission, 20 and 6 for
        // income and resident tax on the profit, and, at 192, 1.05 for withholding on the sale
        // amount.
        Put<double>(bytes, at + 160, 5);
        Put<double>(bytes, at + 168, 20);
        Put<double>(bytes, at + 176, 6);
        Put<double>(bytes, at + 184, 0);
        Put<double>(bytes, at + 192, 1.05);
        at += 200;
      }
    }
    bytes.resize(at);
    return bytes;
  }

 private:
  std::vector<BYTE> bytes;
  std::vector<std::vector<Rec>> groups;
};

TEST_F(DealFiles, OlderTradeFileIsConverted) {
  AddStandardForm(book, 0, 0);
  // The records name the broker Ａ社 and form index 0. An imported form of that pair would be called
  // this, so the book's form gets the same name for the conversion to match.
  std::strcpy(book.Form(0)->name, "ﾌｫｰﾑ01／Ａ社");
  OldTradeFile old;
  old.AddGroup({{0, 22, 1000, 22000, 300}, {1, 15, 1100, 16500, 200}, {2, 4, 1100, 4400, 100}, {3, 3, 900, 2700, 50}});
  old.AddGroup({{0, 100, 500, 50000, 500, 1}, {1, 100, 600, 60000, 600, 1}});
  old.AddGroup({{1, 100, 600, 60000, 600}});  // a part without its head
  const std::string path = folder + "old.dat";
  WriteBytes(path, old.Build());
  ASSERT_EQ(book.OpenTradeFile(path.c_str()), 1);
  EXPECT_TRUE(book.IsOldFormat());
  // The first group gives a history record and three parts, the second a single record, and the
  // third nothing because its head is missing.
  ASSERT_EQ(book.RecordCount(), 5);

  const TradeRecord& history = *book.Record(0);
  EXPECT_EQ(history.flags, CashBuy | CashSell | Withheld | Split);
  EXPECT_EQ(history.shares, 22);
  EXPECT_DOUBLE_EQ(history.buyAmount, 22000);
  EXPECT_EQ(history.buyFormId, 0u);

  const TradeRecord& p1 = *book.Record(1);
  EXPECT_EQ(p1.flags, CashBuy | CashSell | Withheld | Split | Settled);
  EXPECT_EQ(p1.market, 1);
  EXPECT_EQ(p1.code, 7203);
  EXPECT_STREQ(p1.name, "旧銘柄");
  EXPECT_EQ(p1.shares, 15);  // its own count: 22 x (15 / 22) truncates to 14
  // The purchase is shared out by shares: 22000 x 15 / 22 = 15000, and the commission 300 x 15 /
  // 22 = 204.5 is cut to 204. Five per cent of that is 10, so the payment is 15214.
  EXPECT_DOUBLE_EQ(p1.buyAmount, 15000);
  EXPECT_EQ(p1.buyCommission, 204);
  EXPECT_EQ(p1.buyConsTax, 10);
  EXPECT_DOUBLE_EQ(p1.payment, 15214);
  EXPECT_EQ(p1.settleDate, 20010502);
  EXPECT_EQ(p1.settleCommission, 200);
  EXPECT_EQ(p1.settleConsTax, 10);
  // The receipt is 16500 - 200 - 10. Withholding, 1.05 % of 16500 = 173.25 cut to 173, is kept in
  // its own field and not deducted here.
  EXPECT_DOUBLE_EQ(p1.receipt, 16290);
  EXPECT_EQ(p1.withholding, 173);
  LONG shares = 0;
  double amount = 0;
  for (int i = 1; i <= 3; ++i) {
    shares += book.Record(i)->shares;
    amount += book.Record(i)->buyAmount;
  }
  // The three parts together must give back the whole purchase, with no share or yen lost to
  // rounding. The amounts are compared with a small tolerance because they come from divisions of
  // doubles.
  EXPECT_EQ(shares, 22);
  EXPECT_NEAR(amount, 22000, 1e-9);

  const TradeRecord& whole = *book.Record(4);  // one part: the whole purchase, no split mark
  EXPECT_EQ(whole.flags, CashBuy | CashSell | Declared | Settled);
  EXPECT_DOUBLE_EQ(whole.payment, 50525);
  EXPECT_DOUBLE_EQ(whole.receipt, 59370);
  // Tax kind 1 makes the trade Declared, so tax is taken from the profit instead of withheld:
  // 59370 - 50525 = 8845, of which 20 % is 1769 and 6 % is 530.7, cut to 530.
  EXPECT_EQ(whole.incomeTax, 1769);
  EXPECT_EQ(whole.residentTax, 530);
  EXPECT_EQ(whole.withholding, 0);
}

TEST_F(DealFiles, HostileNumbersOfAnOlderTradeFileAreHeld) {
  // A commission of 1e214 and a NaN one: the yen fields hold at the i32 end or count 0, and the
  // payment adds them without overflowing.
  constexpr LONG kMax = std::numeric_limits<LONG>::max();
  OldTradeFile old;
  old.AddGroup({{0, 100, 500, 50000, 1e214}, {1, 100, 600, 60000, NAN}});
  WriteBytes(folder + "hostile.dat", old.Build());
  ASSERT_EQ(book.OpenTradeFile((folder + "hostile.dat").c_str()), 1);
  ASSERT_EQ(book.RecordCount(), 1);
  const TradeRecord& r = *book.Record(0);
  EXPECT_EQ(r.buyCommission, kMax);
  EXPECT_EQ(r.buyConsTax, kMax);
  // The sum is 4295017294, beyond the range of a LONG, so both the sum in the code and the
  // expected value here have to be formed as doubles.
  EXPECT_DOUBLE_EQ(r.payment, 50000 + 2.0 * kMax);
  EXPECT_EQ(r.settleCommission, 0);
  EXPECT_EQ(r.settleConsTax, 0);
}

TEST_F(DealFiles, DamagedOlderTradeFileIsRefused) {
  FillJournal();
  OldTradeFile old;
  old.AddGroup({{0, 100, 500, 50000, 500}, {1, 100, 600, 60000, 600}});
  const std::vector<BYTE> good = old.Build();
  std::vector<BYTE> farOffset = good;
  // With one group its table entry starts at 20, so the record count is at 22 and the offset at
  // 24. The offset written here is about a billion, far past the end of the file.
  Put<LONG>(farOffset, 24, 1 << 30);
  std::vector<BYTE> negativeCount = good;
  Put<SHORT>(negativeCount, 22, -3);
  std::vector<BYTE> tooManyGroups = good;
  // Fourteen entries would end at 20 + 14 x 8 = 132, still inside this 428-byte file. A check of
  // the table's length alone would therefore pass, and the extra entries would be read out of
  // record data.
  Put<DWORD>(tooManyGroups, 16, 14);
  std::vector<BYTE> tableBeyondEnd = good;
  // The single table entry needs bytes 20 to 27, so this cut falls in the middle of it.
  tableBeyondEnd.resize(24);
  for (const auto& bytes : {farOffset, negativeCount, tooManyGroups, tableBeyondEnd}) {
    WriteBytes(folder + "bad.dat", bytes);
    EXPECT_EQ(book.OpenTradeFile((folder + "bad.dat").c_str()), 0);
    EXPECT_EQ(book.lastError, CDealBook::kNotOurFile);
    ExpectJournalUntouched();
  }
}

}  // namespace
