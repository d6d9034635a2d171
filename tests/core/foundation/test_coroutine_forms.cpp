// The forms of passing values into coroutines that Debian 12's compiler (GCC 12)
// gets wrong: a temporary made inside the awaited expression is destroyed twice.
// Each case counts constructions and destructions of a small tracked value across
// one suspension; the forms the code base uses must balance. The wrong forms are
// expected to fail on GCC 12, so that a compiler or QCoro change that mends them
// (or breaks a right form) shows here.
#include "kelvaro_test.h"

#include "await_task.h"

#include <QCoroTimer>
#include <functional>

namespace {
struct Tally {
    int made = 0;
    int destroyed = 0;
};
// Shared by all Tracked objects. The test resets it before each form and runs the forms one after
// another, so a count belongs to one form only.
Tally tally;

// Copy and move constructors count as well, since each makes a further object that needs its own
// destruction, and a moved-from object is still destroyed. Assignment makes no object and is not
// counted.
struct Tracked {
    Tracked() { ++tally.made; }
    Tracked(const Tracked &) { ++tally.made; }
    Tracked(Tracked &&) noexcept { ++tally.made; }
    Tracked &operator=(const Tracked &) = default;
    Tracked &operator=(Tracked &&) = default;
    ~Tracked() { ++tally.destroyed; }
};

// It must declare no constructor and keep its members public: only then is it an aggregate that
// braces fill directly, which is the case under test.
struct Aggregate {
    Tracked tracked;
    int number = 0;
};

// The counterpart of Aggregate: its constructor and private members rule out aggregate
// initialization, so NotAggregate(5) calls a constructor.
class NotAggregate {
public:
    explicit NotAggregate(int number = 0) : m_number(number) {}
    int number() const { return m_number; }

private:
    Tracked m_tracked;
    int m_number;
};

Aggregate makeAggregate(int number)
{
    Aggregate a;
    a.number = number;
    return a;
}

// The awaited coroutines suspend once, so that the argument lives across a
// suspension as it does in every network call.
QCoro::Task<int> takeAggregate(Aggregate value)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    co_return value.number;
}

// The default argument is evaluated at the call, so its temporary arises within the caller's
// awaited expression although no braces are visible there.
QCoro::Task<int> takeDefaultedAggregate(Aggregate value = {}) // check_coroutines: allow
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    co_return value.number;
}

QCoro::Task<int> takeNotAggregate(NotAggregate value)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    co_return value.number();
}

QCoro::Task<int> takeCallable(std::function<int()> call)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    // Called after the suspension, so what the callable captured must still be alive in this
    // coroutine's frame.
    co_return call();
}

QCoro::Task<Aggregate> returnBraced()
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    // The braces stand in a co_return here and not in an awaited expression; the value passes to
    // the awaiting caller through the task's result.
    co_return Aggregate{Tracked(), 4};
}

using Form = std::function<QCoro::Task<int>()>;

QCoro::Task<int> bracedInsideAwait()
{
    co_return co_await takeAggregate(Aggregate{Tracked(), 1}); // check_coroutines: allow
}
QCoro::Task<int> emptyBracesForAggregate()
{
    co_return co_await takeAggregate({}); // check_coroutines: allow
}
QCoro::Task<int> defaultedAggregate()
{
    co_return co_await takeDefaultedAggregate();
}
QCoro::Task<int> capturingLambdaInsideAwait()
{
    Tracked held;
    // The closure holds a copy of the Tracked object and is converted to std::function within the
    // awaited expression, so the temporaries carry a destructor that counts.
    co_return co_await takeCallable([held] { return 1; }); // check_coroutines: allow
}

QCoro::Task<int> takeOptional(std::optional<Tracked> value)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    co_return value ? 1 : 0;
}
// Not const, so neither branch of the conditionals below is chosen by a constant expression.
bool yes = true;
QCoro::Task<int> conditionalMakingATemporary()
{
    co_return co_await takeOptional(yes ? std::optional<Tracked>(Tracked()) : std::nullopt); // check_coroutines: allow
}
QCoro::Task<int> conditionalOfTwoPrvalues()
{
    co_return co_await takeAggregate(yes ? makeAggregate(1) : makeAggregate(2)); // check_coroutines: allow
}
QCoro::Task<int> conditionalOfTwoLvalues()
{
    const Aggregate one = makeAggregate(1);
    const Aggregate two = makeAggregate(2);
    // Both arms are named objects of the same type, so the conditional yields an lvalue and only
    // the parameter is copied from it; no temporary is chosen between.
    co_return co_await takeAggregate(yes ? one : two); // check_coroutines: allow
}
// Makes the same choice as conditionalMakingATemporary, but in an if statement before the await.
// The moved-from optional still holds a Tracked object, whose destruction is part of the balance.
QCoro::Task<int> conditionalNamedFirst()
{
    std::optional<Tracked> value;
    if (yes)
        value.emplace();
    co_return co_await takeOptional(std::move(value));
}

