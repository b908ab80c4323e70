// The page plan of a journal print-out: which columns of the totals list and of the main list
// each page across holds, which list rows each page down holds, and how many pages there are
// each way. The plan has as many pages as the lists need.
#pragma once

#include <vector>

#include "platform/win/types.h"

// PrintInfo bits: what is printed.
namespace DealPrintInfo {
constexpr DWORD Totals = 2;
constexpr DWORD List = 4;
constexpr DWORD Filter = 8;
constexpr DWORD GridLines = 16;
}  // namespace DealPrintInfo

// Lines of the first page above the lists: the filter lines and the totals block.
constexpr int kDealFilterLines = 2;
constexpr int kDealTotalsLines = 5;

struct DealPageSpan {
  int first;
  int last;
};

struct DealPagePlan {
  std::vector<DealPageSpan> totalColumns;  // per page across, columns 0-6 of the totals list
  std::vector<DealPageSpan> listColumns;   // per page across, ordered columns of the main list
  std::vector<DealPageSpan> rows;          // per page down, list rows of the main list
  int across = 0;
  int down = 0;
};

struct DealPlanInput {
  DWORD printInfo;
  RECT area;           // the printable rectangle on the printer
  int lineHeight;      // on the printer
  double widthScale;   // screen column widths to printer widths
  std::vector<LONG> totalWidths;  // screen widths of the seven totals columns
  std::vector<LONG> listWidths;   // screen widths of the main list's ordered columns
  int first;           // list rows to print
  int last;
};

// Plans the pages into plan; false (the plan then holds nothing) when a page could not hold what
// it must: the lines before the list and, with the list, its header and at least one row.
bool PlanDealPages(const DealPlanInput& in, DealPagePlan& plan);
