// The worker of a data job: runs the body of the job's op on the job's thread.
#pragma once

#include <functional>

#include "issuedata/engine/running_data_job.h"
#include "platform/win/types.h"
#include "resources/frame_commands.h"

// The window told about changed price data: the one that issued the last price-data command.
extern HWND ChartNotifyWindow;

// Remembers the window in ChartNotifyWindow when it is one.
void SetChartNotifyWindow(HWND window);

// The body of the analysis calculation (op 112): the number of issues computed. The analysis
// controller sets it to its CBDAMgr::AnalyzeIssues for its life; empty, the job fails.
extern std::function<SHORT()> g_analysisJobBody;

// Runs the body of job.op and returns the thread's exit code: 1 when the body returned non-zero,
// else 0 (also for an op without a body here). After a job that may have changed daily bars (the
// daily bulk conversion of the data menu, a period delete of daily bars) it posts WM_COMMAND
// ID_RELOAD_CHARTS to ChartNotifyWindow when one is set.
DWORD DataJobWorker(RunningDataJob& job);
