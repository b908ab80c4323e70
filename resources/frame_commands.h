// The main window's command ids: what its menu, its keys, its two bars and the pop-up menus of the
// views inside it send, and what the views and the background jobs send the frame. Plain numbers,
// so engines use them as well as windows.
#pragma once

#include "platform/win/types.h"

// Pop-up menus of the bars and the group selector.
inline constexpr UINT ID_MARKET_POPUP = 1050;
inline constexpr UINT ID_BAR_KIND_POPUP = 1051;
inline constexpr UINT ID_REFILL_GROUP_SELECTOR = 1053;  // posted after an analysis search result is shown
inline constexpr UINT ID_GROUP_COMBO = 1080;            // the group selector of the view bar

// The stock board's pop-up menu; 1061 and 1063-1066 are frame commands as well.
inline constexpr UINT ID_BOARD_ISSUE_INFO = 1060;
inline constexpr UINT ID_TOGGLE_MARK = 1061;
inline constexpr UINT ID_BOARD_HOME_PAGE = 1062;
// The finance portal's pages of the current issue.
inline constexpr UINT ID_FUNDAMENTAL_PAGE = 1063;
inline constexpr UINT ID_INDEPENDENT_PAGE = 1064;
inline constexpr UINT ID_CONSOLIDATE_PAGE = 1065;
inline constexpr UINT ID_INTERIM_PAGE = 1066;

// The information panel's built-in queries.
inline constexpr UINT ID_BUILT_IN_QUERY1 = 1081;
inline constexpr UINT ID_BUILT_IN_QUERY2 = 1082;
inline constexpr UINT ID_BUILT_IN_QUERY3 = 1083;

inline constexpr UINT ID_RELOAD_CHARTS = 1091;  // a job or an editor changed price data
inline constexpr UINT ID_STOP_RECEIVE = 1093;
inline constexpr UINT ID_START_RECEIVE = 1094;

// Issue groups.
inline constexpr UINT ID_GROUP_SELECT = 1101;
inline constexpr UINT ID_GROUP_EDIT_DELETE = 1102;
inline constexpr UINT ID_GROUP_SAVE = 1103;
inline constexpr UINT ID_CLEAR_MARKS = 1104;
inline constexpr UINT ID_GROUP_CREATE_EDIT = 1116;
inline constexpr UINT ID_REGISTER_GROUP = 1208;
inline constexpr UINT ID_MARK_ALL = 1772;

// The issue dictionary's copies.
inline constexpr UINT ID_SAVE_DICTIONARY = 1105;
inline constexpr UINT ID_RESTORE_DICTIONARY = 1106;

// Printing.
inline constexpr UINT ID_ANALYSIS_PRINT = 1107;
inline constexpr UINT ID_PRINT_CHARTS = 1108;
inline constexpr UINT ID_MARKET_PRINT = 1109;

// The system settings, each at its page.
inline constexpr UINT ID_SETTINGS_MARKETS = 1092;
inline constexpr UINT ID_SETTINGS_TICKET = 1110;
inline constexpr UINT ID_SETTINGS_AUTO = 1135;
inline constexpr UINT ID_SETTINGS_BOARD = 1136;
inline constexpr UINT ID_SETTINGS_HOME_TRADE = 1147;
inline constexpr UINT ID_SETTINGS_OVERVIEW = 1148;
inline constexpr UINT ID_SETTINGS_FOLDERS = 1156;
inline constexpr UINT ID_SETTINGS_OPERATION = 1157;
inline constexpr UINT ID_SETTINGS_ALARM_SORT = 1158;
inline constexpr UINT ID_SETTINGS_MARGINS = 1159;

// Reception and the intake of received data.
inline constexpr UINT ID_TOGGLE_RECEIVE = 1111;
inline constexpr UINT ID_CREATE_DAILY_DATA = 1113;
inline constexpr UINT ID_START_IMPORT = 1114;
inline constexpr UINT ID_END_RECEIVED_SAVE = 1716;
inline constexpr UINT ID_CRC_CHECK = 1717;

