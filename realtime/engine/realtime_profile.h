// The real-time market's sections of the registry profile: the stock board's "DEduvi" and the
// intraday store's "ZChart", loaded and saved at their places in the profile's one load and save.
#pragma once

// Makes the profile's load and save handle these sections (at start-up, before the load).
void InstallRealtimeProfileSections();
