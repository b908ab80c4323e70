/*
 * Builds the print dialog's template in memory and registers it with the resource layer. A table
 * of rows becomes converted strings, then control records pointing at those strings, then a dialog
 * record, and last a set that refers to that record. Because the later stages point into the
 * earlier ones, the whole object stays at one heap address and is never freed.
 */
#include "platform/afx/print_dialog_template.h"

#include <string>
#include <vector>

#include "platform/afx/control_styles.h"
#include "platform/afx/print_dialog.h"
#include "platform/win/text.h"
#include "platform/win/user.h"

namespace {

// The layer's sources keep UTF-8 literals; resources hold CP932, so the texts are converted once.
struct PrintDialogSet {
  std::vector<std::string> texts;
  std::vector<DialogControlResource> controls;
  DialogResource dialog{};
  ResourceSet set{};

  PrintDialogSet() {
    struct Row {
      ControlKind kind;
      int id;
      const char* utf8;
      DialogUnitRect rect;
      DWORD style;
    };
    // Row order is the keyboard order, and a WS_GROUP style opens a group that runs up to the next
    // one, as in a Win32 template. So the two destination buttons exclude each other although the
    // combo box stands between them.
    const Row rows[] = {
        {ControlKind::Button, -1, "出力先", {7, 4, 246, 52}, BS_GROUPBOX},
        {ControlKind::Button, kPrintToPrinter, "プリンタ(&P):", {14, 18, 62, 10},
         BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
        {ControlKind::ComboBox, kPrintPrinterName, "", {80, 16, 166, 80},
         CBS_DROPDOWN | CBS_SORT | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP},
        {ControlKind::Button, kPrintToPdf, "PDFファイル(&F):", {14, 36, 62, 10}, BS_AUTORADIOBUTTON},
        {ControlKind::Edit, kPrintPdfFile, "", {80, 35, 166, 12}, ES_AUTOHSCROLL | WS_TABSTOP},
        {ControlKind::Button, -1, "印刷の向き", {7, 60, 80, 48}, BS_GROUPBOX},
        {ControlKind::Button, kPrintPortrait, "縦(&O)", {14, 73, 60, 10}, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
        {ControlKind::Button, kPrintLandscape, "横(&L)", {14, 89, 60, 10}, BS_AUTORADIOBUTTON},
        {ControlKind::Button, -1, "印刷範囲", {92, 60, 161, 48}, BS_GROUPBOX},
        {ControlKind::Button, kPrintAll, "すべて(&A)", {99, 73, 50, 10}, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
        {ControlKind::Button, kPrintSelection, "選択した部分(&S)", {160, 73, 88, 10}, BS_AUTORADIOBUTTON},
        {ControlKind::Button, kPrintPages, "ページ指定(&G)", {99, 89, 56, 10}, BS_AUTORADIOBUTTON},
        {ControlKind::Edit, kPrintFromPage, "", {158, 88, 36, 12}, ES_NUMBER | WS_TABSTOP},
        {ControlKind::Static, -1, "-", {197, 90, 8, 8}, SS_CENTER},
        {ControlKind::Edit, kPrintToPage, "", {208, 88, 36, 12}, ES_NUMBER | WS_TABSTOP},
        {ControlKind::Static, -1, "部数(&C):", {7, 118, 34, 8}, 0},
        {ControlKind::Edit, kPrintCopies, "1", {44, 116, 30, 12}, ES_NUMBER | WS_GROUP | WS_TABSTOP},
        {ControlKind::Button, IDOK, "OK", {148, 132, 50, 14}, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
        {ControlKind::Button, IDCANCEL, "キャンセル", {203, 132, 50, 14}, WS_TABSTOP},
    };
    // Every text is in place before the controls point into them.
    texts.reserve(std::size(rows) + 1);
    // One text per row, in row order, so that texts[i] below belongs to rows[i]; the dialog's
    // title follows as the last element.
    for (const Row& r : rows) texts.push_back(Utf8ToCp932(r.utf8));
    texts.push_back(Utf8ToCp932("印刷"));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
      const Row& r = rows[i];
      controls.push_back(DialogControlResource{r.kind, r.id, texts[i].c_str(), r.rect, r.style, 0});
    }
    dialog = DialogResource{kPrintDialogTemplate, texts.back().c_str(), nullptr, 0, {0, 0, 260, 153}, 0, controls};
    // The span covers the member itself, so a copied or moved PrintDialogSet would still refer to
    // the old object's record.
    set.dialogs = std::span<const DialogResource>(&dialog, 1);
  }
};

}  // namespace

void AfxEnsurePrintDialogResources() {
  // The initializer of the static runs on the first call only, so later calls register nothing
  // more.
  static PrintDialogSet* set = [] {
    auto* s = new PrintDialogSet;
    AfxAddResourceSet(&s->set);
    return s;
  }();
  (void)set;
}