inline constexpr UINT ID_BRAND_MAINT = 1112;

// Past data and downloads through the companion.
inline constexpr UINT ID_PAST_PRICES = 1117;
inline constexpr UINT ID_PAST_DAILY_PRICES = 1118;
inline constexpr UINT ID_PAST_MARGIN = 1119;
inline constexpr UINT ID_SAMPLE_DATA = 1130;
inline constexpr UINT ID_FILL_MISSING_PRICES = 1131;
inline constexpr UINT ID_FILL_MISSING_MARGIN = 1132;
inline constexpr UINT ID_INTERRUPT_PAST_DATA = 1133;
inline constexpr UINT ID_UPDATE_DICTIONARY = 1134;

// The view switches.
inline constexpr UINT ID_VIEW_ISSUE_LIST = 1120;
inline constexpr UINT ID_VIEW_BOARD = 1121;
inline constexpr UINT ID_VIEW_ANALYSIS = 1122;
inline constexpr UINT ID_VIEW_ASSET = 1123;
inline constexpr UINT ID_VIEW_MARKET = 1124;

// The bar kinds: day, week, month in this order.
inline constexpr UINT ID_BARS_DAY = 1126;
inline constexpr UINT ID_BARS_WEEK = 1127;
inline constexpr UINT ID_BARS_MONTH = 1128;

// The stock board.
inline constexpr UINT ID_BOARD_SIZE1 = 1137;
inline constexpr UINT ID_BOARD_SIZE2 = 1138;
inline constexpr UINT ID_BOARD_SIZE3 = 1139;
inline constexpr UINT ID_BOARD_VOLUME_TIME = 1140;
inline constexpr UINT ID_BOARD_CHANGE_BASE = 1141;
inline constexpr UINT ID_MANUAL_SORT = 1142;
inline constexpr UINT ID_AUTO_SORT = 1143;
inline constexpr UINT ID_BOARD_UNDO_SORT = 1228;
inline constexpr UINT ID_BOARD_FONT = 1770;
inline constexpr UINT ID_BOARD_NAME_WIDTH = 1771;

// Alarms.
inline constexpr UINT ID_ALARM_SWITCH = 1144;
inline constexpr UINT ID_ALARM_LOG = 1145;
inline constexpr UINT ID_CLEAR_ALARMS = 1146;
inline constexpr UINT ID_ALARMS_AT_CURRENT = 1710;
inline constexpr UINT ID_ALARMS_AT_HIGH_LOW = 1711;
inline constexpr UINT ID_ALARMS_AT_ZERO = 1712;

// The market overview's toggles as the frame's bar sends them.
inline constexpr UINT ID_MARKET_CHART_KIND = 1149;
inline constexpr UINT ID_MARKET_BASE = 1150;
inline constexpr UINT ID_MARKET_VALUE_KIND = 1151;

// Charts.
inline constexpr UINT ID_CHART_DISP_SETTINGS = 1153;
inline constexpr UINT ID_CHART_PRINT_SETTINGS = 1154;
inline constexpr UINT ID_INTRADAY_SETTINGS = 1155;
inline constexpr UINT ID_CLOSE_ALL_CHARTS = 1164;
inline constexpr UINT ID_CLOSE_ALL_INTRADAY = 1165;
inline constexpr UINT ID_INTRADAY_DELETE = 1715;

// The current issue's windows and pages.
inline constexpr UINT ID_ISSUE_INFO = 1160;
inline constexpr UINT ID_STOCK_CHART = 1161;
inline constexpr UINT ID_INTRADAY_CHART = 1162;
inline constexpr UINT ID_HOME_PAGE = 1163;

