// The substitute marketplace server with its sample data, for running the program
// without the real server.
#include "sandbox_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

void sandboxAuthBanner();

// Listening comes last, so that no request meets a server without its routes, log or settings. A
// log that can't be opened or a port that can't be bound ends the program with 1.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Kelvaro substitute marketplace server (loopback only)"));
    parser.addHelpOption();
    QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0: any free port)."),
                                  QStringLiteral("port"), QStringLiteral("8787"));
    QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Folder for files the server keeps."),
                                  QStringLiteral("dir"));
    QCommandLineOption minVersionOption(QStringLiteral("min-version"),
                                        QStringLiteral("Oldest application version the configuration allows."),
                                        QStringLiteral("version"));
    parser.addOption(portOption);
    parser.addOption(dataOption);
    QCommandLineOption logOption(QStringLiteral("log"),
                                 QStringLiteral("File to which each answered request is written as a line "
                                                "(method and decoded path), for the benchmark scripts."),
                                 QStringLiteral("file"));
    parser.addOption(minVersionOption);
    parser.addOption(logOption);
    // Exits here on --help or an unknown option, before the server is created.
    parser.process(app);

    SandboxServer server;
    if (parser.isSet(dataOption)) {
        const QString dir = QDir(parser.value(dataOption)).absolutePath();
        QDir().mkpath(dir);
        // Stored before installSampleRoutes runs, so that route setup can already read it.
        server.state()["data_dir"] = dir.toStdString();
    }
    installSampleRoutes(server);
    // Declared outside the if because the lambda keeps a reference to it for as long as app.exec()
    // runs.
    QFile log(parser.value(logOption));
    if (parser.isSet(logOption)) {
        if (!log.open(QIODevice::WriteOnly | QIODevice::Append)) {
            std::fprintf(stderr, "sandbox: cannot write %s\n", qPrintable(log.fileName()));
            return 1;
        }
        QObject::connect(&server, &SandboxServer::answerSent, &server, [&log](const SandboxRequest &request) {
            log.write(request.method + ' ' + request.path.toUtf8() + '\n');
            // Flushed per request, so that a script can read the line while the server is still
            // running.
            log.flush();
        });
    }
    // Comes after installSampleRoutes, so that configuration written during route setup can't
    // overwrite it.
    if (parser.isSet(minVersionOption))
        server.state()["config"]["app"]["min_version"] = parser.value(minVersionOption).toStdString();
    if (!server.listen(quint16(parser.value(portOption).toUInt()))) {
        std::fprintf(stderr, "sandbox: cannot listen on 127.0.0.1:%s\n", qPrintable(parser.value(portOption)));
        return 1;
    }
    std::printf("sandbox: serving the sample marketplace at %s%s\n", qPrintable(server.origin()),
                qPrintable(SandboxServer::apiBasePath()));
    std::printf("sandbox: sign in with any mobile number; the one-time code is printed here\n");
    // A redirected stdout is buffered in blocks; without the flush a script waiting for these
    // lines wouldn't see them.
    std::fflush(stdout);
    sandboxAuthBanner();
    return app.exec();
}
