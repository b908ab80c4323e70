// The program's registry profile over a registry file in a scratch folder, for one test.
#pragma once

#include "platform/win/profile.h"
#include "platform/win/registry_store.h"
#include "tests/support/scratch_folder.h"

class ScratchProfile {
 public:
  ScratchProfile() {
    SetRegistryFolder(folder.path());
    profile.SetRegistryKey("PELTRAX", "「Tesvane」Brenlowバージョン");
  }
  ~ScratchProfile() { SetRegistryFolder(""); }
  ScratchProfile(const ScratchProfile&) = delete;
  ScratchProfile& operator=(const ScratchProfile&) = delete;

  ScratchFolder folder;
  ApplicationProfile profile;
};