// The analysis.
inline constexpr UINT ID_ANALYSIS_PAINT_VIEW = 1166;
inline constexpr UINT ID_ANALYSIS_INFO_WINDOW = 1167;
inline constexpr UINT ID_ANALYSIS_CONDITION_WINDOW = 1168;
inline constexpr UINT ID_ANALYSIS_HIGH_LOW_COLOR = 1169;
inline constexpr UINT ID_CALC_PERIODS = 1170;
inline constexpr UINT ID_QUERY_SAVE = 1171;
inline constexpr UINT ID_ANALYSIS_CALCULATE = 1172;
inline constexpr UINT ID_ANALYSIS_SEARCH = 1173;
inline constexpr UINT ID_ANALYSIS_RANKING = 1174;
inline constexpr UINT ID_ANALYSIS_CSV = 1183;
inline constexpr UINT ID_ANALYSIS_HIGH_LOW = 1184;
inline constexpr UINT ID_ANALYSIS_LIST_ITEMS = 1185;
inline constexpr UINT ID_QUERY_NEW = 1187;
inline constexpr UINT ID_QUERY_OPEN = 1188;
inline constexpr UINT ID_QUERY_RUN = 1189;
inline constexpr UINT ID_ANALYSIS_OPTIONS = 1209;
inline constexpr UINT ID_ANALYSIS_UNDO_SORT = 1226;
inline constexpr UINT ID_QUERY_EDIT = 1227;

// Calls of a market's first issue: 東証１部, 東証２部, 大証, 東証Ｍ, ＪＱ.
inline constexpr UINT ID_CALL_MARKET_T1 = 1175;
inline constexpr UINT ID_CALL_MARKET_T2 = 1176;
inline constexpr UINT ID_CALL_MARKET_OSAKA = 1177;
inline constexpr UINT ID_CALL_MARKET_TM = 1178;
inline constexpr UINT ID_CALL_MARKET_JQ = 1179;
// Calls of an issue of the current group.
inline constexpr UINT ID_CALL_BY_CODE = 1181;
inline constexpr UINT ID_CALL_BY_READING = 1182;

// The past-data menu: daily bulk files.
inline constexpr UINT ID_DAILY_FILE_VIEW = 1190;
inline constexpr UINT ID_DAILY_FILE_CONVERT = 1192;
inline constexpr UINT ID_DAILY_FILE_SAVE = 1193;
inline constexpr UINT ID_DAILY_FILE_RESTORE = 1194;
inline constexpr UINT ID_DAILY_FILE_DELETE = 1195;
inline constexpr UINT ID_DAILY_FILE_CONVERT_NOTICE = 1196;
// Price data: the editors of day, week and month bars, the conversions, the copies and deletions.
inline constexpr UINT ID_EDIT_DAY_PRICES = 1197;
inline constexpr UINT ID_EDIT_WEEK_PRICES = 1198;
inline constexpr UINT ID_EDIT_MONTH_PRICES = 1199;
inline constexpr UINT ID_CONVERT_LAST_WEEK = 1200;
inline constexpr UINT ID_RECONVERT_WEEKS = 1201;
inline constexpr UINT ID_CONVERT_LAST_MONTH = 1202;
inline constexpr UINT ID_RECONVERT_MONTHS = 1203;
inline constexpr UINT ID_PRICE_SAVE = 1204;
inline constexpr UINT ID_PRICE_RESTORE = 1205;
inline constexpr UINT ID_PRICE_DELETE = 1206;
inline constexpr UINT ID_PRICE_PERIOD_DELETE = 1207;
// Weekly margin files and margin data.
inline constexpr UINT ID_MARGIN_WEEKLY_VIEW = 1210;
inline constexpr UINT ID_MARGIN_WEEKLY_CONVERT = 1212;
inline constexpr UINT ID_MARGIN_WEEKLY_SAVE = 1213;
inline constexpr UINT ID_MARGIN_WEEKLY_RESTORE = 1214;
inline constexpr UINT ID_MARGIN_WEEKLY_DELETE = 1215;
inline constexpr UINT ID_EDIT_MARGIN = 1216;
inline constexpr UINT ID_MARGIN_SAVE = 1217;
inline constexpr UINT ID_MARGIN_RESTORE = 1218;
inline constexpr UINT ID_MARGIN_DELETE = 1219;
inline constexpr UINT ID_MARGIN_PERIOD_DELETE = 1220;
inline constexpr UINT ID_MARGIN_RESERVED = 1221;  // enabled with margin data, does nothing

