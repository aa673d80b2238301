/*
 * Builds the windows' fonts from the shared face at a pixel size; the message and status fonts
 * narrow it to 87 percent.
 */
#include "look.h"

#include <QStringList>

namespace dewvane::look {

QFont Font(int pixels, int stretch)
{
    QFont font(QString::fromLatin1(kFace));
    font.setPixelSize(pixels);
    font.setStyleHint(QFont::SansSerif);
    if (stretch != 100) font.setStretch(stretch);
    return font;
}

QFont MessageFont() { return Font(kWindowPixels, 87); }

QFont StatusFont() { return Font(10, 87); }

QFont MemoFont()
{
    // Starts from the window font so the 11-pixel size holds; only the families are replaced.
    QFont font = Font(kWindowPixels);
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QString::fromLatin1(kFace)});
    return font;
}

} // namespace dewvane::look
