// The intraday store: one minute price per issue and quote batch in "KBREAL.DAT", whose blocks the
// issues find again through the index "KBREAL.HED", which names them all the time the file is in
// use, so that a program killed on the way keeps what it recorded; the open intraday charts
// (at most 10) and the settings they start from ("ZChart", loaded and saved with the profile).
// Results: 0 done, a file code 2-10 (real_tick_file.h), 1 for a file that cannot be used at all,
// 99 for a tick not recorded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "issuedata/engine/updated_issue_list.h"
#include "platform/win/profile.h"
#include "platform/win/types.h"
#include "realtime/engine/real_chart_look.h"
#include "realtime/engine/real_tick.h"
#include "realtime/engine/real_tick_file.h"

class CRealFrm;

constexpr int kRealChartSlots = 10;

// What the store shows while it builds a new data file: one step per issue.
class RealBuildProgress {
 public:
  virtual ~RealBuildProgress() = default;
  virtual void Begin(const char* text, int steps) = 0;
  virtual void Step() = 0;
  virtual void End() = 0;
};

// The file operations live here; the chart-window operations (OpenChart, RefreshCharts,
// RecordQuotes, CloseAllCharts, EditSettings, RefindChartIssues) are defined with the windows, in
// realtime/.
class CRealDataFile {
 public:
  // Reads the folder's index and sets the block offsets of the issues it names. 0 read; 1 missing,
  // foreign or unreadable.
  int ReadHeaderFile(const char* folder, int issueCount);
  // With m_bUsable set (the index was read), opens the folder's data file; otherwise, or when it
  // cannot be opened or is not the store's, builds it anew with an empty block per issue and an
  // index of them (the old index goes first: it named blocks of another file). Offsets that are no
  // block of the opened file are cleared. 0 open; 1 neither opened nor built.
  int CreateDataFile(const char* folder, int issueCount);
  // Closes the open data file.
  void CloseDataFile();
  // Removes the data file of the folder; a failure is ignored.
  void DeleteDataFile(const char* folder);
  // Writes the index of every issue's block; 0 written, else 1.
  int WriteHeaderFile(const char* folder, int issueCount, int flags);
  // Writes the index of the open data file when a tick has appended a block since it was written,
  // once per quote hand-out; a kill then keeps that block too. 0 written or nothing new, else 1
  // (the next call tries again).
  int SaveIndexOfNewBlocks();
  // Records the issue's latest quote as the price of its minute: 0 recorded, 99 refused or a new
  // block not appended, else the file code of the failed write (no other block is touched).
  int RecordTick(int issue);
  // Copies the issue's block into `block`; a block with a damaged first or last, or none, reads as
  // empty, and one whose last tick was cut short before its ends reads as the tick left it. 0 read; 1 the store is not usable; else the file code, `block` then as it was.
  int ReadBlock(int issue, RealBlock& block);
  // What the build of a new data file shows (none in tests of the store alone).
  void SetBuildProgress(RealBuildProgress* progress) { m_pBuildProgress = progress; }

  // Reloads and redraws every open chart of the issue.
  void RefreshCharts(int issue);
  // A quote list's hand-out: while recording is on ("ZarabaSave" 1) and the store usable, each
  // listed issue quoted today with a time records its minute price and refreshes its charts.
  void RecordQuotes(const UpdatedIssueList& list);
  // Finds again, after a dictionary change, the issue of every open intraday chart.
  void RefindChartIssues();
  // Opens the issue's chart or brings it to the front: 0; 1 not usable or nothing recorded; 3 no
  // free slot; 2 the chart cannot be drawn.
  int OpenChart(HWND caller, int issue);
  // Destroys every open chart.
  void CloseAllCharts();
  // Runs the settings dialog; OK stores its values.
  void EditSettings();
  // Frees a chart's slot (its window is going).
  void ReleaseChartSlot(int slot);
  // The look a new chart starts with.
  RealChartLook NewChartLook() const { return {m_frameSize, m_magnif, m_ratio, m_color, m_line, m_point}; }

  DWORD m_bUsable = 0;         // 1 when the data file is open for recording and charts
  DWORD m_zarabaSave = 1;      // "ZarabaSave": 1 records intraday ticks
  DWORD m_bDeleteOnClose = 0;  // the data file is removed when the frame closes
  WORD m_frameSize = 1;        // "FrameSize": chart window size 0, 1 or 2
  WORD m_magnif = 0;           // "ZChartMagnif": 1 one day fills the chart, 0 two days
  WORD m_ratio = 0;            // "ZChartRatio": price scale 0 AUTO, 1 10 %, 2 5 %, 3 2.5 %, 4 1 %
  WORD m_color = 0;            // "ZChartColor": colour scheme 0-2
  WORD m_line = 0;             // "ZChartLine": 0 kagi, 1 line
  WORD m_point = 1;            // "ZChartPoint": a point at each record
  DWORD m_bNewFile = 0;        // 1 when the data file was built during this run

  LONG m_nextChartX = 20;  // where the next chart window opens
  LONG m_nextChartY = 120;
  struct ChartSlot {
    DWORD inUse;
    CRealFrm* frame;
  };
  ChartSlot m_charts[kRealChartSlots]{};

 private:
  // What the writer knows of a block, so that a tick costs one or two writes.
  struct BlockState {
    bool known = false;
    WORD first = 0;
    WORD last = 0;
    DWORD lastTime = 0;
  };

  int BuildDataFile(const char* path, int issueCount);
  void DropForeignOffsets(int issueCount);
  int AppendBlock(int issue, const RealTickRecord& record);
  BlockState* StateOf(DWORD offset);

  RealTickFile m_file;
  std::string m_folder;         // of the open data file, where its index goes
  int m_issueCount = 0;         // the issues the index names
  bool m_bIndexBehind = false;  // a block was appended that the index does not name yet
  std::uint64_t m_fileSize = 0;
  std::vector<BlockState> m_blocks;  // by block number
  RealBuildProgress* m_pBuildProgress = nullptr;
};

extern CRealDataFile g_realDataFile;

// The data file's offset of block k.
constexpr std::uint64_t RealBlockOffset(std::uint64_t k) { return kRealFileHeadBytes + k * kRealBlockBytes; }

// Reads the store's settings from section "ZChart"; a value out of its range takes its default.
void LoadIntradaySettings(const ApplicationProfile& profile);
// Writes them in the load's order.
void SaveIntradaySettings(ApplicationProfile& profile);
