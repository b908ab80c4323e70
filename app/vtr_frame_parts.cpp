// The frame's calls into the button bars and the info panel, which join the program separately;
// until they do, the frame runs without them.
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

BOOL CVtr_Frame::SetupMainBar() { return m_pMainBar != nullptr; }

BOOL CVtr_Frame::SetupViewBar() { return m_pViewBar != nullptr; }

void CVtr_Frame::UpdateViewButtons() {}

void CVtr_Frame::UpdateViewBarItems() {}

void CVtr_Frame::UpdateReceiveButton() {}

void CVtr_Frame::UpdateBarKindButtons() {}

void CVtr_Frame::UpdateBoardSizeButtons() {}
