#include "app/engine/program_profile.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/engine/common_profile.h"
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

// The past-data account id while the store holds none.
constexpr const char kDefaultPastDataId[] = "mnvnelvez";

using namespace SysEnv;

void RunLoad(const ProfileSectionHooks& hooks, const ApplicationProfile& p) {
  if (hooks.load) hooks.load(p);
}
void RunSave(const ProfileSectionHooks& hooks, ApplicationProfile& p) {
  if (hooks.save) hooks.save(p);
}

void JoinFolder(char (&field)[256], const char* root, const char* name) {
  CopyToZeroField(field, std::string(root) + name + "/");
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
  LoadProfileTable(p, kCommonFolderTable);
  CopyToZeroField(g_szPriceFolderNew, t.PriceFolder);
  CopyToZeroField(g_szMarginFolderNew, t.MarginFolder);
  JoinFolder(g_szAnalysisFolder, t.PriceFolder, "Sysdt");
  JoinFolder(g_szJournalFolder, t.PriceFolder, "Dealing");
  JoinFolder(t.IntradayFolder, t.PriceFolder, "Sysdt");
  JoinFolder(t.SystemFolder, t.PriceFolder, "Sysdt");
  CopyToZeroField(g_szConvFolderNew, t.ConvertFolder);
  LoadProfileTable(p, kCommonTable);
  t.ManagedMarkets = t.MarketFlagSetting;
  if (viewFlags) *viewFlags = g_storedViewFlags & ~0x20u;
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
  g_storedViewFlags = viewFlags;
  SaveProfileTable(p, kCommonFolderTable);
  SaveProfileTable(p, kCommonTable);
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

void SaveProfile(ApplicationProfile& profile, DWORD viewFlags, const std::vector<SettingsFailure>& earlier) {
  SettingsSaveReport report;
  for (const auto& [path, error] : earlier) report.Add(path, error);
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
