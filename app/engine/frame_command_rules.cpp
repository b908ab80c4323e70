#include "app/engine/frame_command_rules.h"

#include <initializer_list>

namespace {

constexpr DWORD kList = 0x100;
constexpr DWORD kAnalysis = 0x200;
constexpr DWORD kBoard = 0x400;
constexpr DWORD kMarket = 0x800;
constexpr DWORD kAsset = 0x1000;
constexpr DWORD kIssueViews = kList | kAnalysis | kBoard;  // 0x700
constexpr DWORD kMarginData = 0x100;

struct MarketCall {
  UINT id;
  DWORD bit;
  int market;
};
constexpr MarketCall kMarketCalls[] = {{1175, 0x01, 0}, {1176, 0x02, 1}, {1177, 0x04, 2}, {1178, 0x08, 3}, {1179, 0x20, 5}};

// Commands enabled while one of some view bits is set.
struct ViewRule {
  UINT first;
  UINT last;
  DWORD views;
};
constexpr ViewRule kViewRules[] = {
    {1107, 1107, kAnalysis}, {1108, 1108, kIssueViews}, {1109, 1109, kMarket},
    {1137, 1142, kBoard},    {1160, 1163, kIssueViews | kAsset}, {1166, 1169, kAnalysis},
    {1171, 1174, kAnalysis},
    {1181, 1182, kIssueViews}, {1183, 1185, kAnalysis}, {1187, 1189, kAnalysis},
    {1208, 1209, kAnalysis}, {1226, 1227, kAnalysis}, {1228, 1228, kBoard},
    {5201, 5216, kAsset},
};

int Check(bool on) { return on ? 1 : 0; }

}  // namespace

DWORD ShownViewBit(DWORD viewFlags) {
  for (DWORD bit : {kList, kAnalysis, kBoard, kMarket, kAsset}) {
    if (viewFlags & bit) return bit;
  }
  return 0;
}

DWORD MarketCallBit(UINT id) {
  for (const MarketCall& m : kMarketCalls) {
    if (m.id == id) return m.bit;
  }
  return 0;
}

int MarketCallMarket(UINT id) {
  for (const MarketCall& m : kMarketCalls) {
    if (m.id == id) return m.market;
  }
  return -1;
}

CommandUiState FrameCommandUi(UINT id, const FrameCommandInputs& in) {
  CommandUiState s;
  for (const ViewRule& r : kViewRules) {
    if (id >= r.first && id <= r.last) s.enabled = (in.viewFlags & r.views) != 0;
  }
  const bool margin = (in.managedMarkets & kMarginData) != 0;
  switch (id) {
    case 1111: s.check = Check(in.receiving); break;
    case 1113: s.enabled = (in.importPipeline & 0x1) == 0; break;
    case 1120: s.check = Check(in.viewFlags & kList); break;
    case 1121: s.check = Check(in.viewFlags & kBoard); break;
    case 1122: s.check = Check(in.viewFlags & kAnalysis); break;
    case 1123: s.check = Check(in.viewFlags & kAsset); break;
    case 1124: s.check = Check(in.viewFlags & kMarket); break;
    case 1126: case 1127: case 1128: s.check = Check(in.activeDat == static_cast<int>(id - 1126)); break;
    case 1143: s.check = Check(in.autoSort); break;
    case 1144: s.check = Check(in.alarmCtrl & 0x1); break;
    case 1166: s.check = Check(in.paintView); break;
    case 1167: s.check = Check(in.infoWindow); break;
    case 1168: s.check = Check(in.conditionWindow); break;
    case 1169: s.check = Check(in.highLowColor); break;
    case 1175: case 1176: case 1177: case 1178: case 1179:
      s.enabled = (in.managedMarkets & MarketCallBit(id)) != 0 && (in.viewFlags & kIssueViews) != 0;
      break;
    case 1197: case 1198: case 1199: s.enabled = (in.viewFlags & kAsset) == 0; break;
    case 1210: case 1212: case 1213: case 1214: case 1215: case 1217: case 1218: case 1219: case 1220: case 1221:
      s.enabled = margin;
      break;
    case 1216: s.enabled = margin && (in.viewFlags & kAsset) == 0; break;
    case 5205: case 5208: s.enabled = s.enabled && in.journalRecords > 0; break;
    case 5213: case 5214: s.check = Check(in.journalListMode == static_cast<int>(id - 5213)); break;
    default: break;
  }
  return s;
}
