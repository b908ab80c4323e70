#include "app/engine/program_profile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/engine/settings_save_report.h"
#include "issuedata/engine/issue_table.h"
#include "libs/authstore/authstore.h"
#include "platform/win/error.h"
#include "platform/win/registry_store.h"
#include "platform/win/text.h"
#include "settings/profile_settings.h"
#include "settings/sys_env.h"
#include "settings/sys_env_profile.h"

namespace {

constexpr DWORD kProgramVersion = 10005;
constexpr DWORD kManagedMarketBits = 0x13F;
// The past-data account id while the store holds none.
constexpr const char kDefaultPastDataId[] = "mnvnelvez";

using namespace SysEnv;

void RunLoad(const ProfileSectionHooks& hooks, const ApplicationProfile& p) {
  if (hooks.load) hooks.load(p);
}
void RunSave(const ProfileSectionHooks& hooks, ApplicationProfile& p) {
  if (hooks.save) hooks.save(p);
}

// A folder replaces the field only when the stored text is not empty. A text that does not fit
// the field with its terminator and the longest folder name joined to it (reserve) is refused:
// cut, it would name another folder.
void ReadFolder(const ApplicationProfile& p, LPCSTR entry, char (&field)[256], std::size_t reserve = 0) {
  const std::string text = p.GetProfileString("Common", entry, "");
  if (!text.empty() && text.size() + reserve < sizeof field) CopyToZeroField(field, text);
}

// The longest name the load joins to the price folder: "Dealing/".
constexpr std::size_t kPriceFolderReserve = 8;

// A print margin in millimetres, held between 0 and 100 (a negative number is stored as a large
// one).
DWORD ReadMargin(const ApplicationProfile& p, LPCSTR entry, DWORD def) {
  const int value = static_cast<int>(p.GetProfileInt("Common", entry, static_cast<int>(def)));
  return static_cast<DWORD>(std::clamp(value, 0, 100));
}

void JoinFolder(char (&field)[256], const char* root, const char* name) {
  CopyToZeroField(field, std::string(root) + name + "/");
}

DWORD ReadMarketFlags(const ApplicationProfile& p) {
  const DWORD value = p.GetProfileInt("Common", "MarketFlg", 319);
  // Market 0 is always managed; only the known market bits and the margin bit may be set.
  return (value & 1) == 0 || (value & ~kManagedMarketBits) != 0 ? 319 : value;
}

_tag_AuthInfo AccountRecord(const char* idName = "code1", const char* passwordName = "code2") {
  _tag_AuthInfo record{};
  CopyToZeroField(record.keyPath, kServiceAccountKey);
  CopyToZeroField(record.firstName, idName);
  CopyToZeroField(record.secondName, passwordName);
  return record;
}

void LoadServiceAccount() {
  _tag_AuthInfo record = AccountRecord();
  GetAuthMemberInfo(&record, sizeof record);
  g_strServiceId = record.firstValue;
  g_strServicePassword = record.secondValue;
  // The link's log-in error is reset by the frame when reception is enabled.
  g_bReceptionEnabled = !g_strServiceId.empty() && !g_strServicePassword.empty();
  _tag_AuthInfo past = AccountRecord("code4", "code5");
  GetAuthMemberInfo(&past, sizeof past);
  g_strPastDataId = past.firstValue[0] != '\0' ? past.firstValue : kDefaultPastDataId;
  g_strPastDataPassword = past.secondValue;
}

void SaveServiceAccount(SettingsSaveReport& report) {
  _tag_AuthInfo record = AccountRecord();
  CopyToZeroField(record.firstValue, g_strServiceId);
  CopyToZeroField(record.secondValue, g_strServicePassword);
  if (PutAuthMemberInfo(&record, sizeof record) == 0) report.Add(AuthStoreFilePath(), GetLastError());
}

void LoadCommon(const ApplicationProfile& p, DWORD* viewFlags) {
  CIssueTable& t = theIssueTable;
  ReadFolder(p, "ModulePath", t.ProgramFolder);
  ReadFolder(p, "KDatPath", t.PriceFolder, kPriceFolderReserve);
  ReadFolder(p, "SDatPath", t.MarginFolder);
  ReadFolder(p, "ConvDatPath", t.ConvertFolder);
  CopyToZeroField(g_szPriceFolderNew, t.PriceFolder);
  CopyToZeroField(g_szMarginFolderNew, t.MarginFolder);
  JoinFolder(g_szAnalysisFolder, t.PriceFolder, "Sysdt");
  JoinFolder(g_szJournalFolder, t.PriceFolder, "Dealing");
  JoinFolder(t.IntradayFolder, t.PriceFolder, "Sysdt");
  JoinFolder(t.SystemFolder, t.PriceFolder, "Sysdt");
  CopyToZeroField(g_szConvFolderNew, t.ConvertFolder);

  t.CurrentGroupName = p.GetProfileString("Common", "ActiveGroup", "全銘柄");
  const std::string query = std::string(t.SystemFolder) + "基本クエリー.sqi";
  Common::ActiveQueryName = p.GetProfileString("Common", "ActiveQueryName", query.c_str());

  t.MarketFlagSetting = t.ManagedMarkets = ReadMarketFlags(p);
  Common::ActiveDat = ReadProfileShort(p, "Common", "ActiveDat", 0, 0, 2);
  Common::SelectInfoEnter = ReadProfileShort(p, "Common", "SelectInfoEnter", 1, 0, 5);
  Common::SelectInfoClick = ReadProfileShort(p, "Common", "SelectInfoClick", 1, 0, 5);
  Common::BrandMarkColor = ReadProfileColor(p, "Common", "BrandMarkColor", 0x00FFFF);
  Common::WndBackColor = ReadProfileColor(p, "Common", "WndBackColor", 0xFFFFFF);
  Common::ListFontColor = ReadProfileColor(p, "Common", "ListFontColor", 0);
  Common::ListBackColor = ReadProfileColor(p, "Common", "ListBackColor", 0xFFFFFF);
  Common::ListLineColor = ReadProfileColor(p, "Common", "ListLineColor", 0);
  LoadProfileRow(p, "Common", kBrandPointColorRow);
  if (viewFlags) *viewFlags = p.GetProfileInt("Common", "ChildWndFlg", 0x433) & ~0x20u;
  Common::PrintMargineTop = ReadMargin(p, "PrintMargineTop", 20);
  Common::PrintMargineLeft = ReadMargin(p, "PrintMargineLeft", 20);
  Common::PrintMargineBottom = ReadMargin(p, "PrintMargineBottom", 15);
  Common::PrintMargineRight = ReadMargin(p, "PrintMargineRight", 15);
  Common::PortalURL = p.GetProfileString("Common", "PortalURL", "");
  g_nProgramVersion = kProgramVersion;
}

void LoadReceive(const ApplicationProfile& p) {
  LoadProfileTable(p, kReceiveTable);
  g_szHostSet = p.GetProfileInt("Receive", "Hosts", 0) == 0 ? "origin" : "test";
  LoadServiceAccount();
}

void LoadViews(const ApplicationProfile& p) {
  RunLoad(g_boardLayoutProfile, p);
  LoadProfileTable(p, kMarketConditionsTable);
  LoadProfileTable(p, kTelopNewsTable);
  // A telop font beyond the band's height takes the largest the band shows.
  if (std::abs(TelopNews::Font.height) > 30) {
    TelopNews::Font.height = 30;
    TelopNews::Font.width = 15;
  }
  LoadProfileTable(p, kRealSortTable);
  LoadProfileTable(p, kAlarmTable);
}

void SaveCommon(ApplicationProfile& p, DWORD viewFlags) {
  const CIssueTable& t = theIssueTable;
  p.WriteProfileString("Common", "ModulePath", t.ProgramFolder);
  p.WriteProfileString("Common", "KDatPath", g_szPriceFolderNew);
  p.WriteProfileString("Common", "SDatPath", g_szMarginFolderNew);
  p.WriteProfileString("Common", "ConvDatPath", g_szConvFolderNew);
  p.WriteProfileString("Common", "ActiveGroup", t.CurrentGroupName.c_str());
  p.WriteProfileString("Common", "ActiveQueryName", Common::ActiveQueryName.c_str());
  WriteProfileDword(p, "Common", "MarketFlg", t.MarketFlagSetting);
  WriteProfileShort(p, "Common", "ActiveDat", Common::ActiveDat);
  WriteProfileShort(p, "Common", "SelectInfoEnter", Common::SelectInfoEnter);
  WriteProfileShort(p, "Common", "SelectInfoClick", Common::SelectInfoClick);
  WriteProfileDword(p, "Common", "BrandPointColor", Common::BrandPointColor);
  WriteProfileDword(p, "Common", "BrandMarkColor", Common::BrandMarkColor);
  WriteProfileDword(p, "Common", "WndBackColor", Common::WndBackColor);
  WriteProfileDword(p, "Common", "ListFontColor", Common::ListFontColor);
  WriteProfileDword(p, "Common", "ListBackColor", Common::ListBackColor);
  WriteProfileDword(p, "Common", "ListLineColor", Common::ListLineColor);
  WriteProfileDword(p, "Common", "ChildWndFlg", viewFlags);
  WriteProfileDword(p, "Common", "PrintMargineTop", Common::PrintMargineTop);
  WriteProfileDword(p, "Common", "PrintMargineLeft", Common::PrintMargineLeft);
  WriteProfileDword(p, "Common", "PrintMargineBottom", Common::PrintMargineBottom);
  WriteProfileDword(p, "Common", "PrintMargineRight", Common::PrintMargineRight);
  WriteProfileDword(p, "Common", "CurrentVersion", kProgramVersion);
  WriteProfileDword(p, "Common", "AutoUpdate", 0);
  p.WriteProfileString("Common", "PortalURL", Common::PortalURL.c_str());
}

void SaveReceive(ApplicationProfile& p, SettingsSaveReport& report) {
  SaveProfileTable(p, kReceiveTable);
  SaveServiceAccount(report);
}

void SaveViews(ApplicationProfile& p) {
  RunSave(g_boardLayoutProfile, p);
  SaveProfileTable(p, kMarketConditionsTable);
  SaveProfileTable(p, kTelopNewsTable);
  SaveProfileTable(p, kRealSortTable);
  SaveProfileTable(p, kAlarmTable);
}

}  // namespace

void LoadProfile(const ApplicationProfile& profile, DWORD* viewFlags) {
  LoadCommon(profile, viewFlags);
  LoadReceive(profile);
  LoadViews(profile);
  LoadCalcPeriods(profile);
  RunLoad(g_chartListProfile, profile);
  RunLoad(g_intradayProfile, profile);
  LoadProfileTable(profile, kHomeTradeTable);
  RunLoad(g_analysisListProfile, profile);
}

void SaveProfile(ApplicationProfile& profile, DWORD viewFlags) {
  SettingsSaveReport report;
  {
    RegistryBatch batch;
    SaveCommon(profile, viewFlags);
    SaveReceive(profile, report);
    SaveViews(profile);
    SaveCalcPeriods(profile);
    RunSave(g_chartListProfile, profile);
    RunSave(g_intradayProfile, profile);
    SaveProfileTable(profile, kHomeTradeTable);
    RunSave(g_analysisListProfile, profile);
    if (const LONG error = batch.Commit(); error != ERROR_SUCCESS) {
      report.Add(RegistryFilePath(), static_cast<DWORD>(error));
    }
  }
  // Shown after the batch, which holds the registry for every other writer.
  report.Show();
}
