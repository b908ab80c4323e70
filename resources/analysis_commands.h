// The analysis window's command ids: the pop-up menu of its list and the list's mark toggle. The
// chart commands of that menu are the main window's (resources/frame_commands.h), and so are the
// analysis commands of the main menu.
#pragma once

#include "platform/win/types.h"

inline constexpr UINT ID_ANALYSIS_LIST_TOGGLE_MARK = 1227;
inline constexpr UINT ID_ANALYSIS_LIST_ISSUE_INFO = 1234;
inline constexpr UINT ID_ANALYSIS_LIST_HOME_PAGE = 1235;
inline constexpr UINT ID_ANALYSIS_LIST_FUNDAMENTAL_PAGE = 1236;
inline constexpr UINT ID_ANALYSIS_LIST_INDEPENDENT_PAGE = 1237;
inline constexpr UINT ID_ANALYSIS_LIST_CONSOLIDATE_PAGE = 1238;
inline constexpr UINT ID_ANALYSIS_LIST_INTERIM_PAGE = 1239;
