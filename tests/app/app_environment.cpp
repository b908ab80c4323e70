/*
 * Registers the global googletest environment of the test_app tests, built from the resource sets
 * of the windows and dialogs they open.
 */
#include "resources/bar_resources.h"
#include "resources/brand_maint_resources.h"
#include "resources/chart_settings_resources.h"
#include "resources/data_editor_resources.h"
#include "resources/data_file_resources.h"
#include "resources/data_job_resources.h"
#include "resources/frame_resources.h"
#include "resources/main_resources.h"
#include "resources/real_chart_resources.h"
#include "resources/realtime_dialog_resources.h"
#include "resources/widget_resources.h"
#include "tests/support/layer_environment.h"

// googletest takes ownership and deletes the environment, so nothing here may delete it. The
// variable exists to make the registration run during static initialisation.
[[maybe_unused]] testing::Environment* const g_env = testing::AddGlobalTestEnvironment(new LayerEnvironment(
    "test_app",
    {MainProgramResources(), FrameResources(), ToolBarResources(), ChartSettingsResources(), RealtimeDialogResources(),
     WidgetResources(), BrandMaintResources(), RealChartResources(), DataFileResources(), DataJobResources(),
     DataEditorResources()}));
