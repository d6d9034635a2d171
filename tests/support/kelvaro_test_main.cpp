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

// The test functions of a class as Qt Test finds them: private slots without
// parameters, neither a data function nor one of the set-up and clean-up slots.
QStringList testFunctionsOf(const QObject *test)
{
    static const QStringList special{QStringLiteral("initTestCase"), QStringLiteral("initTestCase_data"),
                                     QStringLiteral("cleanupTestCase"), QStringLiteral("init"),
                                     QStringLiteral("cleanup")};
    QStringList names;
    const QMetaObject *meta = test->metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        const QString name = QString::fromLatin1(method.name());
        if (method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Private
            && method.parameterCount() == 0 && !name.endsWith(QLatin1String("_data")) && !special.contains(name))
            names.append(name);
    }
    return names;
}
} // namespace

// Runs every registered test class. Arguments after the program name are passed to
// each class (for example a function name); "-class Name" picks a class, and may be
// given more than once. "-part K/N" runs the K-th of N shares of each class's test
// functions (every N-th in the order they are declared, starting at the K-th), so that
// a long class can run as several processes side by side.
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
    int part = 0;
    int parts = 0;
    if (const int partAt = args.indexOf(QStringLiteral("-part")); partAt > 0 && partAt + 1 < args.size()) {
        const QStringList kn = args.at(partAt + 1).split(QLatin1Char('/'));
        part = kn.value(0).toInt();
        parts = kn.value(1).toInt();
        args.remove(partAt, 2);
        if (parts < 1 || part < 1 || part > parts) {
            qWarning("-part takes K/N with 1 <= K <= N");
            return 1;
        }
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
            QStringList classArgs = argumentsFor(args, QLatin1String(entry.name), several);
            if (parts > 0) {
                const QStringList functions = testFunctionsOf(test.get());
                for (int i = part - 1; i < functions.size(); i += parts)
                    classArgs.append(functions.at(i));
                if (classArgs.size() == args.size()) // no function falls to this share
                    continue;
            }
            failed += QTest::qExec(test.get(), classArgs);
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
