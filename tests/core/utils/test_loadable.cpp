/*
 * Replays short scripts of load events on a Loadable string list and checks the state they end in.
 * QtTest runs states() once per row of states_data(); build() turns the row's steps into one
 * state, each step starting from the result of the one before. Settled, loading and failed are
 * compared separately because they can overlap, as when a reload runs on a settled state.
 */
#include "core/utils/loadable.h"

#include <QtTest>
#include <stdexcept>

using Suggestions = Loadable<QStringList>;

// Builds a state by applying steps to the start state:
// "data:a" settles a value, "reload" starts a load, "error" fails keeping the
// previous state, "fresh-error" fails without a previous state.
static Suggestions build(const QStringList &steps)
{
    // data() without an argument is settled yet holds no value, so an empty list of steps ends
    // with settled() true and hasValue() false.
    Suggestions state = Suggestions::data();
    for (const QString &step : steps) {
        // mid(5) drops the five characters of "data:", so "data:a" settles the list {"a"}. The
        // reload and error branches hand the current state on, which is how an earlier value
        // survives them; fresh-error passes none.
        if (step.startsWith(QLatin1String("data:")))
            state = Suggestions::data(QStringList{step.mid(5)});
        else if (step == QLatin1String("reload"))
            state = Suggestions::reloading(state);
        else if (step == QLatin1String("error"))
            state = Suggestions::error(std::make_exception_ptr(std::runtime_error("offline")), {}, state);
        else if (step == QLatin1String("fresh-error"))
            state = Suggestions::error(std::make_exception_ptr(std::runtime_error("offline")));
    }
    return state;
}

class TestLoadable : public QObject {
    Q_OBJECT
private slots:
    void states_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("value"); // empty: none
        QTest::addColumn<bool>("settled");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("failed");
        QTest::newRow("start") << QStringList{} << QStringList{} << true << false << false;
        QTest::newRow("reloading the start") << QStringList{"reload"} << QStringList{} << true << true << false;
        QTest::newRow("first load fails") << QStringList{"fresh-error"} << QStringList{} << false << false << true;
        QTest::newRow("reload after a first failure") << QStringList{"fresh-error", "reload"} << QStringList{} << false
                                                      << true << false;
        // data:a gives the value, reload adds loading, and error swaps loading for the failure
        // while the value and the settled flag stay.
        QTest::newRow("failed reload keeps the value") << QStringList{"data:a", "reload", "error"}
                                                       << QStringList{"a"} << true << false << true;
        QTest::newRow("reloading keeps the value") << QStringList{"data:a", "reload"} << QStringList{"a"} << true
                                                   << true << false;
        // Neither the reload nor the second error brings data, so the unsettled start is carried
        // through both.
        QTest::newRow("failure after a failure stays unsettled") << QStringList{"fresh-error", "reload", "error"}
                                                                 << QStringList{} << false << false << true;
        QTest::newRow("new value clears the failure") << QStringList{"fresh-error", "data:b"} << QStringList{"b"}
                                                      << true << false << false;
    }
    void states()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, value);
        QFETCH(bool, settled);
        QFETCH(bool, loading);
        QFETCH(bool, failed);
        const Suggestions state = build(steps);
        QCOMPARE(state.hasValue(), !value.isEmpty());
        if (state.hasValue())
            QCOMPARE(*state.value(), value);
        QCOMPARE(state.settled(), settled);
        QCOMPARE(state.loading(), loading);
        QCOMPARE(state.hasError(), failed);
    }

    void errorKeepsTheFailure()
    {
        const auto state = Suggestions::error(std::make_exception_ptr(std::runtime_error("offline")),
                                              QStringLiteral("at search"));
        QCOMPARE(state.stackTrace(), QStringLiteral("at search"));
        QCOMPARE(QString::fromUtf8(state.errorAs<std::runtime_error>()->what()), QStringLiteral("offline"));
        // runtime_error and logic_error are siblings under std::exception, so asking for the wrong
        // one gives null, as does asking a state that has no error.
        QVERIFY(!state.errorAs<std::logic_error>());
        QVERIFY(!Suggestions::data().errorAs<std::exception>());
    }
};

#include "kelvaro_test.h"
#include "test_loadable.moc"
KELVARO_TEST(TestLoadable)
