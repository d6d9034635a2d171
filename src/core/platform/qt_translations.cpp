/*
 * Tries to install one translator for each of two Qt catalogues, using the first folder that
 * yields a loadable file. A missing catalogue is logged and skipped without stopping the other.
 */
#include "core/platform/qt_translations.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace {
QStringList qtTranslationFolders()
{
    const QString program = QCoreApplication::applicationDirPath();
    // Order is precedence: folders placed relative to the program come before Qt's own.
    return {program + QStringLiteral("/translations"), program + QStringLiteral("/../Resources/translations"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}
} // namespace

QList<QTranslator *> installQtTranslations(QCoreApplication &app, const QLocale &locale)
{
    QList<QTranslator *> installed;
    for (const char *catalogue : {"qt", "qtdeclarative"}) {
        auto *translator = new QTranslator(&app);
        bool loaded = false;
        for (const QString &folder : qtTranslationFolders()) {
            // load() falls back from the full locale to the language, so for fa_IR a qt_fa file is
            // enough.
            if (QDir(folder).exists() && translator->load(locale, QLatin1String(catalogue), QStringLiteral("_"), folder)) {
                loaded = true;
                break;
            }
        }
        if (loaded && QCoreApplication::installTranslator(translator)) {
            installed.append(translator);
        } else {
            // The application is already its parent, so without this an unused translator would
            // stay until exit.
            delete translator;
            qDebug().noquote() << "QtTranslations: no catalogue" << catalogue << "for" << locale.name()
                               << "(Qt's own texts stay in English)";
        }
    }
    return installed;
}
