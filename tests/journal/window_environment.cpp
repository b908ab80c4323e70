/*
 * Registers one global test environment with the dialog, filter, book, option and issue call
 * resources. GoogleTest sets it up before the first test and tears it down after the last.
 */
#include "resources/issue_call_resources.h"
#include "resources/journal_book_resources.h"
#include "resources/journal_dialog_resources.h"
#include "resources/journal_filter_resources.h"
#include "resources/journal_option_resources.h"
#include "tests/support/layer_environment.h"

[[maybe_unused]] testing::Environment* const g_env = testing::AddGlobalTestEnvironment(new LayerEnvironment(
    "test_journal", {JournalDialogResources(), JournalFilterResources(), JournalBookResources(),
                     JournalOptionResources(), IssueCallResources()}));
