/*
 * Registers the test_chart environment, built from the resources of the chart windows, their
 * frames, bars and dialogs.
 */
#include "resources/bar_resources.h"
#include "resources/calc_period_resources.h"
#include "resources/chart_cursor_resources.h"
#include "resources/chart_frame_resources.h"
#include "resources/chart_settings_resources.h"
#include "resources/frame_resources.h"
#include "resources/issue_call_resources.h"
#include "resources/list_settings_resources.h"
#include "tests/support/layer_environment.h"

// The initialiser registers it before main runs its tests. GoogleTest owns the object and deletes
// it, so g_env must not be deleted.
[[maybe_unused]] testing::Environment* const g_env = testing::AddGlobalTestEnvironment(
    new LayerEnvironment("test_chart", {ChartSettingsResources(), ChartCursorResources(), CalcPeriodResources(),
                                        FrameResources(), ChartFrameResources(), ToolBarResources(),
                                        ListSettingsResources(), IssueCallResources()}));
