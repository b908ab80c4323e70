// The enable and check rules of the main frame's commands over every view and the inputs each
// rule reads.
#include <gtest/gtest.h>

#include "app/engine/frame_command_rules.h"

namespace {

// One bit for each view, which together make 0x1F00. They are kept apart from the low bits of
// viewFlags, so a set of views can be written as a single mask.
constexpr DWORD kList = 0x100, kAnalysis = 0x200, kBoard = 0x400, kMarket = 0x800, kAsset = 0x1000;
constexpr DWORD kViews[] = {kList, kAnalysis, kBoard, kMarket, kAsset};

// The views in which each command is enabled, all other inputs giving it its best chance.
struct ViewCase {
  UINT id;
  DWORD enabledIn;  // the view bits
};
// The masks join view bits: 0x700 is list, analysis and board, 0xF00 is the four views other than
// asset, and 0x1700 is the four other than market.
const ViewCase kViewCases[] = {
    {1101, 0x1F00}, {1107, kAnalysis}, {1108, 0x700}, {1109, kMarket}, {1137, kBoard}, {1140, kBoard},
    {1142, kBoard}, {1160, 0x1700}, {1163, 0x1700}, {1166, kAnalysis}, {1170, 0x1F00}, {1172, kAnalysis},
    {1173, kAnalysis}, {1178, 0x700}, {1181, 0x700}, {1183, kAnalysis}, {1189, kAnalysis}, {1197, 0xF00},
    {1208, kAnalysis}, {1209, kAnalysis}, {1216, 0xF00}, {1226, kAnalysis}, {1227, kAnalysis}, {1228, kBoard},
    {5201, kAsset}, {5205, kAsset}, {5213, kAsset}, {5216, kAsset}, {1704, 0x1F00}, {1120, 0x1F00},
};

// Builds the inputs that favour the commands, so that a test has to change just the one input it
// is about. The low bits 0x13 are set beside the view, which makes the rules pick the view bit out
// of a word with other bits in it. 0x13F has bits 0 to 5 and bit 8 set.
FrameCommandInputs Open(DWORD view) {
  FrameCommandInputs in;
  in.viewFlags = view | 0x13;
  in.managedMarkets = 0x13F;
  in.journalRecords = 3;
  return in;
}

TEST(FrameCommandRules, EachCommandIsEnabledInItsViews) {
  for (const ViewCase& c : kViewCases) {
    for (DWORD view : kViews) {
      // For example, 1108 has the mask 0x700: with the board view 0x400 the result is nonzero and
      // the command must be enabled, with the market view 0x800 it is zero and the command must be
      // disabled.
      EXPECT_EQ(FrameCommandUi(c.id, Open(view)).enabled, (c.enabledIn & view) != 0) << c.id << " view " << std::hex << view;
    }
  }
}

TEST(FrameCommandRules, TheInputsOfEachRule) {
  struct Case {
    UINT id;
    DWORD view;
    void (*change)(FrameCommandInputs&);
    bool enabled;
  };
  // Most changes take a single bit from 0x13F: 0x137 lacks 0x08, 0x11F lacks 0x20, and 0x3F lacks
  // 0x100, the bit for margin data. Cases that expect true show the limits of a rule: 1175 stays
  // enabled with only bit 0 left, 1207 needs no record, and 1113 is blocked by pipeline state 1
  // but not by 2.
  const Case cases[] = {
      // The market calls need their market: 東証Ｍ is market 3, bit 8.
      {1178, kBoard, [](FrameCommandInputs& in) { in.managedMarkets = 0x137; }, false},
      {1179, kList, [](FrameCommandInputs& in) { in.managedMarkets = 0x11F; }, false},
      {1175, kBoard, [](FrameCommandInputs& in) { in.managedMarkets = 0x01; }, true},
      // Margin data commands need margin data managed; 1216 also not in the asset view.
      {1210, kMarket, [](FrameCommandInputs& in) { in.managedMarkets = 0x3F; }, false},
      {1219, kAsset, [](FrameCommandInputs&) {}, true},
      {1216, kAsset, [](FrameCommandInputs&) {}, false},
      {1216, kList, [](FrameCommandInputs& in) { in.managedMarkets = 0x3F; }, false},
      // The journal's record commands need a record.
      {5205, kAsset, [](FrameCommandInputs& in) { in.journalRecords = 0; }, false},
      {5208, kAsset, [](FrameCommandInputs& in) { in.journalRecords = 0; }, false},
      {5207, kAsset, [](FrameCommandInputs& in) { in.journalRecords = 0; }, true},
      // The daily data are made only while no price import runs.
      {1113, kBoard, [](FrameCommandInputs& in) { in.importPipeline = 1; }, false},
      {1113, kBoard, [](FrameCommandInputs& in) { in.importPipeline = 2; }, true},
  };
  for (const Case& c : cases) {
    // Fresh inputs for each case keep one change from reaching the next.
    FrameCommandInputs in = Open(c.view);
    c.change(in);
    EXPECT_EQ(FrameCommandUi(c.id, in).enabled, c.enabled) << c.id;
  }
}

TEST(FrameCommandRules, CheckMarks) {
  struct Case {
    UINT id;
    void (*set)(FrameCommandInputs&);
    int check;
  };
  // Commands that exclude each other are tested from both sides: with activeDat 1, 1127 is checked
  // and 1128 is not. For 1144, alarmCtrl 2 gives no mark and 3 does, so bit 0 decides and not just
  // any nonzero value. kNoCheck is a result of its own, for a command without a check state, and
  // differs from an unchecked 0.
  const Case cases[] = {
      {1120, [](FrameCommandInputs& in) { in.viewFlags = kList | 0x13; }, 1},
      {1121, [](FrameCommandInputs& in) { in.viewFlags = kList | 0x13; }, 0},
      {1123, [](FrameCommandInputs& in) { in.viewFlags = kAsset; }, 1},
      {1124, [](FrameCommandInputs& in) { in.viewFlags = kMarket; }, 1},
      {1126, [](FrameCommandInputs& in) { in.activeDat = 0; }, 1},
      {1128, [](FrameCommandInputs& in) { in.activeDat = 1; }, 0},
      {1127, [](FrameCommandInputs& in) { in.activeDat = 1; }, 1},
      {1111, [](FrameCommandInputs& in) { in.receiving = true; }, 1},
      {1143, [](FrameCommandInputs& in) { in.autoSort = true; }, 1},
      {1144, [](FrameCommandInputs& in) { in.alarmCtrl = 2; }, 0},
      {1144, [](FrameCommandInputs& in) { in.alarmCtrl = 3; }, 1},
      {1166, [](FrameCommandInputs& in) { in.paintView = true; }, 1},
      {1167, [](FrameCommandInputs& in) { in.infoWindow = true; }, 1},
      {1168, [](FrameCommandInputs& in) { in.conditionWindow = false; }, 0},
      {1169, [](FrameCommandInputs& in) { in.highLowColor = true; }, 1},
      {5213, [](FrameCommandInputs& in) { in.journalListMode = 1; }, 0},
      {5214, [](FrameCommandInputs& in) { in.journalListMode = 1; }, 1},
      {1161, [](FrameCommandInputs&) {}, kNoCheck},
  };
  for (const Case& c : cases) {
    // The analysis view is only the starting point; the cases about the view marks overwrite
    // viewFlags as a whole.
    FrameCommandInputs in = Open(kAnalysis);
    c.set(in);
    EXPECT_EQ(FrameCommandUi(c.id, in).check, c.check) << c.id;
  }
}

}  // namespace