QCoro::Task<int> copiedLvalue()
{
    const Aggregate value = makeAggregate(1);
    co_return co_await takeAggregate(value);
}
QCoro::Task<int> movedLocal()
{
    Aggregate value = makeAggregate(2);
    co_return co_await takeAggregate(std::move(value));
}
QCoro::Task<int> factoryResult()
{
    co_return co_await takeAggregate(makeAggregate(3));
}
QCoro::Task<int> notAggregatePrvalue()
{
    co_return co_await takeNotAggregate(NotAggregate(5));
}
// Here the temporary argument is itself a task, which the inner coroutine takes over by move and
// awaits. The lambda captures nothing, so its coroutine depends on no closure.
QCoro::Task<int> taskPrvalueArgument()
{
    const Aggregate value = makeAggregate(6);
    auto inner = [](QCoro::Task<int> task) -> QCoro::Task<int> { co_return co_await std::move(task); };
    co_return co_await inner(takeAggregate(value));
}
QCoro::Task<int> bracedInCoReturn()
{
    const Aggregate value = co_await returnBraced();
    co_return value.number;
}
QCoro::Task<int> namedCapturingLambda()
{
    Tracked held;
    std::function<int()> call = [held] { return 7; };
    co_return co_await takeCallable(std::move(call));
}
// The captured int needs no destruction and no Tracked object takes part, so both counts stay at
// 0.
QCoro::Task<int> lambdaWithoutDestructors()
{
    int number = 8;
    std::function<int()> call = [number] { return number; };
    co_return co_await takeCallable(std::move(call));
}
} // namespace

// Lets Qt Test store a Form in a data column. The macro specializes a Qt template and so has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Form)

class TestCoroutineForms : public QObject {
    Q_OBJECT

private slots:
    void everyTemporaryIsDestroyedOnce_data()
    {
        QTest::addColumn<Form>("form");
        QTest::addColumn<bool>("wrongOnThisCompiler");
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
        // Clang defines __GNUC__ too, so it has to be excluded by name for the version test to
        // mean GCC.
        const bool gcc12 = true;
#else
        const bool gcc12 = false;
#endif
        QTest::newRow("braced aggregate inside co_await") << Form(bracedInsideAwait) << gcc12;
        QTest::newRow("{} for an aggregate parameter") << Form(emptyBracesForAggregate) << gcc12;
        QTest::newRow("defaulted aggregate parameter") << Form(defaultedAggregate) << gcc12;
        QTest::newRow("capturing lambda inside co_await") << Form(capturingLambdaInsideAwait) << gcc12;
        QTest::newRow("conditional making a temporary") << Form(conditionalMakingATemporary) << gcc12;
        QTest::newRow("conditional of two prvalues") << Form(conditionalOfTwoPrvalues) << gcc12;
        QTest::newRow("conditional of two lvalues") << Form(conditionalOfTwoLvalues) << false;
        QTest::newRow("conditional named first") << Form(conditionalNamedFirst) << false;
        QTest::newRow("copied lvalue") << Form(copiedLvalue) << false;
        QTest::newRow("moved local") << Form(movedLocal) << false;
        QTest::newRow("aggregate from a factory") << Form(factoryResult) << false;
        QTest::newRow("non-aggregate prvalue") << Form(notAggregatePrvalue) << false;
        QTest::newRow("task prvalue argument") << Form(taskPrvalueArgument) << false;
        QTest::newRow("braced aggregate in co_return") << Form(bracedInCoReturn) << false;
        QTest::newRow("named capturing lambda") << Form(namedCapturingLambda) << false;
        QTest::newRow("lambda without destructors") << Form(lambdaWithoutDestructors) << false;
    }

    void everyTemporaryIsDestroyedOnce()
    {
        QFETCH(Form, form);
        QFETCH(bool, wrongOnThisCompiler);
        // Reset before the form is called, because a coroutine runs up to its first suspension
        // within the call and already makes objects there.
        tally = {};
        awaitTask(form());
        // The expectation covers only the next comparison. If that comparison unexpectedly passes,
        // Qt Test reports a failure, which is how a mended form shows; Continue lets the test go
        // on after the expected mismatch.
        if (wrongOnThisCompiler)
            QEXPECT_FAIL("", "GCC 12 destroys this temporary twice; name it in a local and move it in", Continue);
        QCOMPARE(tally.destroyed, tally.made);
    }
};

KELVARO_TEST(TestCoroutineForms)
#include "test_coroutine_forms.moc"
