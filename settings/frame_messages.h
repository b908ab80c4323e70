// The window messages that the views, the charts and the real-time market's windows send the main
// frame.
#pragma once

#include "platform/win/messages.h"

constexpr UINT WM_OPEN_ISSUE_VIEW = WM_USER + 28;
constexpr UINT WM_ALARM_NOTIFY = WM_USER + 56;
constexpr UINT WM_SELECT_ISSUE_CODE = WM_USER + 61;
constexpr UINT WM_ALARMLOG_CLOSED = WM_USER + 66;
constexpr UINT WM_SELECT_CURRENT_ISSUE = WM_USER + 5121;
