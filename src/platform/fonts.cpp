/*
 * Builds the window font by family name and pixel size, so the screen's DPI setting does not scale
 * it as it would a point size.
 */
#include "platform/fonts.h"

#include <QApplication>

namespace zandrik::platform {

QFont WindowFont(int pixelHeight) {
    QFont font(QString::fromUtf8(WindowFontFamily));
    font.setPixelSize(pixelHeight);
    return font;
}

void InstallWindowFont() {
    QFont::insertSubstitution(QString::fromUtf8(WindowFontFamily),
                              QString::fromUtf8(SubstituteFontFamily));
    QApplication::setFont(WindowFont(12));
}

}  // namespace zandrik::platform
