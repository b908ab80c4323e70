// The program's title: its main window's caption, by which other programs find it, the caption of
// its boxes and its profile's name.
#pragma once

inline constexpr const char* kProductTitle = "「Tesvane」Brenlowバージョン";
