/*
 * Supplies the default conversion folder and writes the first set of profile values: the data
 * folders, the first-run values of the receive table and the two alarm sounds. Folder names are
 * joined as plain text, so they must end in a separator: "C:/K/" gives "C:/K/Cnvdt/".
 */
#include "settings/initial_settings.h"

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
  // Constructed before the first write and committed after the last; Commit's result is what the
  // caller gets.
  RegistryBatch batch;
  profile.WriteProfileString("Common", "KDatPath", priceFolder.c_str());
  profile.WriteProfileString("Common", "SDatPath", marginFolder.c_str());
  profile.WriteProfileString("Common", "ConvDatPath", convertFolder.c_str());
  profile.WriteProfileInt("Common", "MarketFlg", 319);
  profile.WriteProfileInt("Common", "InitializeFlag", 0);
  WriteFirstRunValues(profile, kReceiveTable);
  profile.WriteProfileString("Alarm", "AlarmWaveDown", down.c_str());
  profile.WriteProfileString("Alarm", "AlarmWaveUp", up.c_str());
  return batch.Commit();
}
