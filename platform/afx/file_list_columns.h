// The detail columns of Qt's file dialogs (inside platform/ only).
#pragma once

class QFileDialog;

// Widens the size, type and date columns of the dialog's detail list to their texts each time
// the entries of a folder come in, so none is cut short.
void FitFileListColumns(QFileDialog& dialog);
