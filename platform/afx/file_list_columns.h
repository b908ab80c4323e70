// The detail columns of Qt's file dialogs (inside platform/ only).
#pragma once

class QFileDialog;

// Names the types of the dialog's detail list in Japanese, folders and the program's own kinds
// (".sqi" query files, ".ddt" trade files) too, gives the sizes in the units
// of a Japanese desktop, and widens the size, type and date columns to their texts each time the
// entries of a folder come in, so none is cut short.
void FitFileListColumns(QFileDialog& dialog);
