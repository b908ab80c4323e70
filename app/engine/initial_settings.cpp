#include "app/engine/initial_settings.h"

#include "app/engine/common_profile.h"
#include "platform/win/registry_store.h"
#include "settings/sys_env_profile.h"

std::string InitialConvertFolder(const ApplicationProfile& profile, const std::string& priceFolder) {
  return profile.GetProfileString("Common", "ConvDatPath", (priceFolder + "Cnvdt/").c_str());
}

LONG WriteInitialSettings(ApplicationProfile& profile, const std::string& priceFolder,
                          const std::string& marginFolder, const std::string& convertFolder,
                          const std::string& programFolder) {
  const std::string down = programFolder + "AlarmDown.wav";
  const std::string up = programFolder + "AlarmUp.wav";
  const std::string folders[] = {priceFolder, marginFolder, convertFolder};
  RegistryBatch batch;
  WriteFirstRunValues(profile, kCommonFolderTable, folders);
  WriteFirstRunValues(profile, kCommonTable);
  WriteFirstRunValues(profile, kReceiveTable);
  profile.WriteProfileString("Alarm", "AlarmWaveDown", down.c_str());
  profile.WriteProfileString("Alarm", "AlarmWaveUp", up.c_str());
  return batch.Commit();
}
