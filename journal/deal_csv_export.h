// The journal's CSV export command: the export dialog on the engine's settings, then the CSV file
// or the clipboard.
#pragma once

class CWnd;

// Asks what to export and where (CsvTotalFlg and CsvConvKind are stored on OK), then writes the
// file (WriteDealCsvFile) or copies the lists, a failed copy shown as message 41.
void RunDealCsvExport(CWnd* owner);
// Asks for the CSV file, suggested as the trade file with "csv" for its last three characters,
// and writes it; a failed write is shown as message 20.
void WriteDealCsvFile(CWnd* owner);
