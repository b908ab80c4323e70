// Renders a dialog with every kind of control of the window layer to a PNG file, offscreen or on
// X, so the controls can be looked at. Usage: control_sample <out.png>
// The sources outside platform/ hold CP932 literals, as the program's texts are.
#include <cstdio>

#include "platform/afx/app_init.h"
#include "platform/afx/controls.h"
#include "platform/afx/dialog.h"
#include "platform/afx/resources.h"
#include "platform/afx/screenshot.h"

namespace {

constexpr char kCaption[] = "コントロール見本";
// The ampersand makes N the access key; as the label stands just before edit 100 in the table, the
// key leads there.
constexpr char kLabel[] = "銘柄名(&N):";
constexpr char kGroup[] = "足の種類";
constexpr char kDay[] = "日足";
constexpr char kWeek[] = "週足";
constexpr char kVolume[] = "出来高を表示";
constexpr char kNote[] = "一行目\r\n二行目";
constexpr char kCancel[] = "ｷｬﾝｾﾙ";

// Each row gives kind, id, text, place in dialog units and styles. Order matters: WS_GROUP on 103
// starts the radio group that 104 belongs to, and the spin control takes the control before it,
// edit 108, as its buddy. Controls with id -1 are not looked up later.
const DialogControlResource kControls[] = {
    {ControlKind::Static, -1, kLabel, {7, 9, 40, 8}},
    {ControlKind::Edit, 100, "", {50, 7, 70, 12}, ES_AUTOHSCROLL | WS_TABSTOP},
    {ControlKind::ComboBox, 101, "", {125, 7, 70, 60}, CBS_DROPDOWNLIST | WS_TABSTOP},
    {ControlKind::ComboBox, 102, "", {200, 7, 70, 60}, CBS_DROPDOWN | WS_TABSTOP},
    {ControlKind::Button, -1, kGroup, {7, 24, 113, 36}, BS_GROUPBOX},
    {ControlKind::Button, 103, kDay, {13, 36, 45, 10}, BS_AUTORADIOBUTTON | WS_GROUP},
    {ControlKind::Button, 104, kWeek, {63, 36, 45, 10}, BS_AUTORADIOBUTTON},
    {ControlKind::Button, 105, kVolume, {13, 47, 100, 10}, BS_AUTOCHECKBOX},
    {ControlKind::ListBox, 106, "", {125, 24, 70, 50}, LBS_NOTIFY | WS_VSCROLL},
    {ControlKind::Edit, 107, "", {200, 24, 70, 30}, ES_MULTILINE | WS_VSCROLL},
    {ControlKind::Edit, 108, "", {200, 58, 40, 12}, ES_NUMBER},
    {ControlKind::Spin, 109, "", {240, 58, 10, 12}, UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT},
    {ControlKind::Progress, 110, "", {7, 66, 113, 10}},
    {ControlKind::Slider, 111, "", {7, 80, 113, 18}, TBS_AUTOTICKS},
    {ControlKind::RangeSlider, 112, "", {125, 80, 145, 14}},
    {ControlKind::ScrollBar, 113, "", {275, 7, 10, 120}, SBS_VERT},
    {ControlKind::Tab, 114, "", {7, 102, 113, 40}},
    {ControlKind::ListView, 115, "", {125, 98, 145, 44}, LVS_REPORT | LVS_SHOWSELALWAYS},
    {ControlKind::Picture, -1, "", {7, 146, 60, 14}, SS_ETCHEDFRAME},
    {ControlKind::Button, IDOK, "OK", {180, 146, 50, 14}, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {ControlKind::Button, IDCANCEL, kCancel, {235, 146, 50, 14}, WS_TABSTOP},
};
// The id 9000 has to match the one given to the SampleDlg constructor and to Create.
const DialogResource kDialogs[] = {{9000, kCaption, nullptr, 0, {0, 0, 292, 166}, 0, kControls}};
const ResourceSet kResources{{}, {}, {}, {}, {}, {}, kDialogs};

// Fills every control with a few values, as a page of the program would.
class SampleDlg : public CDialog {
 public:
  SampleDlg() : CDialog(9000) {}

 protected:
  // Runs while Create is building the dialog, when the controls already exist, so the dialog is
  // filled before it is first shown.
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetDlgItemText(100, "トヨタ自動車");
    // The casts here and below are unchecked: an id or kind changed in the control table has to be
    // changed here too.
    auto* pick = static_cast<CComboBox*>(GetDlgItem(101));
    for (const char* t : {"東証1部", "東証2部", "ｼﾞｬｽﾀﾞｯｸ"}) pick->AddString(t);
    pick->SetCurSel(0);
    // This combo box has an edit part, so it can show a text although its list is empty.
    GetDlgItem(102)->SetWindowText("7203");
    CheckRadioButton(103, 104, 104);
    CheckDlgButton(105, BST_CHECKED);
    auto* list = static_cast<CListBox*>(GetDlgItem(106));
    for (const char* t : {"7203 トヨタ", "6758 ソニー", "9984 ソフトＢ", "8306 三菱ＵＦＪ"})
      list->AddString(t);
    list->SetCurSel(1);
    SetDlgItemText(107, kNote);
    auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(109));
    // The range is set before the position so that 25 is judged against 1 to 200. The buddy style
    // then writes the number into edit 108.
    spin->SetRange32(1, 200);
    spin->SetPos(25);
    static_cast<CProgressCtrl*>(GetDlgItem(110))->SetPos(60);
    static_cast<CSliderCtrl*>(GetDlgItem(111))->SetPos(30);
    auto* range = static_cast<CRangeCtrl*>(GetDlgItem(112));
    range->SetLowerValue(20);
    range->SetUpperValue(70);
    auto* bar = static_cast<CScrollBar*>(GetDlgItem(113));
    // Range 0 to 99 with a page of 20 at position 30: the thumb covers a fifth of the track, and
    // the furthest position is 99 - 20 + 1 = 80.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 99, 20, 30, 0};
    bar->SetScrollInfo(&info);
    auto* tab = static_cast<CTabCtrl*>(GetDlgItem(114));
    // Inserting at the current count appends, so the tabs keep the order of the list.
    for (const char* t : {"日足", "週足", "月足"}) tab->InsertItem(tab->GetItemCount(), t);
    auto* view = static_cast<CListCtrl*>(GetDlgItem(115));
    view->SetExtendedStyle(LVS_EX_FULLROWSELECT);
    view->InsertColumn(0, "コード", LVCFMT_LEFT, 60);
    view->InsertColumn(1, "終値", LVCFMT_RIGHT, 70);
    const char* rows[][2] = {{"7203", "2,500"}, {"6758", "13,000"}, {"9984", "8,000"}};
    for (int i = 0; i < 3; ++i) {
      // The row has to exist before its second column can be given a text; the insert itself fills
      // the first.
      view->InsertItem(i, rows[i][0]);
      view->SetItemText(i, 1, rows[i][1]);
    }
    // The list view was created with LVS_SHOWSELALWAYS, so this selection is drawn even though the
    // list does not have the focus.
    view->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    return TRUE;
  }
};

}  // namespace

// Returns 0 when the picture was saved, 1 when the layer, the dialog or the saving failed, and 2
// for a wrong number of arguments.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: control_sample <out.png>\n");
    return 2;
  }
  if (!AfxInitLayer(argc, argv)) return 1;
  // The dialog template is found through the registered resources, so this has to come before
  // Create.
  AfxAddResourceSet(&kResources);
  SampleDlg dlg;
  if (!dlg.Create(9000)) return 1;
  dlg.ShowWindow(SW_SHOW);
  // No message loop is run: the dialog is modeless, is saved right after it is shown, and the
  // program ends.
  return AfxSaveWindowImage(&dlg, argv[1]) ? 0 : 1;
}
