/*
 * Lays a journal print-out over pages in two directions. Columns are packed left to right into
 * pages across, and list rows are counted line by line into pages down. The filter and totals
 * lines take room on the first page only. The plan is cleared at the start and again on failure,
 * so a false result leaves no partial spans.
 */
#include "journal/deal_print_plan.h"

#include <algorithm>

namespace {

// A column whose right edge lies beyond the printable right edge starts the next page across.
std::vector<DealPageSpan> ColumnPages(const std::vector<LONG>& widths, double scale, const RECT& area) {
  std::vector<DealPageSpan> pages;
  LONG x = area.left;
  for (int c = 0; c < static_cast<int>(widths.size()); ++c) {
    const LONG w = static_cast<LONG>(widths[static_cast<size_t>(c)] * scale);
    // With an area of 0 to 100 and three widths of 40, columns 0 and 1 share a page and column 2
    // opens the next.
    if (pages.empty() || x + w > area.right) {
      pages.push_back({c, c});
      x = area.left + w;
    } else {
      pages.back().last = c;
      x += w;
    }
  }
  return pages;
}

}  // namespace

bool PlanDealPages(const DealPlanInput& in, DealPagePlan& plan) {
  plan = DealPagePlan{};
  const int lines = in.lineHeight > 0 ? (in.area.bottom - in.area.top) / in.lineHeight : 0;
  if ((in.printInfo & DealPrintInfo::Totals) != 0) {
    plan.totalColumns = ColumnPages(in.totalWidths, in.widthScale, in.area);
    plan.across = static_cast<int>(plan.totalColumns.size());
  }
  if ((in.printInfo & DealPrintInfo::List) != 0) {
    plan.listColumns = ColumnPages(in.listWidths, in.widthScale, in.area);
    plan.across = std::max(plan.across, static_cast<int>(plan.listColumns.size()));
  }
  int used = 0;
  if ((in.printInfo & DealPrintInfo::Filter) != 0) {
    plan.down = 1;
    used = 1;
  }
  if ((in.printInfo & DealPrintInfo::Totals) != 0) {
    plan.down = 1;
    used += kDealTotalsLines;
  }
  if ((in.printInfo & DealPrintInfo::List) == 0) {
    if (used <= lines) return true;
    plan = DealPagePlan{};
    return false;
  }
  used += 2;
  // Without a row under the header on the first page, that row would also open the next page.
  if (used + 1 > lines) {
    plan = DealPagePlan{};
    return false;
  }
  // The check above guarantees that the first row fits, so it extends this span.
  plan.rows.push_back({in.first, in.first});
  for (int row = in.first; row <= in.last; ++row) {
    if (++used > lines) {
      plan.rows.push_back({row, row});
      // The count already includes the row that opened the page.
      used = 2;
    } else {
      plan.rows.back().last = row;
    }
  }
  plan.down = std::max(plan.down, static_cast<int>(plan.rows.size()));
  return true;
}
