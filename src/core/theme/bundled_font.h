#pragma once
#include <QString>

// Adds a font bundled with the program (":/assets/fonts/..."). A font stored as it is
// in the program is used where it lies, without a copy on the heap; a compressed one
// is read out first. The font database's id, or -1 when it is not a font.
int addBundledFont(const QString &path);
