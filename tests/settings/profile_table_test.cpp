/*
 * Tests that the settings tables save to and load from a profile correctly. Each ProfileRow points
 * at a variable through an untyped pointer, and the helpers read and write it by the row's type.
 * The tests put values into those variables or straight into the profile, load, and compare the
 * variables with the stored value or the row's default. The variables lie outside the fixture and
 * keep their values between steps, while the scratch profile is new for each test.
 */
#include "settings/profile_table.h"

#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "settings/sys_env.h"
#include "settings/sys_env_profile.h"
#include "tests/support/scratch_profile.h"

namespace {

const ProfileTable* const kTables[] = {&kReceiveTable, &kMarketConditionsTable, &kTelopNewsTable,
                                       &kRealSortTable, &kAlarmTable,   &kHomeTradeTable};

bool IsNumber(const ProfileRow& row) {
  return row.type == ProfileRow::Type::kShort || row.type == ProfileRow::Type::kDword ||
         row.type == ProfileRow::Type::kByte;
}

// Widened to 64 bits so that a signed SHORT and an unsigned DWORD compare with def, lo and hi
// alike.
std::int64_t Number(const ProfileRow& row) {
  switch (row.type) {
    case ProfileRow::Type::kShort: return *static_cast<const SHORT*>(row.value);
    case ProfileRow::Type::kDword: return *static_cast<const DWORD*>(row.value);
    default: return *static_cast<const BYTE*>(row.value);
  }
}

void SetNumber(const ProfileRow& row, std::int64_t v) {
  switch (row.type) {
    case ProfileRow::Type::kShort: *static_cast<SHORT*>(row.value) = static_cast<SHORT>(v); break;
    case ProfileRow::Type::kDword: *static_cast<DWORD*>(row.value) = static_cast<DWORD>(v); break;
    default: *static_cast<BYTE*>(row.value) = static_cast<BYTE>(v); break;
  }
}

// A value the row keeps that is not its default.
std::int64_t KeptValue(const ProfileRow& row) {
  if (row.type == ProfileRow::Type::kByte) return 0xAB;
  // Tries hi, then lo, then def + 1: with lo 0, hi 9 and def 9 it gives 0. The default itself
  // comes back when no candidate passes.
  for (const std::int64_t v : {row.hi, row.lo, row.def + 1}) {
    if (v != row.def && v >= row.lo && v <= row.hi && (row.accepts == nullptr || row.accepts(v))) return v;
  }
  return row.def;
}

std::string Text(const ProfileRow& row) {
  return row.type == ProfileRow::Type::kText ? static_cast<const char*>(row.value) : *static_cast<const std::string*>(row.value);
}

// For kText and kString rows only; a kText buffer needs room for the text and its terminator.
void SetText(const ProfileRow& row, const char* text) {
  if (row.type == ProfileRow::Type::kText) {
    std::strcpy(static_cast<char*>(row.value), text);
  } else {
    *static_cast<std::string*>(row.value) = text;
  }
}

class ProfileTableTest : public ::testing::Test {
 protected:
  ScratchProfile scratch_;
  ApplicationProfile& profile_ = scratch_.profile;
};

// Every setting of every section comes back as it was saved: a wrong width, sign or name would
// bring another value or the default.
TEST_F(ProfileTableTest, EveryRowOfEverySectionComesBackAsSaved) {
  for (const ProfileTable* table : kTables) {
    for (const ProfileRow& row : table->rows) {
      if (IsNumber(row)) SetNumber(row, KeptValue(row));
      if (row.type == ProfileRow::Type::kText || row.type == ProfileRow::Type::kString) SetText(row, "D:/株価/");
      if (row.type == ProfileRow::Type::kFont) {
        auto& font = *static_cast<ProfileFont*>(row.value);
        // Starts from the default font so that the face name can be compared with it below.
        font = *row.font;
        font.height = -20;
        font.weight = 700;
      }
    }
    SaveProfileTable(profile_, *table);
    for (const ProfileRow& row : table->rows) {
      // Overwrites the saved numbers so that the load has to bring them back; 7, or 8 where 7 is
      // the default, also shows an unread row being reset.
      if (IsNumber(row)) SetNumber(row, row.def == 7 ? 8 : 7);
      if (row.type == ProfileRow::Type::kText || row.type == ProfileRow::Type::kString) SetText(row, "?");
    }
    LoadProfileTable(profile_, *table);
    for (const ProfileRow& row : table->rows) {
      SCOPED_TRACE(std::string(table->section) + "/" + row.name);
      if (IsNumber(row)) {
        // A row with read false is expected to load its default, whatever was set before the save.
        EXPECT_EQ(Number(row), row.read ? KeptValue(row) : row.def);
      }
      if (row.type == ProfileRow::Type::kText || row.type == ProfileRow::Type::kString) {
        EXPECT_EQ(Text(row), "D:/株価/");
      }
      if (row.type == ProfileRow::Type::kFont) {
        const auto& font = *static_cast<const ProfileFont*>(row.value);
        EXPECT_EQ(font.height, -20);
        EXPECT_EQ(font.weight, 700);
        EXPECT_STREQ(font.faceName, row.font->faceName);
      }
    }
  }
}

// A stored number just outside a row's range takes the default, and so does a missing one.
TEST_F(ProfileTableTest, ANumberOutsideItsRangeTakesItsDefault) {
  for (const ProfileTable* table : kTables) {
    for (const ProfileRow& row : table->rows) {
      if (row.type != ProfileRow::Type::kShort && row.type != ProfileRow::Type::kDword) continue;
      if (!row.read) continue;
      SCOPED_TRACE(std::string(table->section) + "/" + row.name);
      const std::int64_t min = row.type == ProfileRow::Type::kShort ? -32768 : 0;
      const std::int64_t max = row.type == ProfileRow::Type::kShort ? 32767 : 0xFFFFFFFF;
      for (const std::int64_t outside : {row.lo - 1, row.hi + 1}) {
        // Skips a bound at the edge of the type: for a SHORT with hi 32767, 32768 cannot be held.
        if (outside < min || outside > max) continue;
        profile_.WriteProfileInt(table->section, row.name, static_cast<int>(outside));
        LoadProfileRow(profile_, table->section, row);
        EXPECT_EQ(Number(row), row.def) << outside;
      }
    }
  }
  ScratchProfile empty;
  for (const ProfileTable* table : kTables) {
    for (const ProfileRow& row : table->rows) {
      if (!IsNumber(row)) continue;
      // Moves the variable off its default where it can, so that the default has to come from the
      // load.
      SetNumber(row, KeptValue(row));
      LoadProfileRow(empty.profile, table->section, row);
      EXPECT_EQ(Number(row), row.def) << table->section << "/" << row.name;
    }
  }
}

// Numbers inside the range that a section's own check refuses.
TEST_F(ProfileTableTest, ANumberItsSectionRefusesTakesItsDefault) {
  struct Case {
    const char* section;
    const char* name;
    int stored;
    // A reference, so the comparison after the load sees the live setting.
    SHORT& value;
    SHORT expected;
  };
  // AutoTime holds the hour in the high byte and the minute in the low byte, in plain binary:
  // 0x0930 is 9:48, and 0x093C has minute 0x3C, 60. For each setting an accepted value comes
  // first, so the refusal after it has to replace a kept value with the default.
  const Case cases[] = {
      {"Receive", "AutoTime", 0x0930, SysEnv::Receive::AutoTime, 0x0930},
      {"Receive", "AutoTime", 0x1800, SysEnv::Receive::AutoTime, 0x1200},  // hour 24
      {"Receive", "AutoTime", 0x093C, SysEnv::Receive::AutoTime, 0x1200},  // minute 60
      {"Receive", "AutoTime", -1, SysEnv::Receive::AutoTime, 0x1200},
      {"RealSort", "RSortInt", 600, SysEnv::RealSort::RSortInt, 600},
      {"RealSort", "RSortInt", 15, SysEnv::RealSort::RSortInt, 30},  // not a multiple of 10
  };
  for (const Case& c : cases) {
    profile_.WriteProfileInt(c.section, c.name, c.stored);
    LoadProfileTable(profile_, std::string(c.section) == "Receive" ? kReceiveTable : kRealSortTable);
    EXPECT_EQ(c.value, c.expected) << c.name << " " << c.stored;
  }
}

}  // namespace
