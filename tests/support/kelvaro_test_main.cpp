#include "await_task.h"
#include "kelvaro_test.h"

#include <QApplication>
#include <QTemporaryDir>

std::vector<kelvaro_test::Entry> &kelvaro_test::registry()
{
    static std::vector<Entry> entries;
    return entries;
}

namespace {
// Qt Test writes each "-o file,format" afresh for every class it runs: when a program
// runs several classes, each class writes a file of its own, named after it
// (results.xml becomes results.TestCart.xml). Standard output ("-") stays as it is.
QStringList argumentsFor(QStringList args, const QString &className, bool several)
{
    if (!several)
        return args;
    for (int i = args.indexOf(QStringLiteral("-o")); i > 0 && i + 1 < args.size();
         i = args.indexOf(QStringLiteral("-o"), i + 2)) {
        QString &output = args[i + 1];
        const int comma = output.lastIndexOf(QLatin1Char(','));
        QString file = comma < 0 ? output : output.left(comma);
        if (file == QLatin1String("-"))
            continue;
        const int slash = file.lastIndexOf(QLatin1Char('/'));
        const int dot = file.lastIndexOf(QLatin1Char('.'));
        const int at = dot > slash + 1 ? dot : int(file.size());
        file.insert(at, QLatin1Char('.') + className);
        output = comma < 0 ? file : file + output.mid(comma);
    }
    return args;
}
} // namespace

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
    const bool several = only.size() != 1;
    int failed = 0;
    int ran = 0;
    for (const auto &entry : kelvaro_test::registry()) {
        if (!only.isEmpty() && !only.contains(QLatin1String(entry.name)))
            continue;
        std::unique_ptr<QObject> test(entry.make());
        ++ran;
        try {
            failed += QTest::qExec(test.get(), argumentsFor(args, QLatin1String(entry.name), several));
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
