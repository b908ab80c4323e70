// The pictures are drawn here in code: a chart line over candles on a blue ground.
#include "resources/frame_resources.h"

#include <string>

#include "platform/afx/control_styles.h"
#include "platform/win/messages.h"
#include "platform/win/user.h"
#include "resources/frame_commands.h"

namespace {

constexpr int kSplashWidth = 320;
constexpr int kSplashHeight = 120;
constexpr int kIconSize = 32;

// Eight shades of the ground from top to bottom ('0'-'7'), the chart's line, rising and falling
// candles, and the see-through key of the icon.
const PaletteEntry kPicturePalette[] = {
    {'.', 0x00808000}, {'0', 0x00602810}, {'1', 0x00683018}, {'2', 0x00703820}, {'3', 0x00784028},
    {'4', 0x00804830}, {'5', 0x00885038}, {'6', 0x00905840}, {'7', 0x00986048}, {'w', 0x00FFFFFF},
    {'u', 0x004040FF}, {'d', 0x00FFC040},
};

// A rising price line with candles under it, scaled to a picture of width x height.
std::string ChartPicture(int width, int height, bool seeThroughGround) {
  std::string pixels(static_cast<std::size_t>(width) * height, '0');
  auto at = [&](int x, int y) -> char& { return pixels[static_cast<std::size_t>(y) * width + x]; };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) at(x, y) = seeThroughGround ? '.' : static_cast<char>('0' + y * 8 / height);
  }
  const int candles = width >= 100 ? 16 : 5;
  const int step = width / candles;
  for (int i = 0; i < candles; ++i) {
    // Prices rise with a small saw-tooth: every third candle falls back.
    const int mid = height - 1 - (height * (i + 2)) / (candles + 4) + (i % 3 == 2 ? height / 12 : 0);
    const int half = height / 10 + 1;
    const char colour = i % 3 == 2 ? 'd' : 'u';
    const int left = i * step + step / 4;
    const int right = left + (step / 2 > 1 ? step / 2 : 1);
    for (int y = mid - half; y <= mid + half; ++y) {
      if (y < 0 || y >= height) continue;
      for (int x = left; x < right && x < width; ++x) at(x, y) = colour;
    }
  }
  for (int x = 0; x < width; ++x) {
    const int y = height - 1 - (height * 3 / 4) * x / width - height / 8;
    if (y >= 0 && y < height) at(x, y) = 'w';
    if (y + 1 >= 0 && y + 1 < height && height > 40) at(x, y + 1) = 'w';
  }
  return pixels;
}

// Diagonal ridges of a size grip, 10 x 10; '.' is left out.
const PaletteEntry kGripPalette[] = {{'.', 0x00808000}, {'l', 0x00FFFFFF}, {'d', 0x00808080}};
const char kGripPixels[] =
    ".........."
    "........ld"
    ".......ldd"
    "......ld.."
    ".....ld.ld"
    "....ld.ldd"
    "...ld.ld.."
    "..ld.ld.ld"
    ".ld.ld.ldd"
    "ld.ld.ld..";

const DialogControlResource kSplashControls[] = {
    {ControlKind::Picture, 7951, "#1590", {0, 0, 200, 75}},
};

const DialogControlResource kFrameAboutControls[] = {
    {ControlKind::Static, 7901, "「Tesvane」Brenlowバージョン", {10, 10, 180, 10}},
    {ControlKind::Static, 7902, "", {10, 24, 180, 10}},
    {ControlKind::Button, IDOK, "OK", {140, 44, 50, 14}, BS_DEFPUSHBUTTON | WS_TABSTOP},
};

const DialogResource kFrameDialogs[] = {
    {7950, "", nullptr, 0, {0, 0, 200, 75}, WS_POPUP | WS_VISIBLE | WS_BORDER | DS_CENTER, kSplashControls},
    {7900, "ﾊﾞｰｼﾞｮﾝ情報", nullptr, 0, {0, 0, 200, 64}, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
     kFrameAboutControls},
};

const StringResource kFrameStrings[] = {
    {ID_GROUP_SELECT, "ｸﾞﾙｰﾌﾟ選択"},
};

}  // namespace

const ResourceSet* FrameResources() {
  static const std::string splash = ChartPicture(kSplashWidth, kSplashHeight, false);
  static const std::string icon = ChartPicture(kIconSize, kIconSize, true);
  static const BitmapResource bitmaps[] = {
      {1590, kSplashWidth, kSplashHeight, kPicturePalette, splash.c_str()},
      {1591, 10, 10, kGripPalette, kGripPixels},
  };
  static const BitmapResource icons[] = {
      {1000, kIconSize, kIconSize, kPicturePalette, icon.c_str()},
  };
  static const ResourceSet set{{}, {}, kFrameStrings, bitmaps, icons, {}, kFrameDialogs};
  return &set;
}
