// The analysis query: periods, conditions, ranking, list columns and colours, with its file.
#pragma once

#include "analysis/engine/bda_condition.h"
#include "analysis/engine/bda_list_items.h"
#include "analysis/engine/bda_query_item.h"
#include "chart/engine/list_high_low.h"
#include "platform/win/types.h"
#include "settings/calc_period.h"

#include <string>

class CWnd;

// The high-and-low colours of one item.
struct BDAItemRow {
  COLORREF highColor;
  COLORREF lowColor;
  BYTE item;
};

// The settings part of a query, copied by value.
struct BDAQuerySettings {
  CalcPeriodRec periods[3];  // daily, weekly, monthly
  BDACondition search[3];
  BDACondition highLow[3];
  LONG rankItem;    // 1..26, or 0 market and code, -1 code, -2 high-area count, -3 low-area count
  SHORT rankOrder;  // 0 ascending, 1 descending
  BDAListItems listItems;
  BDAItemRow rows[26];  // rows[j] holds item j + 1
};

class CBDAQuery : public BDAQuerySettings {
 public:
  std::string path;  // full path of the query file (CP932)
  SHORT barKind = 0;
  std::string comment;
  CalcPeriodRec* globalPeriods[3] = {nullptr, nullptr, nullptr};
  DWORD modified = 0;
  BDAQueryItem items[26];
  // Blocks of the file the last Load read whose item number is none of 1..26: what another
  // version wrote, which this one passes over.
  WORD unreadBlocks = 0;

  // Every field zero, rows numbered 1..26, no global period records.
  CBDAQuery();

  // The defaults, modified cleared, then words 19..26 of the global period records.
  virtual void Reset();
  // Copies periods, the six conditions, rows, ranking and list table from another query.
  virtual void CopySettings(const CBDAQuery& other);
  virtual ~CBDAQuery() = default;
  // Path, bar kind and comment, the settings, then the periods into the global records.
  virtual void Assign(const CBDAQuery& other);

  // The default settings: default periods, no search, the default high-and-low areas and colours.
  void ResetDefaults();
  // Zeroes the conditions, the ranking and the list table.
  void ClearSettings();
  // Copies each global period record that differs into the query; non-zero when any was copied,
  // 0 when all were equal or a global record is missing.
  DWORD SyncPeriods();
  // The file name of the path without its extension; empty when the name has no dot.
  std::string GetName() const;

  // Fills one block for item k from the query.
  void PackItem(BDAQueryItem* block, BYTE item) const;
  // Zeroes and fills all 26 blocks (block j for item j + 1).
  void PackItems();
  // Takes one block into the query; items outside 1..26 and periods outside 1..180 are skipped.
  void UnpackItem(const BDAQueryItem& block);
  // Clears the settings, takes all 26 blocks, then copies the periods into the global records.
  void UnpackItems();

  // The condition row texts of an item for the query's bar kind: row kind 1 period, 2 search,
  // 4 high and low, 8 ranking. Writes a NUL-terminated text of at most size bytes and whether it
  // is centred (else left-aligned on one line); nothing for a bar kind outside 0..2.
  void CellText(int rowKind, BYTE item, char* text, std::size_t size, bool* centred) const;

  // The query sheet of the query's bar kind over parent: 0 when cancelled, else 16 plus 1 (periods),
  // 2 (search), 4 (high and low) and 8 (ranking) for what changed. OK takes every page back and
  // marks the query modified; the current query's periods become the program's. (A window of the
  // analysis view: it lives in the analysis library.)
  WORD EditSheet(CWnd* parent = nullptr);

  // Writes the query to its path, safely: 0 done, 1 not created, 2 disk full, 5 other error.
  SHORT Save();
  // Reads a query file: 0 done, 1 not opened, 5 read error, 16 not a query file.
  SHORT Load(const char* path);
  // Reads only the 286-byte header into the buffer: results as Load.
  static SHORT LoadHeader(const char* path, BYTE* header);

  // The period word item k uses, -1 for items without a period.
  static int PeriodWordOf(BYTE item);
};

// The current query, and the one used while a new query is made.
extern CBDAQuery g_BDAQuery;

// The chart list's high-and-low colouring of item 1..26 for bar kind 0..2, from g_BDAQuery: FALSE
// when the item has no area there.
BOOL BDAQueryHighLowColours(int barKind, BYTE item, ListHighLowColours* colours);
extern CBDAQuery g_BDANewQuery;
