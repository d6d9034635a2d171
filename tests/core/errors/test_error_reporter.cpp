// The error reporter: what it masks, the report body, the limit of five distinct
// reports per run, and the errors that reach it from the log, from QML and from
// detached tasks.
#include "kelvaro_test.h"

#include "await_task.h"
#include "core/api/api_exception.h"
#include "core/errors/error_reporter.h"
#include "sandbox_server.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QCoroTimer>

namespace {
// The version "1.2.0" and build "15" are joined with a plus sign when sent, so the tests expect
// "1.2.0+15" in the x-app-version header.
DeviceInfo device()
{
    DeviceInfo d;
    d.id = QStringLiteral("device-secret-id");
    d.name = QStringLiteral("Test Mac");
    d.appVersion = QStringLiteral("1.2.0");
    d.build = QStringLiteral("15");
    return d;
}

// The type name is the same for each error made here, so two of them differ only in their text,
// and the text alone decides whether the reporter sees a repeat.
ReportedError error(const QString &text)
{
    return ReportedError{QStringLiteral("std::runtime_error"), text};
}

// Throws after the sleep, so the exception arises from the event loop when the code that started
// the task has already gone on and no caller is there to catch it.
QCoro::Task<void> failLater()
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    throw std::out_of_range("index 12 beyond the list");
}

// The server is declared before the reporter and so is destroyed after it. The constructor listens
// before it reads origin(), which is the address the reporter is given to send to.
struct Reporting {
    SandboxServer server;
    ErrorReporter reporter;
    Reporting()
    {
        installSampleRoutes(server);
        server.listen();
        reporter.install(device(), server.origin());
    }
    QList<SandboxRequest> reports() const { return server.requestsTo(QStringLiteral("/app/errors")); }
    // Takes the last element of the list, so at least one report must have arrived; the tests
    // check or wait for the number of requests before calling this.
    JsonValue lastBody() const { return JsonValue::parse(reports().last().body.toStdString()); }
};
} // namespace

