// The frame's calls into the button bars, the info panel, the group list, the home-page store and
// the data-folder tree, which join the program separately; until they do, the frame runs without
// them (no bars, no panel, no groups).
#include "app/vtr_frame.h"

void CVtr_Frame::CreateBars() {}

void CVtr_Frame::DeleteBars() {}

int CVtr_Frame::BarThickness(const CBitmapButtonBar*) { return 0; }

void CVtr_Frame::MoveBar(CBitmapButtonBar*, const CRect&) {}

void CVtr_Frame::ActivateBarTips() {}

void CVtr_Frame::CreateInfoPanel() {}

void CVtr_Frame::DeleteInfoPanel() {}

void CVtr_Frame::MoveInfoPanel(const CRect&) {}

void CVtr_Frame::RepaintInfoPanel() {}

void CVtr_Frame::RedrawInfoPanel() {}

void CVtr_Frame::SetInfoPanelGrade(int) {}

void CVtr_Frame::OpenLinkStore(const char*) {}

void CVtr_Frame::EnumerateGroups() {}

void CVtr_Frame::SelectSavedGroup() {}

void CVtr_Frame::CopyFolderTrees(bool, bool) {}

BOOL CVtr_Frame::SetupMainBar() { return m_pMainBar != nullptr; }

BOOL CVtr_Frame::SetupViewBar() { return m_pViewBar != nullptr; }

int CVtr_Frame::FillGroupCombo() { return 1; }

void CVtr_Frame::UpdateViewButtons() {}

void CVtr_Frame::UpdateViewBarItems() {}

void CVtr_Frame::UpdateReceiveButton() {}

void CVtr_Frame::UpdateBarKindButtons() {}

void CVtr_Frame::UpdateBoardSizeButtons() {}
