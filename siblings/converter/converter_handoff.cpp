/*
 * Copies the hand-off record from the current user's registry into a structure, starting from a
 * cleared one so that no field keeps an earlier value.
 */
#include "converter_handoff.h"

#include "platform/win/registry_values.h"

bool ReadConverterHandoff(ConverterHandoff* handoff) {
  HKEY key = 0;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, "SoftWare\\KORVAN\\Rowmill\\Start", 0, KEY_READ, &key) != ERROR_SUCCESS) {
    // The caller's record is left untouched, and there is no key to close.
    return false;
  }
  // A missing value reads as empty or 0.
  *handoff = ConverterHandoff{};
  ReadWholeRegistryText(key, "DayDtPath", &handoff->dayDtPath);
  ReadWholeRegistryText(key, "CnvDtPath", &handoff->cnvDtPath);
  ReadWholeRegistryText(key, "DicPath", &handoff->dicPath);
  ReadRegistryNumber(key, "WndHandle", &handoff->wndHandle);
  ReadRegistryNumber(key, "ConvertFlag", &handoff->convertFlag);
  RegCloseKey(key);
  return true;
}
