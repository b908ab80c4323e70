// The ten pages of the system settings sheet "各種設定". Each page holds its values in m_values,
// which the sheet's caller fills before the sheet runs and reads after OK; the controls exchange
// with them, so nothing outside the page changes while the sheet is open.
#pragma once

#include "app/engine/sheet/sys_env_values.h"
#include "app/sys_env_page_parts.h"
#include "platform/afx/property_page.h"

// ﾌｫﾙﾀﾞ (7050): the three folders, each with its browse button.
class CSysEnvDir : public CPropertyPage {
 public:
  CSysEnvDir();
  FolderPageValues m_values;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void Browse(int editId, const char* title);
  // The folder chooser's result: the longest path of the shell and its separator.
  char m_szFolder[MAX_PATH + 1] = {};
};

// ﾙﾒｸｽﾁｹｯﾄ情報 (7190): the data-service account, locked while the companion is logged in.
class CSysEnvRcve : public CPropertyPage {
 public:
  CSysEnvRcve();
  AccountPageValues m_values;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// 自動機能 (7200): the automatic import, its time and the work after it.
class CSysEnvAuto : public CPropertyPage {
 public:
  CSysEnvAuto();
  AutoPageValues m_values;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // The mode and time controls follow 7201, the format boxes follow 7280.
  void ApplyEnabling();
};

// A page of colour swatches; with a drop-down of seconds 1-60 whose choice goes into the page's
// member at once (Seconds), never into the settings.
class CSysEnvSwatchPage : public CPropertyPage {
 protected:
  CSysEnvSwatchPage(UINT templateId, std::span<const int> swatchIds, int secondsList = 0);
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The member of the seconds list; only pages with one override it.
  virtual int* Seconds() { return nullptr; }

  SwatchSet swatches_;

 private:
  int secondsList_;
};

// 操作 (7080): what Enter and a double click open, and the list colours.
class CSysEnvInfo : public CSysEnvSwatchPage {
 public:
  CSysEnvInfo();
  OperationPageValues m_values;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
};

// 管理市場 (7020): the managed markets, 東証１部 always among them.
class CSysEnvBrand : public CPropertyPage {
 public:
  CSysEnvBrand();
  MarketsPageValues m_values;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
};

// 株価ﾎﾞｰﾄﾞ (7120): the stock board's colours, size, lamp time and graph mode.
class CSysEnvDEduvi : public CSysEnvSwatchPage {
 public:
  CSysEnvDEduvi();
  BoardPageValues m_values;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  int* Seconds() override { return &m_values.flashTime; }
};

// 総合市況 (7160): the market overview's colours, refresh interval and view.
class CSysEnvMarket : public CSysEnvSwatchPage {
 public:
  CSysEnvMarket();
  OverviewPageValues m_values;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  int* Seconds() override { return &m_values.updateTime; }
};

// ｱﾗｰﾑ・ｿｰﾄ (7250): price alarms with their sounds, and the board's automatic sort.
class CSysEnvWatch : public CPropertyPage {
 public:
  CSysEnvWatch();
  WatchPageValues m_values;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // "確認": plays the edit's sound file (a beep when it cannot be played).
  void PlaySoundOf(int editId);
  char m_szSound[256] = {};
};

// 印刷 (7280): the paper margins in millimetres, 0 to 50.
class CSysEnvPrn : public CPropertyPage {
 public:
  CSysEnvPrn();
  PrintPageValues m_values;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

// ﾎｰﾑﾄﾚｰﾄﾞ (7290): the info panel's home-trade button, its address and its bitmap.
class CSysEnvHTrade : public CPropertyPage {
 public:
  CSysEnvHTrade();
  HomeTradePageValues m_values;

 protected:
  BOOL OnSetActive() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // The address, the bitmap path, the browse button and their labels follow 7291.
  void ApplyEnabling();
};
