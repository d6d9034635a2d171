#pragma once
#include <QList>
#include <QLocale>

class QCoreApplication;
class QTranslator;

// Qt's own texts in the application's language: the system's file, save and print
// dialogs, standard buttons and Qt Quick's controls. Qt's catalogues ("qt_fa", which
// brings "qtbase_fa" with it, and "qtdeclarative_fa") are read from the program's own
// "translations" folder when it has one (a bundle), else from Qt's translations folder
// (Debian's qt6-translations-l10n). Gives the translators installed, owned by the
// application; none when no catalogue is found, and Qt's texts stay in English.
QList<QTranslator *> installQtTranslations(QCoreApplication &app, const QLocale &locale);