// Support sites in the information viewer.
inline constexpr UINT ID_PRODUCT_SUPPORT = 1243;
inline constexpr UINT ID_SERVICE_SUPPORT = 1244;

// The keys the frame hands to the shown view (1704 Enter runs the chosen action, Space the mark).
inline constexpr UINT ID_KEY_DOWN = 1700;
inline constexpr UINT ID_KEY_LEFT = 1701;
inline constexpr UINT ID_KEY_PAGE_DOWN = 1702;
inline constexpr UINT ID_KEY_PAGE_UP = 1703;
inline constexpr UINT ID_KEY_ENTER = 1704;
inline constexpr UINT ID_KEY_RIGHT = 1705;
inline constexpr UINT ID_KEY_UP = 1706;
inline constexpr UINT ID_KEY_SPACE = 1707;
// Ctrl+Shift+U and Ctrl+Shift+Y: keys without a handler.
inline constexpr UINT ID_KEY_UNUSED_U = 1713;
inline constexpr UINT ID_KEY_UNUSED_Y = 1714;

// The issue list's pop-up menu (its chart commands are the frame's 1161 and 1162).
inline constexpr UINT ID_LIST_TOGGLE_SELECT = 3399;
inline constexpr UINT ID_LIST_ISSUE_INFO = 3481;
inline constexpr UINT ID_LIST_HOME_PAGE = 3482;
inline constexpr UINT ID_LIST_FUNDAMENTAL_PAGE = 3483;
inline constexpr UINT ID_LIST_INDEPENDENT_PAGE = 3484;
inline constexpr UINT ID_LIST_CONSOLIDATE_PAGE = 3485;
inline constexpr UINT ID_LIST_INTERIM_PAGE = 3486;

// The market overview's pop-up menu.
inline constexpr UINT ID_OVERVIEW_TOGGLE_VIEW = 3901;
inline constexpr UINT ID_OVERVIEW_TOGGLE_BASE = 3902;
inline constexpr UINT ID_OVERVIEW_TOGGLE_CHART_KIND = 3903;
inline constexpr UINT ID_OVERVIEW_TOGGLE_VALUE_KIND = 3904;
inline constexpr UINT ID_OVERVIEW_PRINT = 3905;

// The journal's menu and bar (the asset view).
inline constexpr UINT ID_JOURNAL_NEW = 5201;
inline constexpr UINT ID_JOURNAL_OPEN = 5202;
inline constexpr UINT ID_JOURNAL_SAVE_AS = 5204;
inline constexpr UINT ID_JOURNAL_ARRANGE = 5205;
inline constexpr UINT ID_JOURNAL_PRINT = 5206;
inline constexpr UINT ID_JOURNAL_BOOKKEEPING = 5207;
inline constexpr UINT ID_JOURNAL_DELETE_RECORD = 5208;
inline constexpr UINT ID_JOURNAL_UNDO_DELETE = 5209;
inline constexpr UINT ID_JOURNAL_PASSWORD = 5210;
inline constexpr UINT ID_JOURNAL_COMMISSIONS = 5211;
inline constexpr UINT ID_JOURNAL_TAX_RATES = 5212;
inline constexpr UINT ID_JOURNAL_OVERALL_LIST = 5213;
inline constexpr UINT ID_JOURNAL_ISSUE_LIST = 5214;
inline constexpr UINT ID_JOURNAL_OPTIONS = 5215;
inline constexpr UINT ID_JOURNAL_CSV = 5216;