class TestErrorReporter : public QObject {
    Q_OBJECT
private slots:
    void masksSecretsAndPersonalData_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Three kinds of secret in one text: the word "Bearer" survives while its token goes, and
        // both halves of the e-mail address are masked around the "@".
        QTest::newRow("bearer, e-mail and mobile")
            << "Bearer abc.DEF-12_x= failed for ali.reza+1@mail.example.com on 09121234567"
            << "Bearer *** failed for ***@*** on ***";
        // The prefix counts only at the start of a word: in "xzat_1" the letter before it keeps
        // the text as it is.
        QTest::newRow("server tokens") << "zat_9fK2 and zrt_77aa but xzat_1 stays" << "zat_*** and zrt_*** but xzat_1 stays";
        // Masking runs from the question mark to the next space, so the path and the "(404)"
        // behind it stay readable.
        QTest::newRow("query string") << "GET https://api.zendavo.ir/p/1?token=abc&x=1 (404)"
                                      << "GET https://api.zendavo.ir/p/1?*** (404)";
        // The fraction has eleven digits, more than the nine that are masked in the next row, yet
        // it stays because it follows a decimal point.
        QTest::newRow("decimal keeps its fraction") << "pi is 3.14159265358" << "pi is 3.14159265358";
        QTest::newRow("nine digits alone") << "order 123456789 failed" << "order *** failed";
        // Together with the row above this brackets the length at which a run of digits counts as
        // personal: nine are masked, seven are kept.
        QTest::newRow("seven digits stay") << "order 1234567 failed" << "order 1234567 failed";
        QTest::newRow("international mobile") << "call +989121234567" << "call ***";
        QTest::newRow("persian digits") << "کد ۰۹۱۲۱۲۳۴۵۶۷ نادرست" << "کد *** نادرست";
        QTest::newRow("arabic-indic digits") << "٠١٢٣٤٥٦٧٨" << "***";
        // The numeric id before the token stays, and the hyphen in "tok-en" belongs to the token,
        // so no "-en" may be left over.
        QTest::newRow("invitation token") << "/s/invitation/12/Xy9kLmN0pQ and zendavo://seller/invitation/7/tok-en"
                                          << "/s/invitation/12/*** and zendavo://seller/invitation/7/***";
        // Unlike a bare "Bearer" token, the scheme word is masked here too: all that follows the
        // header name goes.
        QTest::newRow("authorization header") << "Authorization: Basic dXNlcjpwYXNz" << "Authorization: ***";
    }
    void masksSecretsAndPersonalData()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ErrorReporter::scrub(text), expected);
    }

    void payloadShapeAndLimits()
    {
        // The prefix "StateError: " takes 12 characters of the limit, so of the 1200 letters 988
        // remain in a message of 1000.
        ReportedError e{QStringLiteral("StateError"), QString(1200, QLatin1Char('m'))};
        const JsonValue body = ErrorReporter::buildPayload(QStringLiteral("1.2.0+15"), e, QString(300, QLatin1Char('r')),
                                                           QString(5000, QLatin1Char('s')), QStringLiteral("bazaar"));
        std::vector<std::string> keys;
        for (auto it = body.begin(); it != body.end(); ++it)
            keys.push_back(it.key());
        // This order is not alphabetical, so the comparison also requires that the JSON object
        // keeps the order in which its keys were inserted.
        QCOMPARE(keys, (std::vector<std::string>{"message", "stack", "platform", "app_version", "store", "route"}));
        QCOMPARE(body["message"].get<std::string>().size(), size_t(1000));
        QVERIFY(QString::fromStdString(body["message"]).startsWith(QStringLiteral("StateError: mmm")));
        QCOMPARE(body["stack"].get<std::string>().size(), size_t(4000));
        QCOMPARE(body["route"].get<std::string>().size(), size_t(200));
        QCOMPARE(body["platform"], JsonValue("macos"));
        QCOMPARE(body["app_version"], JsonValue("1.2.0+15"));
        QCOMPARE(body["store"], JsonValue("bazaar"));
        // A missing route must read as JSON null, not as an empty string.
        QVERIFY(ErrorReporter::buildPayload(QStringLiteral("1"), e, std::nullopt, {}, {})["route"].is_null());
    }

    // The cut falls at whichever of "?" and "#" comes first, so the last case, with "#" before
    // "?", still gives "/c/cart". An empty route does not clear the one already set.
    void routeKeepsOnlyThePath()
    {
        ErrorReporter reporter;
        reporter.setCurrentRoute(QStringLiteral("/c/products?q=phone&brand=1#top"));
        QCOMPARE(reporter.currentRoute(), std::optional<QString>(QStringLiteral("/c/products")));
        reporter.setCurrentRoute(QString());
        QCOMPARE(reporter.currentRoute(), std::optional<QString>(QStringLiteral("/c/products")));
        reporter.setCurrentRoute(QStringLiteral("/c/cart#x?y"));
        QCOMPARE(reporter.currentRoute(), std::optional<QString>(QStringLiteral("/c/cart")));
    }

    void sendsAtMostFiveDistinctReports()
    {
        Reporting r;
        r.reporter.setCurrentRoute(QStringLiteral("/s/invitation/4/secret-token?next=/c"));
        for (int i = 0; i < 6; ++i)
            awaitTask(r.reporter.report(error(QStringLiteral("same failure")), QStringLiteral("at a\nat b")));
        QCOMPARE(r.reports().size(), 1);
        const SandboxRequest sent = r.reports().first();
        QCOMPARE(sent.header("x-app-version"), QByteArray("1.2.0+15"));
        QCOMPARE(sent.header("x-platform"), QByteArray("macos"));
        QCOMPARE(sent.header("x-app-store"), QByteArray("direct"));
        QCOMPARE(sent.header("accept-language"), QByteArray("fa"));
        // Headers that would identify the user or the device must not travel with a report,
        // although the reporter was given a device id and name.
        for (const char *absent : {"authorization", "x-device-id", "x-cart-token", "x-device-name"})
            QVERIFY2(!sent.headers.contains(absent), absent);
        QCOMPARE(r.lastBody()["route"], JsonValue("/s/invitation/4/***"));
        QCOMPARE(r.lastBody()["stack"], JsonValue("at a\nat b"));

        // "same failure" has used one of the five places, so "failure 0" to "failure 3" go out and
        // the last two are dropped: 1 + 4 = 5.
        for (int i = 0; i < 6; ++i)
            awaitTask(r.reporter.report(error(QStringLiteral("failure %1").arg(i))));
        QCOMPARE(r.reports().size(), 5);
        QCOMPARE(r.reporter.sentCount(), 5);
    }

    void ignoresWebFailuresAndErrorsBeforeInstall()
    {
        SandboxServer server;
        installSampleRoutes(server);
        QVERIFY(server.listen());
        ErrorReporter reporter;
        awaitTask(reporter.report(error(QStringLiteral("too early"))));
        reporter.install(device(), server.origin());
        // A network failure wrapped in an ApiException is filtered out even though the reporter is
        // now installed.
        awaitTask(reporter.report(
            ReportedError::fromException(std::make_exception_ptr(ApiException::ofCode(QStringLiteral("network"))))));
        // Checked after install(), so it also shows that the early error was not kept back and
        // sent later.
        QCOMPARE(server.requestsTo(QStringLiteral("/app/errors")).size(), 0);
        // A report the server does not take still counts.
        server.script("POST", "/app/errors", SandboxResponse::dropped(), 2);
        awaitTask(reporter.report(error(QStringLiteral("lost"))));
        // Counts the lost report alone: the two ignored errors took no place in the limit.
        QCOMPARE(reporter.sentCount(), 1);
    }

    void reportsLoggedQmlAndDetachedErrors()
    {
        Reporting r;
        // The expected message has to be registered before it is logged, or Qt Test would not
        // match it.
        QTest::ignoreMessage(QtCriticalMsg, "Cart: totals do not add up for user@example.com");
        qCritical("Cart: totals do not add up for user@example.com");
        QVERIFY(r.server.waitForRequests(1, 5000));
        QCOMPARE(r.lastBody()["message"], JsonValue("QtCritical: Cart: totals do not add up for ***@***"));

        QQmlEngine engine;
        QQmlComponent component(&engine);
        // Reading a property of the undefined name raises a ReferenceError while create()
        // evaluates the binding. The QML engine issues it as a warning, yet it must be reported,
        // unlike the plain qWarning() at the end.
        component.setData("import QtQml\nQtObject { property int n: missing.length }\n",
                          QUrl(QStringLiteral("qrc:/Kelvaro/Probe.qml")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ReferenceError: missing is not defined"));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY(r.server.waitForRequests(2, 5000));
        QVERIFY(QString::fromStdString(r.lastBody()["message"]).contains(QStringLiteral("ReferenceError")));

        runDetached(failLater());
        QVERIFY(r.server.waitForRequests(3, 5000));
        QCOMPARE(r.lastBody()["message"], JsonValue("std::out_of_range: index 12 beyond the list"));

        // Ordinary warnings are diagnostics, not errors.
        QTest::ignoreMessage(QtWarningMsg, "Preferences: write failed (disk full)");
        qWarning("Preferences: write failed (disk full)");
        // Absence can only be shown by waiting: the pause gives a wrongly sent report time to
        // arrive. Three of five places are used, so the limit is not what holds it back.
        QTest::qWait(100);
        QCOMPARE(r.reports().size(), 3);
    }
};

KELVARO_TEST(TestErrorReporter)
#include "test_error_reporter.moc"
