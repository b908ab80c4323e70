/*
 * Builds one environment from eight resource sets and registers it with googletest during static
 * initialisation, so that it is known before RUN_ALL_TESTS starts. Googletest owns the object and
 * deletes it; g_env just gives the registration a place to happen.
 */
#include "resources/brand_maint_resources.h"
#include "resources/chart_cursor_resources.h"
#include "resources/data_editor_resources.h"
#include "resources/data_file_resources.h"
#include "resources/data_job_resources.h"
#include "resources/err_brand_resources.h"
#include "resources/issue_call_resources.h"
#include "resources/widget_resources.h"
#include "tests/support/layer_environment.h"

[[maybe_unused]] testing::Environment* const g_env = testing::AddGlobalTestEnvironment(
    new LayerEnvironment("test_issuedata", {DataJobResources(), DataFileResources(), DataEditorResources(), ChartCursorResources(),
                                            WidgetResources(), IssueCallResources(),
                                            ErrBrandResources(), BrandMaintResources()}));
