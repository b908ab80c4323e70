/*
 * Checks the profile calls that keep an application's settings as sections and entries in the
 * registry. The fixture gives each test a profile with its own registry folder, so values written
 * by one test are not seen by another. The tests go through defaults for missing values, round
 * trips of numbers, texts and bytes, removal through null arguments, and a profile that has no
 * registry key.
 */
#include "platform/win/profile.h"

#include <gtest/gtest.h>

#include "platform/win/registry.h"
#include "tests/support/cp932_printer.h"
#include "tests/support/scratch_profile.h"

namespace {

class Profile : public testing::Test {
 protected:
  // Must stay the first member: the two references below bind to parts of it and are initialised
  // in the order of declaration.
  ScratchProfile scratch;
  ApplicationProfile& profile = scratch.profile;
  const ScratchFolder& dir = scratch.folder;
};

TEST_F(Profile, MissingValuesGiveTheDefaults) {
  EXPECT_EQ(profile.GetProfileInt("Common", "InitializeFlag", 1), 1u);
  // The result is unsigned, so a default of -1 comes back as the largest UINT; a caller gets -1
  // again by casting to int.
  EXPECT_EQ(profile.GetProfileInt("Common", "AutoSinyoDay", -1), static_cast<UINT>(-1));
  EXPECT_EQ(Cp932Text(profile.GetProfileString("Alarm", "AlarmWaveUp", "AlarmUp.wav")), Cp932Text("AlarmUp.wav"));
  EXPECT_EQ(profile.GetProfileString("Alarm", "None"), "");
  // The vector starts with one byte to show that a failed read empties it instead of leaving the
  // old content.
  std::vector<BYTE> data{1};
  EXPECT_FALSE(profile.GetProfileBinary("Common", "Bin", data));
  EXPECT_TRUE(data.empty());
  EXPECT_FALSE(dir.Has("registry.txt"));  // reading writes nothing
}

TEST_F(Profile, ValuesRoundTripUnderTheApplicationKey) {
  EXPECT_TRUE(profile.WriteProfileInt("Common", "MarketFlg", 319));
  EXPECT_TRUE(profile.WriteProfileInt("Common", "AutoSinyoDay", -1));
  EXPECT_TRUE(profile.WriteProfileString("Common", "KDatPath", "/data/株価/"));
  EXPECT_TRUE(profile.WriteProfileInt("CalcPeriod\\DAY", "CalcPeriodKabuka1_D", 5));
  // The zero in the middle shows that the length comes from the size argument and not from a
  // terminator.
  const BYTE bytes[] = {9, 0, 8};
  EXPECT_TRUE(profile.WriteProfileBinary("Common", "Bin", bytes, sizeof bytes));

  // Sections and entries in another case are the same values.
  EXPECT_EQ(profile.GetProfileInt("COMMON", "marketflg", 0), 319u);
  EXPECT_EQ(static_cast<int>(profile.GetProfileInt("Common", "AutoSinyoDay", 0)), -1);
  EXPECT_EQ(Cp932Text(profile.GetProfileString("common", "KDATPATH")), Cp932Text("/data/株価/"));
  std::vector<BYTE> data;
  EXPECT_TRUE(profile.GetProfileBinary("Common", "Bin", data));
  EXPECT_EQ(data, std::vector<BYTE>(bytes, bytes + 3));

  // A nested section is a nested key, seen by the plain registry calls too.
  HKEY key = 0;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\PELTRAX\\「Tesvane」Brenlowバージョン\\CalcPeriod", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  RegCloseKey(key);
  // Written as DAY and read as Day: nested section names ignore case like plain ones.
  EXPECT_EQ(profile.GetProfileInt("CalcPeriod\\Day", "CalcPeriodKabuka1_D", 0), 5u);

  // A value of another type reads as missing.
  EXPECT_EQ(profile.GetProfileInt("Common", "KDatPath", 42), 42u);
  EXPECT_EQ(profile.GetProfileString("Common", "MarketFlg", "d"), "d");
}

TEST_F(Profile, NullTextRemovesTheEntryAndNullEntryTheSection) {
  profile.WriteProfileString("Dealing\\Font", "Face", "ＭＳ 明朝");
  profile.WriteProfileInt("Dealing\\Font\\Print", "Size", 9);
  profile.WriteProfileInt("Dealing", "Keep", 1);
  EXPECT_TRUE(profile.WriteProfileString("Dealing\\Font", "Face", nullptr));
  EXPECT_EQ(profile.GetProfileString("Dealing\\Font", "Face", "none"), "none");
  // Removing the section takes the nested Print section with it, while the parent Dealing keeps
  // its own entry.
  EXPECT_TRUE(profile.WriteProfileString("Dealing\\Font", nullptr, nullptr));
  EXPECT_EQ(profile.GetProfileInt("Dealing\\Font\\Print", "Size", 0), 0u);
  EXPECT_EQ(profile.GetProfileInt("Dealing", "Keep", 0), 1u);
}

TEST_F(Profile, WithoutRegistryKeyNothingIsStored) {
  // This profile is not tied to an application key: writes fail, reads give the caller's default,
  // and no file appears.
  ApplicationProfile bare;
  EXPECT_FALSE(bare.WriteProfileInt("Common", "X", 1));
  EXPECT_EQ(bare.GetProfileInt("Common", "X", 3), 3u);
  EXPECT_EQ(bare.RegistryKeyPath(), "");
  EXPECT_FALSE(dir.Has("registry.txt"));
}

}  // namespace
