#include "app/engine/initial_settings.h"

std::string InitialConvertFolder(const ApplicationProfile& profile, const std::string& priceFolder) {
  return profile.GetProfileString("Common", "ConvDatPath", (priceFolder + "Cnvdt/").c_str());
}

BOOL WriteInitialSettings(ApplicationProfile& profile, const std::string& priceFolder,
                          const std::string& marginFolder, const std::string& convertFolder,
                          const std::string& programFolder) {
  const std::string down = programFolder + "AlarmDown.wav";
  const std::string up = programFolder + "AlarmUp.wav";
  // Every value is written even after one failed, as far as the registry lets.
  BOOL ok = TRUE;
  ok &= profile.WriteProfileString("Common", "KDatPath", priceFolder.c_str());
  ok &= profile.WriteProfileString("Common", "SDatPath", marginFolder.c_str());
  ok &= profile.WriteProfileString("Common", "ConvDatPath", convertFolder.c_str());
  ok &= profile.WriteProfileInt("Common", "MarketFlg", 319);
  ok &= profile.WriteProfileInt("Common", "InitializeFlag", 0);
  ok &= profile.WriteProfileInt("Receive", "ReceiveChannel", 1);
  ok &= profile.WriteProfileString("Alarm", "AlarmWaveDown", down.c_str());
  ok &= profile.WriteProfileString("Alarm", "AlarmWaveUp", up.c_str());
  ok &= profile.WriteProfileInt("Receive", "AutoSinyoDay", -1);
  return ok;
}
