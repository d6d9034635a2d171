#pragma once
// Pictures of screens for review: taken only when KELVARO_SCREENSHOT_DIR names a
// folder, so that an ordinary test run neither waits for pictures nor writes files.
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QQuickWindow>
#include <QString>
#include <QtTest/QtTest>

namespace Screenshots {
inline QString directory()
{
    return qEnvironmentVariable("KELVARO_SCREENSHOT_DIR");
}
inline bool wanted()
{
    return !directory().isEmpty();
}
// Lets pictures arrive and animations end for `settleMs`, then saves the window as
// `fileName` (".png" added when it has no suffix); nothing at all when not wanted.
inline void save(QQuickWindow *window, const QString &fileName, int settleMs = 0)
{
    if (!wanted() || !window)
        return;
    if (settleMs > 0)
        QTest::qWait(settleMs);
    QDir().mkpath(directory());
    const QString name = fileName.contains(QLatin1Char('.')) ? fileName : fileName + QStringLiteral(".png");
    if (!window->grabWindow().save(QDir(directory()).filePath(name)))
        qWarning("could not save the picture %s", qPrintable(name));
}
} // namespace Screenshots
