// The hand-off to the separate converter program: a registry record of the folders to convert and
// the window to tell, then the converter started from the program's folder.
#pragma once

#include <string>

#include "platform/win/messages.h"
#include "platform/win/types.h"

class ChildProcess;

// The converter's program file in the program folder, and its record under HKEY_CURRENT_USER.
constexpr char kConverterProgramName[] = "Rowmill";
constexpr char kConverterHandoffKey[] = "SoftWare\\KORVAN\\Rowmill\\Start";
// What the converter posts to the window of the record when it is done, and what is posted in its
// place when it cannot be started.
constexpr UINT WM_CONVERTER_DONE = WM_USER + 256;

// Writes "DayDtPath" (the price folder + "DayDt/"), "CnvDtPath", "DicPath" (the system folder),
// "WndHandle" and "ConvertFlag": 1 when written; 0 when the key or a value could not be written,
// after "変換アプリケーションを起動できません。レジストリエラーです。" unless quiet.
DWORD WriteConverterHandoff(HWND window, DWORD convertFlag, BOOL quiet);
// Writes the record and starts the converter with the argument "/<option>" in the program folder.
// When either fails, WM_CONVERTER_DONE is posted to the window so whoever waits for the converter
// goes on, and the failure is shown unless automatic reception is on. A caller that watches the
// converter passes the process object to start it in.
void StartConverterProgram(HWND window, DWORD convertFlag, const std::string& option,
                           ChildProcess* converter = nullptr);
