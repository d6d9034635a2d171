// An answer that streams without end (chunked, never finishing) is ended as soon as it
// passes the call's limit, with the unreadable-answer message, and the client takes in
// little more than the limit even while its thread is too busy to read: the server
// runs in a thread of its own and counts what the connection took from it. Pictures
// are bounded by the image loader's own limit in the same way.
#include "kelvaro_test.h"

#include "api_fixture.h"
#include "core/api/api_exception.h"
#include "core/widgets/network_image.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

namespace {
// A substitute server in a thread of its own, so that it goes on sending while the
// test's thread is blocked.
class ServerOnItsOwnThread {
public:
    ServerOnItsOwnThread()
    {
        m_anchor->moveToThread(&m_thread);
        m_thread.start();
        run([this] {
            m_server = new SandboxServer;
            m_server->listen();
        });
    }
    ~ServerOnItsOwnThread()
    {
        run([this] { delete m_server; });
        m_anchor->deleteLater();
        m_thread.quit();
        m_thread.wait();
    }
    template <typename F> void run(F f) { QMetaObject::invokeMethod(m_anchor, f, Qt::BlockingQueuedConnection); }
    QString origin() const { return m_server->origin(); }
    qint64 streamedBytes() const { return m_server->streamedBytes(); }
    SandboxServer *server() { return m_server; }

private:
    QThread m_thread;
    QObject *m_anchor = new QObject;
    SandboxServer *m_server = nullptr;
};

// Whether this process's resident memory tells what the client holds: under the
// address sanitizer, freed blocks wait in its quarantine (and its shadow memory grows
// with them), so there only what the connection took is checked.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kStreamedResidentMemoryTells = false;
#else
constexpr bool kStreamedResidentMemoryTells = true;
#endif

// The resident memory of this process in bytes.
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toLongLong() * 4096;
}

struct StreamOutcome {
    bool done = false;
    std::optional<ApiException> error;
};
QCoro::Task<void> followStream(QCoro::Task<ApiResponse> task, std::shared_ptr<StreamOutcome> outcome)
{
    try {
        co_await std::move(task);
    } catch (const ApiException &e) {
        outcome->error = e;
    }
    outcome->done = true;
}
} // namespace

