#include "realtime/engine/realtime_profile.h"

#include "app/engine/profile_settings.h"
#include "realtime/engine/board_layout.h"
#include "realtime/engine/real_data_file.h"

void InstallRealtimeProfileSections() {
  g_boardLayoutProfile = ProfileSectionHooks{LoadBoardLayout, SaveBoardLayout};
  g_intradayProfile = ProfileSectionHooks{LoadIntradaySettings, SaveIntradaySettings};
}
