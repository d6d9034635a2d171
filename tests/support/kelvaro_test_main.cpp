#include "await_task.h"
#include "kelvaro_test.h"

#include <QApplication>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <array>
#include <csignal>
#include <cstring>
#include <unistd.h>

std::vector<kelvaro_test::Entry> &kelvaro_test::registry()
{
    static std::vector<Entry> entries;
    return entries;
}

namespace {
// The "-o file,format" outputs with `.name` set before each file's extension
// (results.xml becomes results.name.xml); standard output ("-") stays as it is.
QStringList withOutputsNamed(QStringList args, const QString &name)
{
    for (int i = args.indexOf(QStringLiteral("-o")); i > 0 && i + 1 < args.size();
         i = args.indexOf(QStringLiteral("-o"), i + 2)) {
        QString &output = args[i + 1];
        const int comma = output.lastIndexOf(QLatin1Char(','));
        QString file = comma < 0 ? output : output.left(comma);
        if (file == QLatin1String("-"))
            continue;
        const int slash = file.lastIndexOf(QLatin1Char('/'));
        const int dot = file.lastIndexOf(QLatin1Char('.'));
        file.insert(dot > slash + 1 ? dot : int(file.size()), QLatin1Char('.') + name);
        output = comma < 0 ? file : file + output.mid(comma);
    }
    return args;
}

// Qt Test writes each "-o file,format" afresh for every class it runs: when a program
// runs several classes, each class writes a file of its own, named after it
// (results.xml becomes results.TestCart.xml).
QStringList argumentsFor(const QStringList &args, const QString &className, bool several)
{
    return several ? withOutputsNamed(args, className) : args;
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

// The data rows of each test function of a class, in order, as "-datatags" lists them
// (one line per row: class, function, row name); functions without rows are absent.
QHash<QString, QStringList> dataTagsOf(const QString &className)
{
    QProcess lister;
    lister.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("-class"), className, QStringLiteral("-datatags")});
    lister.waitForFinished(60000);
    QHash<QString, QStringList> tags;
    const QString prefix = className + QLatin1Char(' ');
    const QStringList lines = QString::fromUtf8(lister.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (!line.startsWith(prefix))
            continue;
        const QString rest = line.mid(prefix.size());
        const int space = int(rest.indexOf(QLatin1Char(' ')));
        if (space > 0)
            tags[rest.left(space)].append(rest.mid(space + 1));
    }
    return tags;
}

// What is left to run of a class after a test function was ended by a failed task:
// the later rows of that function and the functions after it, within the selection the
// class was started with (every function when none was named).
QStringList remainingAfter(const kelvaro_test::TestFunctionAborted &aborted, const QStringList &selection,
                           const QString &className)
{
    QStringList remaining;
    bool after = false;
    for (const QString &item : selection) {
        const QString function = item.section(QLatin1Char(':'), 0, 0);
        if (after) {
            remaining.append(item);
            continue;
        }
        if (function != aborted.function)
            continue;
        after = true;
        if (aborted.dataTag.isEmpty() || item.contains(QLatin1Char(':')))
            continue; // the whole function, or the one row named, has run
        const QStringList tags = dataTagsOf(className).value(function);
        for (int i = int(tags.indexOf(aborted.dataTag)) + 1; i > 0 && i < tags.size(); ++i)
            remaining.append(function + QLatin1Char(':') + tags.at(i));
    }
    return remaining;
}

// A later run of a class after an aborted function writes its results beside the
// first run's ("-o results.xml" becomes results.2.xml), which keep the failure.
QStringList withRunNumber(const QStringList &args, int run)
{
    return withOutputsNamed(args, QString::number(run));
}

// A fatal signal ends the program at once, after one line that names it and the test
// function it stopped. Qt Test's own handler is switched off (-nocrashhandler): it is
// installed again by every class a program runs, leaves itself in place when the
// handler before it was the default one, and so takes itself for the handler to chain
// back to; an abort then raised the signal again and again, printing "Received signal"
// for as long as the program was let run. This one is installed once, before any
// class, and hands the signal to what was there before it (the default action, or a
// sanitizer's own handler, which then reports the fault).
const char *g_runningClass = "";
constexpr std::array kRunnerFatalSignals{SIGABRT, SIGILL, SIGBUS, SIGFPE, SIGSEGV, SIGHUP, SIGINT, SIGQUIT, SIGTERM};
std::array<struct sigaction, kRunnerFatalSignals.size()> g_formerFatalActions{};

void writeToStderrSafely(const char *text)
{
    if (text)
        (void)!::write(STDERR_FILENO, text, std::strlen(text));
}

void reportFatalSignal(int signum, siginfo_t *info, void *)
{
    char number[12];
    int at = sizeof number - 1;
    number[at] = '\0';
    for (int n = signum; n > 0 || at == int(sizeof number) - 1; n /= 10)
        number[--at] = char('0' + n % 10);
    writeToStderrSafely("Received signal ");
    writeToStderrSafely(number + at);
    writeToStderrSafely(" in ");
    writeToStderrSafely(g_runningClass);
    writeToStderrSafely("::");
    writeToStderrSafely(QTest::currentTestFunction());
    if (const char *tag = QTest::currentDataTag(); tag && *tag) {
        writeToStderrSafely("(");
        writeToStderrSafely(tag);
        writeToStderrSafely(")");
    }
    writeToStderrSafely("; the program ends\n");
    for (size_t i = 0; i < kRunnerFatalSignals.size(); ++i) {
        if (kRunnerFatalSignals[i] != signum)
            continue;
        struct sigaction former = g_formerFatalActions[i];
        if (former.sa_handler == SIG_IGN)
            former.sa_handler = SIG_DFL;
        sigaction(signum, &former, nullptr);
        break;
    }
    // A fault the processor raised happens again on return and meets the former
    // handler; a signal sent (an abort, a kill) is sent again, and is delivered once
    // this handler returns.
    const bool fault = signum == SIGILL || signum == SIGBUS || signum == SIGFPE || signum == SIGSEGV;
    if (!fault || !info || info->si_code <= 0)
        raise(signum);
}

