// The records the two programs exchange, byte for byte: little-endian, fixed sizes, text fields
// zero-terminated inside their size. Every record is cleared before it is filled, so a field a
// sender does not name is zero. Bytes the programs do not read keep their place as reserved arrays.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kMaxRequestIssues = 9999;  // entries of a RequestIssueTable
constexpr int kMaxQuoteRecords = 9999;   // QuoteRecords of a QuoteBlock
constexpr int kMaxIndexRecords = 20;     // MarketIndexRecords of a QuoteBlock
constexpr int kMaxDownloadNames = 10;    // names of a FileDownloadOrder

// The data-service account and the key of a logged-in connection.
struct LoginRecord {
  char userId[32];
  char password[32];
  char hostSet[32];     // "origin", or "test"
  char sessionKey[33];  // written by the service client at log-in; the main program sends it empty
};

struct RequestIssueEntry {
  std::int32_t code;
  std::int32_t exchangeFlags;
  std::int32_t requested;  // non-zero: asked for in per-issue mode
  char name[80];
  char reserved92[80];
};

struct RequestIssueTable {
  std::int32_t count;     // valid entries, 0 to 9999
  std::int32_t bulkMode;  // non-zero: a request cycle asks for all codes at once
  std::int32_t option2;   // handed into price requests as they stand
  std::int32_t option1;
  RequestIssueEntry entries[kMaxRequestIssues];
};

// Log-in data and requested issues; each program keeps one.
struct IssueRequestBlock {
  std::int32_t useFolder;  // non-zero: requests carry folder
  char folder[260];
  LoginRecord login;
  char reserved393[3];
  RequestIssueTable table;
};

// The fields of a quote that the programs read; the others are the service client's own.
struct QuoteRecord {
  char reserved0[8];
  std::int32_t month;
  std::int32_t day;
  std::int32_t hour;
  std::int32_t minute;
  char reserved24[24];
  std::int32_t code;
  std::uint32_t exchangeFlags;
  char name[80];  // read from issue-list answers
  char reserved136[80];
  std::int32_t current;
  std::int32_t change;  // against the previous close
  std::int32_t open;    // 0 before the first trade
  std::int32_t low;
  std::int32_t high;
  char reserved236[4];
  std::uint32_t volume;
  char reserved244[8];
  std::int32_t askQuote;  // the quotes stand in for prices while open is 0
  std::int32_t bidQuote;
  char reserved260[72];
};

struct MarketIndexRecord {
  char reserved0[4];
  std::uint32_t indexKind;  // 1 or 2: which of the two index entries; others are skipped
  char reserved8[4];
  std::int32_t month;
  std::int32_t day;
  std::int32_t hour;
  std::int32_t minute;
  char reserved28[108];
  double open;
  double high;
  double low;
  double current;
  double change;  // against the previous close
};

// The answer of every real-time request, filled by the service client and forwarded whole.
struct QuoteBlock {
  std::int32_t count;  // QuoteRecords in price and issue-list answers, MarketIndexRecords in index answers
  std::int32_t word4;  // zeroed before each request, then as the service client leaves it
  std::int32_t startMonth;  // the local date on which the companion started
  std::int32_t startDay;
  std::int32_t word16;
  QuoteRecord records[kMaxQuoteRecords];
  char exchangeArea[1440];  // exchange-rate answer, not interpreted
  MarketIndexRecord indexRecords[kMaxIndexRecords];
  char reserved3324648[3360];
};

// A request for past data, stored by the companion and handed to the download threads.
struct PastDataRequest {
  std::int32_t kind;  // 7 past prices of one issue, 1 price data, 8 margin balances
  char reserved4[8];
  std::int32_t code;  // one-issue requests; 0 in bulk requests
  std::int32_t exchangeFlags;
  char folder[128];  // where the service client writes its files
  char account[32];
  char accountPassword[32];
  char hostSet[32];
  char reserved244[36];
};

// An order to fetch named files over HTTP.
struct FileDownloadOrder {
  char host[128];  // the companion uses at most its first 79 characters
  char remoteDir[512];  // URL directory without a trailing slash
  char localFolder[128];
  std::int32_t count;  // names, 0 to 10
  char names[kMaxDownloadNames][64];
};

// What the companion hands to the service client for one real-time request; never travels.
struct RealDataRequest {
  std::int32_t kind;  // 0 one issue, 1 a code range, 2 the issue list, 3 index data, 5 exchange data
  std::int32_t option1;
  std::int32_t lowCode;
  std::int32_t highCode;
  std::int32_t option2;
  std::int32_t option3;
  std::int32_t option4;
  char reserved28[8];
  LoginRecord login;
  char reserved165[3];
  std::int32_t folderGiven;  // 1 when folder holds text
  char folder[260];
};

// The layouts are the exchange itself: any drift breaks the other program.
static_assert(sizeof(LoginRecord) == 129);
static_assert(offsetof(LoginRecord, password) == 32);
static_assert(offsetof(LoginRecord, hostSet) == 64);
static_assert(offsetof(LoginRecord, sessionKey) == 96);

