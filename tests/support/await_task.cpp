/*
 * Turns exceptions into readable text and ends a failing test function, by recording the failure
 * with Qt Test first and then throwing to unwind.
 */
#include "await_task.h"

#include "core/api/api_exception.h"

#include <QtTest/QtTest>

namespace kelvaro_test {

QString describeException(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        return e.toString();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("an exception of an unknown type");
    }
}

void failTestFunction(const QString &message, std::source_location where)
{
    // Without data rows currentDataTag() is null, which fromUtf8 turns into a null string.
    TestFunctionAborted aborted{QString::fromLatin1(QTest::currentTestFunction()),
                                QString::fromUtf8(QTest::currentDataTag())};
    QTest::qFail(message.toUtf8().constData(), where.file_name(), int(where.line()));
    throw aborted;
}

} // namespace kelvaro_test
