/*
 * Picks a cell's two drawing colours; the system looks ignore the cell's own colours and ask for
 * the system's at each call.
 */
#include "journal/deal_cell_colors.h"

#include "platform/afx/sys_colors.h"

DealCellColors CellColorsOf(const DealCell& cell) {
  switch (cell.look) {
    case DealCellLook::Menu: return {GetSysColor(COLOR_MENUTEXT), GetSysColor(COLOR_MENU)};
    case DealCellLook::Highlight: return {GetSysColor(COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_HIGHLIGHT)};
    default: return {cell.textColor, cell.backColor};
  }
}
