/*
 * Gathers the settings folder and the data folders as roots, then clears leftover temporaries
 * under them without walking a nested tree twice.
 */
#include "issuedata/engine/ended_writers.h"

#include <string>
#include <vector>

#include "issuedata/engine/issue_table.h"
#include "platform/win/leftover_temporaries.h"
#include "platform/win/paths.h"
#include "platform/win/registry_store.h"

void RemoveEndedWritersTemporaries() {
  std::vector<std::string> roots{ParentOfPath(RegistryFilePath())};
  for (const char* folder : {theIssueTable.SystemFolder, theIssueTable.PriceFolder, theIssueTable.MarginFolder,
                             theIssueTable.ConvertFolder}) {
    if (folder[0] != '\0') roots.push_back(WithoutTrailingSlash(ResolvePath(folder)));
  }
  // A tree inside another one (the system folder in the price folder) is walked once.
  for (std::size_t i = 0; i < roots.size(); ++i) {
    bool walked = false;
    for (std::size_t j = 0; j < roots.size(); ++j) {
      // Of equal roots the first is walked. The added "/" keeps "/data/price2" from passing as a
      // folder inside "/data/price".
      walked = walked || (j < i && roots[j] == roots[i]) || roots[i].starts_with(roots[j] + "/");
    }
    if (!walked) RemoveLeftoverTemporariesUnder(roots[i]);
  }
}
