// The demo's data service: a service folder the client answers from, the one account it knows,
// and the settings that let the program log in with it.
#pragma once

#include <string>

// The demo's account; the main program keeps it in the service-account store.
inline constexpr const char* kDemoServiceId = "demo";
inline constexpr const char* kDemoServicePassword = "demo-pass";

// Makes serviceFolder (a path of the file calls, CP932) with the account list, points the service
// client's setting at it, stores the account for real-time and past data in the service-account
// store and turns "Receive"/"code3" on. False after the first step that failed (message on
// stderr). The quotes are the market simulator's.
bool MakeDemoService(const std::string& serviceFolder);
