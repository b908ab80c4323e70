#include "converter_handoff.h"

#include <cstring>
#include <vector>

#include "platform/win/registry.h"

namespace {

std::string ReadText(HKEY key, const char* name) {
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueEx(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ || size == 0) {
    return "";
  }
  std::vector<BYTE> bytes(size);
  if (RegQueryValueEx(key, name, nullptr, &type, bytes.data(), &size) != ERROR_SUCCESS) return "";
  return std::string(reinterpret_cast<const char*>(bytes.data()), strnlen(reinterpret_cast<const char*>(bytes.data()), size));
}

DWORD ReadNumber(HKEY key, const char* name) {
  DWORD type = 0;
  DWORD value = 0;
  DWORD size = sizeof value;
  if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
      type != REG_DWORD) {
    return 0;
  }
  return value;
}

}  // namespace

bool ReadConverterHandoff(ConverterHandoff* handoff) {
  HKEY key = 0;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, "SoftWare\\KORVAN\\Rowmill\\Start", 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return false;
  }
  handoff->dayDtPath = ReadText(key, "DayDtPath");
  handoff->cnvDtPath = ReadText(key, "CnvDtPath");
  handoff->dicPath = ReadText(key, "DicPath");
  handoff->wndHandle = ReadNumber(key, "WndHandle");
  handoff->convertFlag = ReadNumber(key, "ConvertFlag");
  RegCloseKey(key);
  return true;
}
