/*
 * Registers a global test environment during static initialization, built with the dialog, tool
 * bar and real-chart resource sets.
 */
#include "resources/bar_resources.h"
#include "resources/real_chart_resources.h"
#include "resources/realtime_dialog_resources.h"
#include "tests/support/layer_environment.h"

[[maybe_unused]] testing::Environment* const g_env = testing::AddGlobalTestEnvironment(
    new LayerEnvironment("test_realtime", {RealtimeDialogResources(), ToolBarResources(), RealChartResources()}));
