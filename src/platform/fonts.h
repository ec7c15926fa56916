// The windows' font. The designs ask for "ＭＳ Ｐゴシック", which a Linux desktop
// lacks; IPAPGothic stands in for it with the same proportional metrics.
#pragma once

#include <QFont>

namespace zandrik::platform {

inline constexpr const char* WindowFontFamily = "ＭＳ Ｐゴシック";
inline constexpr const char* SubstituteFontFamily = "IPAPGothic";

// Registers the substitution and makes the 12-pixel window font the
// application's default. Call once after the application object exists.
void InstallWindowFont();

QFont WindowFont(int pixelHeight = 12);

}  // namespace zandrik::platform
