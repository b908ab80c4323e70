// A hand-made data tree for dictionary maintenance: a system folder with the dictionary files
// written record by record from their layout, price and margin folders, and the issue table
// loaded from them, every issue quoted on the latest quote day.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "issuedata/engine/brand_maint.h"
#include "issuedata/engine/issue_table.h"
#include "tests/support/scratch_folder.h"

struct DictEntry {
  WORD code;
  const char* name;
  const char* reading;
  BYTE flags;
};

// One stored record: code (little-endian), name padded to 12 bytes, reading padded to 15, flags.
inline std::string DictRecord(const DictEntry& e) {
  std::string r(30, ' ');
  r[0] = static_cast<char>(e.code & 0xFF);
  r[1] = static_cast<char>(e.code >> 8);
  r.replace(2, std::strlen(e.name), e.name);
  r.replace(14, std::strlen(e.reading), e.reading);
  r[29] = static_cast<char>(e.flags);
  return r;
}

inline std::string DictFile(std::initializer_list<DictEntry> entries) {
  if (entries.size() == 0) return "書き込みテスト";
  std::string bytes;
  for (const DictEntry& e : entries) bytes += DictRecord(e);
  return bytes;
}

class MaintTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"SysDt", "price", "margin"}) std::filesystem::create_directory(root_ + folder);
    std::snprintf(theIssueTable.SystemFolder, sizeof theIssueTable.SystemFolder, "%s/", (root_ + "SysDt").c_str());
    std::snprintf(theIssueTable.PriceFolder, sizeof theIssueTable.PriceFolder, "%s/", (root_ + "price").c_str());
    std::snprintf(theIssueTable.MarginFolder, sizeof theIssueTable.MarginFolder, "%s/", (root_ + "margin").c_str());
    theIssueTable.ManagedMarkets = 0x2F;
    theIssueTable.CurrentGroupName = "全銘柄";
  }

  void TearDown() override {
    for (int i = 0; i < kMaxIssues; ++i) FreeIssueSlot(static_cast<SHORT>(i));
    CIssueTable& t = theIssueTable;
    t.IssueCount = t.CodedIssueCount = t.CurrentGroupCount = 0;
    t.UncodedIssueCount = 0;
    t.CurrentGroupPos = 0;
    for (WORD& n : t.MarketIssueCount) n = 0;
    t.SystemFolder[0] = t.PriceFolder[0] = t.MarginFolder[0] = '\0';
  }

  // Writes a market's dictionary file.
  void PutDictionary(int market, std::initializer_list<DictEntry> entries) {
    root_.Put("SysDt/mcode" + std::to_string(market) + ".dat", DictFile(entries));
  }
  std::string Dictionary(int market) const { return root_.Get("SysDt/mcode" + std::to_string(market) + ".dat"); }

  // Loads the table from the dictionary files; every issue counts as quoted on the quote day.
  void LoadTable() {
    ASSERT_EQ(theIssueTable.LoadDictionary(theIssueTable.SystemFolder), 0u);
    theIssueTable.QuoteDay = 16;
    for (int i = 0; i < theIssueTable.IssueCount; ++i) IssueEntryTable[i]->quoteDay = 16;
  }

  // A price or margin file with a content of its own, its bucket made.
  void PutDataFile(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
  }
  static std::string Read(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return "(missing)";
    std::string s;
    char buf[256];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
    std::fclose(f);
    return s;
  }

  // The issue index of a code and market, -1 when none.
  static int IssueOf(WORD code, BYTE market) {
    for (int i = 0; i < theIssueTable.IssueCount; ++i) {
      if (IssueEntryTable[i]->code == code && IssueEntryTable[i]->Market() == market) return i;
    }
    return -1;
  }

  ScratchFolder root_;
};
