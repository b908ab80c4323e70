// CWinApp: the application object. The program defines one (a static object); AfxWinMain starts
// the layer, calls InitInstance, runs the loop while it returned TRUE, and ends with ExitInstance.
#pragma once

#include "platform/afx/cstring.h"
#include "platform/afx/message_map.h"
#include "platform/afx/wnd.h"
#include "platform/win/profile.h"

class CWinApp : public CCmdTarget {
 public:
  explicit CWinApp(const char* appName = nullptr);
  ~CWinApp() override;

  // The program's set-up; FALSE ends the program at once (ExitInstance still runs).
  virtual BOOL InitInstance();
  // The program's clean-up; returns the exit code.
  virtual int ExitInstance();
  // Runs the message loop until WM_QUIT; returns its exit code.
  virtual int Run();

  // The settings profile under HKCU\Software\<company>\<m_pszAppName> (platform/win/profile.h
  // says what each call returns and when it fails).
  void SetRegistryKey(const char* company);
  UINT GetProfileInt(const char* section, const char* entry, int defaultValue) const;
  CString GetProfileString(const char* section, const char* entry, const char* defaultValue = nullptr) const;
  BOOL GetProfileBinary(const char* section, const char* entry, std::vector<BYTE>& data) const;
  BOOL WriteProfileInt(const char* section, const char* entry, int value);
  BOOL WriteProfileString(const char* section, const char* entry, const char* value);
  BOOL WriteProfileBinary(const char* section, const char* entry, const BYTE* data, UINT size);
  ApplicationProfile& Profile() { return profile_; }

  HCURSOR LoadStandardCursor(UINT idc) const;

  CWnd* m_pMainWnd = nullptr;
  CString m_pszAppName;
  // The command line after the program name, its arguments joined by blanks (CP932).
  CString m_lpCmdLine;

 private:
  ApplicationProfile profile_;
};

// The application object, nullptr before it is built.
CWinApp* AfxGetApp();
// The program's entry: call from main().
int AfxWinMain(int argc, char** argv);