class TestStreamedAnswer : public QObject {
    Q_OBJECT
private slots:
    void anEndlessAnswerEndsAtItsLimit_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("ownLimit"); // 0: the client's
        QTest::addColumn<int>("busyMs");      // how long the thread is blocked once the answer flows
        QTest::newRow("profile, thread free") << QStringLiteral("/me") << qint64(0) << 0;
        QTest::newRow("profile, thread busy") << QStringLiteral("/me") << qint64(0) << 1500;
        QTest::newRow("home, own small limit, thread busy") << QStringLiteral("/home") << qint64(256 * 1024) << 1500;
    }
    void anEndlessAnswerEndsAtItsLimit()
    {
        QFETCH(QString, path);
        QFETCH(qint64, ownLimit);
        QFETCH(int, busyMs);
        ApiFixture f;
        ServerOnItsOwnThread remote;
        const QByteArray piece = QByteArray("{\"data\":{\"name\":\"") + QByteArray(16 * 1024 - 17, 'a');
        remote.run([&] {
            remote.server()->script("GET", path,
                                    SandboxResponse::raw(200, piece, "application/json").withHeader("X-Sandbox-Endless", "1"));
        });
        ApiClient api(&f.tokens, &f.cart, f.device, &f.bus, remote.origin());
        RequestOptions options;
        options.answerLimit = ownLimit;
        const qint64 limit = ownLimit > 0 ? ownLimit : api.answerLimit();
        const qint64 residentBefore = residentBytes();

        auto outcome = std::make_shared<StreamOutcome>();
        followStream(api.get(path, nullptr, std::move(options)), outcome);
        QElapsedTimer flowing;
        flowing.start();
        while (remote.streamedBytes() == 0 && !outcome->done && flowing.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The window's thread drawing a heavy page: nothing of the answer is taken
        // meanwhile, and the server sends all the connection takes.
        if (busyMs > 0)
            QThread::msleep(busyMs);
        QElapsedTimer waited;
        waited.start();
        while (!outcome->done && waited.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const qint64 streamed = remote.streamedBytes();
        const qint64 grown = residentBytes() - residentBefore;
        qInfo("limit %lld KiB: %lld KiB sent, resident memory %+lld KiB", limit / 1024, streamed / 1024, grown / 1024);

        QVERIFY2(outcome->done, "the endless answer was not ended");
        QVERIFY(outcome->error);
        QCOMPARE(outcome->error->code, QStringLiteral("parse"));
        QCOMPARE(outcome->error->message, ApiErrorTexts::unreadableAnswer());
        // What the connection took: the limit, the reply's small buffer and what the
        // system's socket buffers hold on either side.
        const qint64 slack = 8 * 1024 * 1024;
        QVERIFY2(streamed <= limit + slack,
                 qPrintable(QStringLiteral("%1 KiB sent for a limit of %2 KiB").arg(streamed / 1024).arg(limit / 1024)));
        QVERIFY2(!kStreamedResidentMemoryTells || grown <= limit + slack,
                 qPrintable(QStringLiteral("memory grew by %1 KiB for a limit of %2 KiB").arg(grown / 1024).arg(limit / 1024)));
    }

    // A picture that streams without end, or declares a length past the loader's
    // limit, fails as too large at once; the connection took little more than the
    // limit even while the window's thread was busy. A picture within it loads.
    void aPictureEndsAtTheLoadersLimit_data()
    {
        QTest::addColumn<QString>("kind"); // "endless", "declared" (too long) or "within"
        QTest::addColumn<int>("busyMs");
        QTest::newRow("endless, thread free") << QStringLiteral("endless") << 0;
        QTest::newRow("endless, thread busy") << QStringLiteral("endless") << 1500;
        QTest::newRow("declared past the limit") << QStringLiteral("declared") << 0;
        QTest::newRow("within the limit") << QStringLiteral("within") << 0;
    }
    void aPictureEndsAtTheLoadersLimit()
    {
        QFETCH(QString, kind);
        QFETCH(int, busyMs);
        const qint64 limit = 1024 * 1024;
        QByteArray picture;
        {
            QImage image(300, 200, QImage::Format_RGB32);
            image.fill(QColor(0x7C, 0x3A, 0xED));
            QBuffer buffer(&picture);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
        }
        const SandboxResponse answer = kind == u"endless"
            ? SandboxResponse::raw(200, QByteArray(16 * 1024, 'p'), "image/png").withHeader("X-Sandbox-Endless", "1")
            : kind == u"declared" ? SandboxResponse::raw(200, picture + QByteArray(limit, '\0'), "image/png")
                                  : SandboxResponse::raw(200, picture, "image/png");
        ServerOnItsOwnThread remote;
        remote.run([&] { remote.server()->script("GET", QStringLiteral("/pictures/p.png"), answer); });
        QTemporaryDir cache;
        ImageLoader loader(cache.path());
        loader.setDownloadLimit(limit);
        const qint64 residentBefore = residentBytes();

        std::optional<QString> failure;
        QSize loaded;
        ImageJob *job = loader.load(QUrl(remote.origin() + SandboxServer::apiBasePath() + QStringLiteral("/pictures/p.png")));
        connect(job, &ImageJob::failed, this, [&failure](const QString &reason) { failure = reason; });
        connect(job, &ImageJob::done, this, [&loaded](const QImage &image) { loaded = image.size(); });
        const auto answered = [&] { return failure.has_value() || loaded.isValid(); };
        QElapsedTimer flowing;
        flowing.start();
        while (kind == u"endless" && remote.streamedBytes() == 0 && !answered() && flowing.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (busyMs > 0)
            QThread::msleep(busyMs);
        QElapsedTimer waited;
        waited.start();
        while (!answered() && waited.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const qint64 streamed = remote.streamedBytes();
        const qint64 grown = residentBytes() - residentBefore;
        qInfo("picture limit %lld KiB: %lld KiB streamed, resident memory %+lld KiB", limit / 1024, streamed / 1024,
              grown / 1024);

        QVERIFY2(answered(), "the picture was not ended");
        if (kind == u"within") {
            QCOMPARE(loaded, QSize(300, 200));
            return;
        }
        QVERIFY(failure);
        QCOMPARE(*failure, QStringLiteral("larger than %1 bytes").arg(limit));
        const qint64 slack = 8 * 1024 * 1024;
        QVERIFY2(streamed <= limit + slack,
                 qPrintable(QStringLiteral("%1 KiB sent for a limit of %2 KiB").arg(streamed / 1024).arg(limit / 1024)));
        QVERIFY2(!kStreamedResidentMemoryTells || grown <= limit + slack,
                 qPrintable(QStringLiteral("memory grew by %1 KiB for a limit of %2 KiB").arg(grown / 1024).arg(limit / 1024)));
    }

    // A picture kept in the disk cache loads again from it, by a loader of a later start,
    // while the server would now fail it.
    void aPictureKeptOnDiskLoadsAgain()
    {
        QByteArray picture;
        {
            QImage image(120, 80, QImage::Format_RGB32);
            image.fill(QColor(0x0E, 0x74, 0x90));
            QBuffer buffer(&picture);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
        }
        ServerOnItsOwnThread remote;
        const QString path = QStringLiteral("/pictures/kept.png");
        remote.run([&] {
            remote.server()->script(
                "GET", path, SandboxResponse::raw(200, picture, "image/png").withHeader("Cache-Control", "max-age=86400"));
        });
        const QUrl url(remote.origin() + SandboxServer::apiBasePath() + path);
        QTemporaryDir cache;
        const auto loadOnce = [&](ImageLoader &loader) {
            std::optional<QString> failure;
            QSize loaded;
            ImageJob *job = loader.load(url);
            connect(job, &ImageJob::failed, this, [&failure](const QString &reason) { failure = reason; });
            connect(job, &ImageJob::done, this, [&loaded](const QImage &image) { loaded = image.size(); });
            QElapsedTimer waited;
            waited.start();
            while (!failure && !loaded.isValid() && waited.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            return failure ? *failure : loaded.isValid() ? QStringLiteral("%1x%2").arg(loaded.width()).arg(loaded.height())
                                                         : QStringLiteral("no answer");
        };
        {
            ImageLoader first(cache.path());
            QCOMPARE(loadOnce(first), QStringLiteral("120x80"));
        }
        remote.run([&] { remote.server()->script("GET", path, SandboxResponse::raw(500, "down", "text/plain")); });
        ImageLoader later(cache.path());
        QCOMPARE(loadOnce(later), QStringLiteral("120x80"));
    }
};

KELVARO_TEST(TestStreamedAnswer)
#include "test_streamed_answer.moc"
