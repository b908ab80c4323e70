// The demo's data service: a service folder the client answers from, the one account it knows,
// and the settings that let the program log in with it.
#pragma once

#include <span>
#include <string>

#include "tools/shipped-files/demo_progress.h"
#include "tools/shipped-files/shipped_issues.h"

// The demo's account; the main program keeps it in the service-account store.
inline constexpr const char* kDemoServiceId = "demo";
inline constexpr const char* kDemoServicePassword = "demo-pass";

// Makes serviceFolder (a path of the file calls, CP932) with the account list and, for past-data
// downloads, every given issue's daily bars and margin balances from its files under priceRoot
// and marginRoot (ending in '/'); points the service client's setting at it, stores the account
// for real-time and past data in the service-account store and turns "Receive"/"code3" on. False
// after the first step that failed (message on stderr). The quotes are the market simulator's.
// progress hears of each issue's past data written.
bool MakeDemoService(const std::string& serviceFolder, const std::string& priceRoot, const std::string& marginRoot,
                     std::span<const ShippedIssue> issues = ShippedIssues(), const DemoProgress& progress = {});
