/*
 * Registers one global googletest environment, named test_analysis and built from four resource
 * sets, during static initialisation and so before the tests run.
 */
#include "resources/analysis_list_resources.h"
#include "resources/analysis_query_resources.h"
#include "resources/analysis_view_resources.h"
#include "resources/data_job_resources.h"
#include "tests/support/layer_environment.h"

[[maybe_unused]] testing::Environment* const g_env = testing::AddGlobalTestEnvironment(new LayerEnvironment(
    "test_analysis", {DataJobResources(), AnalysisViewResources(), AnalysisQueryResources(), AnalysisListResources()}));