void installFatalSignalReport()
{
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = reportFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signum : kRunnerFatalSignals)
        sigaddset(&action.sa_mask, signum);
    for (size_t i = 0; i < kRunnerFatalSignals.size(); ++i)
        sigaction(kRunnerFatalSignals[i], &action, &g_formerFatalActions[i]);
}

// Qt Test's options that take the next argument as their value.
const QStringList kOptionsWithValue{QStringLiteral("-o"), QStringLiteral("-maxwarnings"),
                                    QStringLiteral("-eventdelay"), QStringLiteral("-keydelay"),
                                    QStringLiteral("-mousedelay"), QStringLiteral("-iterations"),
                                    QStringLiteral("-median"), QStringLiteral("-minimumvalue"),
                                    QStringLiteral("-minimumtotal"), QStringLiteral("-perfcounter"),
                                    QStringLiteral("-seed"), QStringLiteral("-platform")};

// Runs one class with the given options and selection of functions (all when empty).
// Returns the number of failures, counting a function ended by a failed task as one.
int runClass(const kelvaro_test::Entry &entry, const QStringList &options, QStringList selection)
{
    int failed = 0;
    for (int run = 1;; ++run) {
        std::unique_ptr<QObject> test(entry.make());
        const QStringList all = testFunctionsOf(test.get());
        if (selection.isEmpty())
            selection = all;
        QStringList args = run == 1 ? options : withRunNumber(options, run);
        args.insert(qMin(qsizetype(1), args.size()), QStringLiteral("-nocrashhandler"));
        g_runningClass = entry.name;
        // The first run names no function when none was asked for, so that Qt Test
        // reports it as it always has.
        if (run > 1 || selection != all)
            args += selection;
        try {
            return failed + QTest::qExec(test.get(), args);
        } catch (const kelvaro_test::TestFunctionAborted &aborted) {
            // A task awaited by a test function failed and its failure is reported. Qt
            // Test ended the class there: clean up as it would have, then go on with
            // what is left on a fresh instance.
            ++failed;
            for (const char *slot : {"cleanup", "cleanupTestCase"}) {
                if (test->metaObject()->indexOfMethod(QByteArray(slot) + "()") < 0)
                    continue;
                try {
                    QMetaObject::invokeMethod(test.get(), slot, Qt::DirectConnection);
                } catch (...) {
                    qWarning("%s: %s ended by an exception", entry.name, slot);
                }
            }
            selection = remainingAfter(aborted, selection, QLatin1String(entry.name));
            if (selection.isEmpty())
                return failed;
        } catch (...) {
            qWarning("%s: ended by an exception", entry.name);
            return failed + 1;
        }
    }
}
} // namespace

// Runs every registered test class. Arguments after the program name are passed to
// each class (for example a function name); "-class Name" picks a class, and may be
// given more than once. "-part K/N" runs the K-th of N shares of each class's test
// functions and their data rows (every N-th row in the order they are declared,
// starting at the K-th), so that a long class can run as several processes side by
// side. A test function ended by a failed task ends only itself.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir dataDir;
    if (qEnvironmentVariableIsEmpty("KELVARO_DATA_DIR"))
        qputenv("KELVARO_DATA_DIR", dataDir.path().toUtf8());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kelvaro-tests"));
    installFatalSignalReport();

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
        ++ran;
        QStringList classArgs = argumentsFor(args, QLatin1String(entry.name), several);
        // Function names given on the command line are the class's selection.
        QStringList selection;
        {
            std::unique_ptr<QObject> probe(entry.make());
            const QStringList functions = testFunctionsOf(probe.get());
            for (int i = int(classArgs.size()) - 1; i >= 1; --i) {
                if (functions.contains(classArgs.at(i).section(QLatin1Char(':'), 0, 0))
                    && !kOptionsWithValue.contains(classArgs.at(i - 1))) {
                    selection.prepend(classArgs.at(i));
                    classArgs.removeAt(i);
                }
            }
            if (parts > 0) {
                // Shares are dealt row by row, so that one long table is spread too.
                const QHash<QString, QStringList> tags = dataTagsOf(QLatin1String(entry.name));
                QStringList rows;
                for (const QString &item : selection.isEmpty() ? functions : selection) {
                    const QStringList ofItem = tags.value(item);
                    if (ofItem.isEmpty() || item.contains(QLatin1Char(':')))
                        rows.append(item);
                    for (const QString &tag : ofItem)
                        rows.append(item + QLatin1Char(':') + tag);
                }
                selection.clear();
                for (int i = part - 1; i < rows.size(); i += parts)
                    selection.append(rows.at(i));
                if (selection.isEmpty()) // nothing falls to this share
                    continue;
            }
        }
        failed += runClass(entry, classArgs, selection);
    }
    if (ran == 0 || (!only.isEmpty() && ran != only.size())) {
        qWarning("no test class ran, or a class asked for is not in this program");
        return 1;
    }
    return failed == 0 ? 0 : 1;
}