static_assert(sizeof(RequestIssueEntry) == 172);
static_assert(offsetof(RequestIssueEntry, exchangeFlags) == 4);
static_assert(offsetof(RequestIssueEntry, requested) == 8);
static_assert(offsetof(RequestIssueEntry, name) == 12);
static_assert(offsetof(RequestIssueEntry, reserved92) == 92);

static_assert(sizeof(RequestIssueTable) == 1719844);
static_assert(offsetof(RequestIssueTable, bulkMode) == 4);
static_assert(offsetof(RequestIssueTable, option2) == 8);
static_assert(offsetof(RequestIssueTable, option1) == 12);
static_assert(offsetof(RequestIssueTable, entries) == 16);

static_assert(sizeof(IssueRequestBlock) == 1720240);
static_assert(offsetof(IssueRequestBlock, folder) == 4);
static_assert(offsetof(IssueRequestBlock, login) == 264);
static_assert(offsetof(IssueRequestBlock, reserved393) == 393);
static_assert(offsetof(IssueRequestBlock, table) == 396);

static_assert(sizeof(QuoteRecord) == 332);
static_assert(offsetof(QuoteRecord, month) == 8);
static_assert(offsetof(QuoteRecord, day) == 12);
static_assert(offsetof(QuoteRecord, hour) == 16);
static_assert(offsetof(QuoteRecord, minute) == 20);
static_assert(offsetof(QuoteRecord, code) == 48);
static_assert(offsetof(QuoteRecord, exchangeFlags) == 52);
static_assert(offsetof(QuoteRecord, name) == 56);
static_assert(offsetof(QuoteRecord, current) == 216);
static_assert(offsetof(QuoteRecord, change) == 220);
static_assert(offsetof(QuoteRecord, open) == 224);
static_assert(offsetof(QuoteRecord, low) == 228);
static_assert(offsetof(QuoteRecord, high) == 232);
static_assert(offsetof(QuoteRecord, volume) == 240);
static_assert(offsetof(QuoteRecord, askQuote) == 252);
static_assert(offsetof(QuoteRecord, bidQuote) == 256);

static_assert(sizeof(MarketIndexRecord) == 176);
static_assert(offsetof(MarketIndexRecord, indexKind) == 4);
static_assert(offsetof(MarketIndexRecord, month) == 12);
static_assert(offsetof(MarketIndexRecord, day) == 16);
static_assert(offsetof(MarketIndexRecord, hour) == 20);
static_assert(offsetof(MarketIndexRecord, minute) == 24);
static_assert(offsetof(MarketIndexRecord, open) == 136);
static_assert(offsetof(MarketIndexRecord, high) == 144);
static_assert(offsetof(MarketIndexRecord, low) == 152);
static_assert(offsetof(MarketIndexRecord, current) == 160);
static_assert(offsetof(MarketIndexRecord, change) == 168);

static_assert(sizeof(QuoteBlock) == 3328008);
static_assert(offsetof(QuoteBlock, word4) == 4);
static_assert(offsetof(QuoteBlock, startMonth) == 8);
static_assert(offsetof(QuoteBlock, startDay) == 12);
static_assert(offsetof(QuoteBlock, word16) == 16);
static_assert(offsetof(QuoteBlock, records) == 20);
static_assert(offsetof(QuoteBlock, exchangeArea) == 3319688);
static_assert(offsetof(QuoteBlock, indexRecords) == 3321128);
static_assert(offsetof(QuoteBlock, reserved3324648) == 3324648);

static_assert(sizeof(PastDataRequest) == 280);
static_assert(offsetof(PastDataRequest, code) == 12);
static_assert(offsetof(PastDataRequest, exchangeFlags) == 16);
static_assert(offsetof(PastDataRequest, folder) == 20);
static_assert(offsetof(PastDataRequest, account) == 148);
static_assert(offsetof(PastDataRequest, accountPassword) == 180);
static_assert(offsetof(PastDataRequest, hostSet) == 212);
static_assert(offsetof(PastDataRequest, reserved244) == 244);

static_assert(sizeof(FileDownloadOrder) == 1412);
static_assert(offsetof(FileDownloadOrder, remoteDir) == 128);
static_assert(offsetof(FileDownloadOrder, localFolder) == 640);
static_assert(offsetof(FileDownloadOrder, count) == 768);
static_assert(offsetof(FileDownloadOrder, names) == 772);

static_assert(sizeof(RealDataRequest) == 432);
static_assert(offsetof(RealDataRequest, option1) == 4);
static_assert(offsetof(RealDataRequest, lowCode) == 8);
static_assert(offsetof(RealDataRequest, highCode) == 12);
static_assert(offsetof(RealDataRequest, option2) == 16);
static_assert(offsetof(RealDataRequest, option3) == 20);
static_assert(offsetof(RealDataRequest, option4) == 24);
static_assert(offsetof(RealDataRequest, login) == 36);
static_assert(offsetof(RealDataRequest, folderGiven) == 168);
static_assert(offsetof(RealDataRequest, folder) == 172);
