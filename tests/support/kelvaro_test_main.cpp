#include "await_task.h"
#include "kelvaro_test.h"

#include <QApplication>
#include <QTemporaryDir>

std::vector<kelvaro_test::Entry> &kelvaro_test::registry()
{
    static std::vector<Entry> entries;
    return entries;
}

// Runs every registered test class. Arguments after the program name are passed to
// each class (for example a function name); "-class Name" picks a class, and may be
// given more than once.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir dataDir;
    if (qEnvironmentVariableIsEmpty("KELVARO_DATA_DIR"))
        qputenv("KELVARO_DATA_DIR", dataDir.path().toUtf8());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kelvaro-tests"));

    QStringList args = app.arguments();
    QStringList only;
    for (int classAt = args.indexOf(QStringLiteral("-class")); classAt > 0 && classAt + 1 < args.size();
         classAt = args.indexOf(QStringLiteral("-class"))) {
        only.append(args.at(classAt + 1));
        args.remove(classAt, 2);
    }
    int failed = 0;
    int ran = 0;
    for (const auto &entry : kelvaro_test::registry()) {
        if (!only.isEmpty() && !only.contains(QLatin1String(entry.name)))
            continue;
        std::unique_ptr<QObject> test(entry.make());
        ++ran;
        try {
            failed += QTest::qExec(test.get(), args);
        } catch (const kelvaro_test::TestFunctionAborted &) {
            // A task awaited by a test function failed; the failure has been reported
            // with its message and the rest of this class is skipped.
            ++failed;
        } catch (...) {
            qWarning("%s: ended by an exception", entry.name);
            ++failed;
        }
    }
    if (ran == 0 || (!only.isEmpty() && ran != only.size())) {
        qWarning("no test class ran, or a class asked for is not in this program");
        return 1;
    }
    return failed == 0 ? 0 : 1;
}
