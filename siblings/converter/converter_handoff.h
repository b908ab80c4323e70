// The record the main program leaves for the converter under HKCU "SoftWare\KORVAN\Rowmill\Start".
#pragma once

#include <string>

#include "platform/win/types.h"

struct ConverterHandoff {
  std::string dayDtPath;  // "DayDtPath"
  std::string cnvDtPath;  // "CnvDtPath"
  std::string dicPath;    // "DicPath"
  DWORD wndHandle = 0;    // "WndHandle": the window told when the conversion is done
  DWORD convertFlag = 0;  // "ConvertFlag"
};

// Reads the record; false when its key is missing. A missing or mistyped value stays empty or 0.
bool ReadConverterHandoff(ConverterHandoff* handoff);
