// CSV file and clipboard text of the journal's lists.
#include "journal/engine/deal_book.h"
#include "journal/engine/deal_file_io.h"

namespace {

// One line of cells: each quoted and followed by a comma (CSV) or followed by a tab; the last
// separator becomes a line feed. Quotes inside a text are kept as they are.
template <typename CellFn>
void AppendLine(std::string& out, int cells, bool csv, CellFn cellText) {
  if (cells <= 0) return;
  for (int c = 0; c < cells; ++c) {
    if (csv) out += '"';
    out += cellText(c);
    if (csv) out += '"';
    out += csv ? ',' : '\t';
  }
  out.back() = '\n';
}

}  // namespace

std::string CDealBook::ExportText(bool csv) {
  std::string out;
  DealCell cell{};
  if (csvTotalFlg == 1) {
    for (int row = 0; row < 4; ++row)
      AppendLine(out, 7, csv, [&](int column) {
        cell = {};
        cell.column = column;
        cell.row = row;
        GetTotalListCell(cell);
        return std::string(cell.text);
      });
  }
  for (int row = 0; row <= RowCount(); ++row)
    AppendLine(out, columnOrderCount, csv, [&](int column) {
      cell = {};
      cell.column = column;
      cell.row = row;
      GetCellText(cell);
      return std::string(cell.text);
    });
  return out;
}

int CDealBook::WriteCsv(const char* path) {
  const std::string text = ExportText(true);
  return Fail(SaveFileBytes(path, text.data(), text.size()));
}

int CDealBook::CopyToClipboard(HWND window) {
  std::string text = ExportText(false);
  if (!text.empty()) text.pop_back();  // the final line feed becomes the terminating NUL
  return m_clipboard && m_clipboard(window, text) ? 1 : 0;
}
