/*
 * Registers the load and save functions of the board layout and the intraday settings as the
 * profile's two hook pairs.
 */
#include "realtime/engine/realtime_profile.h"

#include "realtime/engine/board_layout.h"
#include "realtime/engine/real_data_file.h"
#include "settings/profile_settings.h"

void InstallRealtimeProfileSections() {
  g_boardLayoutProfile = ProfileSectionHooks{LoadBoardLayout, SaveBoardLayout};
  g_intradayProfile = ProfileSectionHooks{LoadIntradaySettings, SaveIntradaySettings};
}
