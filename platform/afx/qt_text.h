// Conversion between the system's CP932 text and Qt's strings (inside platform/
// only).
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/win/text.h"

inline QString QStringFromCp932(std::string_view text) { return QString::fromStdString(Cp932ToUtf8(text)); }
inline std::string Cp932FromQString(const QString& text) { return Utf8ToCp932(text.toStdString()); }
