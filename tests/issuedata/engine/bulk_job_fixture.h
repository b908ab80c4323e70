// A fixture for the bulk-file jobs: a few issues in the global issue table, price, margin and
// system folders in a scratch folder, and helpers to lay down and read back price files.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "issuedata/engine/issue_table.h"
#include "libs/pricebase/issue_file_path.h"
#include "libs/pricebase/pricebase.h"
#include "tests/support/scratch_folder.h"

// Issues the jobs' tests convert, write and total.
constexpr BrandId kKyokuyo{1301, 0, 0};
constexpr BrandId kSeifun{2001, 1, 0};
constexpr BrandId kTakeda{4502, 2, 0};
constexpr BrandId kHitachi{6501, 0, 0};

struct FixtureIssue {
  WORD code;
  BYTE market;
  const char* name;
};

inline PriceRecord Day(LONG date, LONG close, float volume = 1000.0f, float factor = 1.0f) {
  return PriceRecord{date, close, close + 10, close - 10, close, volume, factor};
}

class BulkJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"prices/DAYDT", "margins/DAYDT", "system"}) {
      std::filesystem::create_directories(scratch_ + folder);
    }
    std::snprintf(theIssueTable.PriceFolder, 256, "%s/prices/", scratch_.path().c_str());
    std::snprintf(theIssueTable.MarginFolder, 256, "%s/margins/", scratch_.path().c_str());
    std::snprintf(theIssueTable.SystemFolder, 256, "%s/system/", scratch_.path().c_str());
  }

  void TearDown() override {
    for (int i = 0; i < kMaxIssues; ++i) FreeIssueSlot(static_cast<SHORT>(i));
    theIssueTable.IssueCount = 0;
    theIssueTable.CodedIssueCount = 0;
    theIssueTable.UncodedIssueCount = 0;
    theIssueTable.QuoteDay = 0;
  }

  // Puts the issues into the table in order, those with a code first, as dictionary issues.
  void AddIssues(std::initializer_list<FixtureIssue> issues) {
    for (const FixtureIssue& issue : issues) {
      const int index = theIssueTable.AddIssueSlot();
      ASSERT_NE(index, 65535);
      IssueEntry& entry = *IssueEntryTable[index];
      entry.code = issue.code;
      entry.flags = static_cast<BYTE>(issue.market | ISSUE_IN_DICTIONARY);
      std::snprintf(entry.name, sizeof entry.name, "%s", issue.name);
      if (issue.code == ISSUE_NO_CODE) {
        ++theIssueTable.UncodedIssueCount;
      } else {
        ++theIssueTable.CodedIssueCount;
      }
    }
  }

  const char* Prices() const { return theIssueTable.PriceFolder; }

  std::string PriceFileBytes(BrandId id) const {
    return Read(IssueFilePath(Prices(), IssueFileKind::Prices, id));
  }

  // Lays down a price file whose daily ring holds the bars linearly from slot 1.
  void WriteDailyBars(BrandId id, const std::vector<PriceRecord>& bars) {
    ASSERT_EQ(PBS_CreateEnptyFile(Prices(), id), PBS_OK);
    PriceBlock block{};
    for (const PriceRecord& bar : bars) block.records[block.count++] = bar;
    ASSERT_EQ(PBS_WriteBrandDataSel(Prices(), id, &block, kDailyRingFirst), PBS_OK);
    PriceFileControl control{};
    control.dayFirst = bars.empty() ? 0 : 1;
    control.dayLast = static_cast<LONG>(bars.size());
    ASSERT_EQ(PBS_WriteBrandPoint(Prices(), id, &control), PBS_OK);
  }

  // The bars of one ring in date order (empty when there are none).
  std::vector<PriceRecord> Ring(BrandId id, int firstSlot) const {
    PriceBlock block{};
    if (PBS_ReadBrandDataSel(Prices(), id, &block, firstSlot) != PBS_OK) return {};
    return std::vector<PriceRecord>(block.records, block.records + block.count);
  }

  PriceFileControl Control(BrandId id) const {
    PriceFileControl control{};
    EXPECT_EQ(PBS_ReadBrandPoint(Prices(), id, &control), PBS_OK);
    return control;
  }

  // A whole price file as the layout gives it: every slot zero except the bars given and the
  // control record, each stored little-endian.
  static std::string PriceImage(const std::vector<std::pair<int, PriceRecord>>& bars,
                                const PriceFileControl& control) {
    std::string image(kPriceFileSize, '\0');
    const auto put = [&image](int slot, const LONG* words) {
      for (int w = 0; w < 7; ++w) {
        std::uint32_t value = 0;
        std::memcpy(&value, &words[w], 4);
        for (int b = 0; b < 4; ++b) {
          image[static_cast<std::size_t>(slot - 1) * kPriceSlotSize + w * 4 + b] =
              static_cast<char>((value >> (8 * b)) & 0xFF);
        }
      }
    };
    for (const auto& [slot, bar] : bars) {
      LONG words[7];
      std::memcpy(words, &bar, sizeof words);
      put(slot, words);
    }
    LONG words[7];
    std::memcpy(words, &control, sizeof words);
    put(kControlSlot, words);
    return image;
  }

  static std::string Read(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return {};
    std::string bytes;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
    std::fclose(file);
    return bytes;
  }

  static void Write(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }

  ScratchFolder scratch_;
};
