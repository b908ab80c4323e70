/*
 * Routes WM_COPYDATA to the handler that records each block.
 */
#include "tests/app/e2e/reception_day_fixture.h"

// Messages not listed here fall through to CVtr_Frame's map.
BEGIN_MESSAGE_MAP(RecordingFrame, CVtr_Frame)
ON_WM_COPYDATA()
END_MESSAGE_MAP()
