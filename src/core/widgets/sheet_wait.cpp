/*
 * Opens a sheet and suspends the calling coroutine until the sheet finishes or is destroyed, then
 * returns its answer. showSheetAndWait does the loading, opening and waiting, with a waiter object
 * listening to the sheet; askToConfirm builds on it and turns the answer into a bool. An invalid
 * QVariant stands for a sheet that could not open or went without answering.
 */
#include "core/widgets/sheet_wait.h"

#include "core/widgets/sheets.h"

#include <QCoroSignal>
#include <QDebug>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <memory>

namespace {
// Turns the sheet's QML signal finished(var) into one a coroutine can wait for. It
// belongs to the waiting coroutine, not to the sheet: a sheet deletes itself right
// after finishing, which would drop the queued wake-up of an object it owned. A sheet
// gone without finishing ends the wait as well.
class SheetFinishWaiter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    QVariant result;
public slots:
    void finish(const QVariant &value)
    {
        // The first call wins: after finished(true), the sheet's destruction calls gone(), which
        // must not replace true with an empty answer.
        if (m_finished)
            return;
        m_finished = true;
        // Stored before done() is emitted, since the coroutine reads it once woken.
        result = value;
        emit done();
    }
    void gone() { finish(QVariant()); }
signals:
    void done();

private:
    bool m_finished = false;
};
} // namespace

QCoro::Task<QVariant> showSheetAndWait(QQuickItem *context, QUrl content, QVariantMap settings,
                                       QVariantMap properties)
{
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine || !context->window())
        co_return QVariant();
    auto *component = new QQmlComponent(engine, content);
    if (component->isError()) {
        qWarning().noquote() << "Sheets: cannot load" << content.toString() << "(" << component->errorString() << ")";
        delete component;
        co_return QVariant();
    }
    QObject *sheet = Sheets::open(context, component, settings, properties);
    if (!sheet) {
        delete component;
        co_return QVariant();
    }
    // From here the component lives as long as its sheet; the failure paths above delete it by
    // hand because it has no parent yet.
    component->setParent(sheet);
    auto waiter = std::make_unique<SheetFinishWaiter>();
    // The string form is needed because finished is declared in QML and has no C++ member to point
    // to.
    QObject::connect(sheet, SIGNAL(finished(QVariant)), waiter.get(), SLOT(finish(QVariant)));
    QObject::connect(sheet, &QObject::destroyed, waiter.get(), &SheetFinishWaiter::gone);
    co_await qCoro(waiter.get(), &SheetFinishWaiter::done);
    co_return waiter->result;
}

#include "sheet_wait.moc"

QCoro::Task<bool> askToConfirm(QQuickItem *context, QString title, QString message, QString confirmLabel, QString icon,
                               bool destructive, QString cancelLabel)
{
    QVariantMap settings{{QStringLiteral("scrollable"), false},
                         {QStringLiteral("objectName"), QStringLiteral("confirmSheet")}};
    QVariantMap properties{{QStringLiteral("title"), title},
                           {QStringLiteral("message"), message},
                           {QStringLiteral("confirmLabel"), confirmLabel},
                           {QStringLiteral("icon"), icon},
                           {QStringLiteral("destructive"), destructive}};
    if (!cancelLabel.isEmpty())
        properties.insert(QStringLiteral("cancelLabel"), cancelLabel);
    QUrl content(QStringLiteral("qrc:/Kelvaro/core/widgets/ConfirmSheetContent.qml"));
    const QVariant answer = co_await showSheetAndWait(context, std::move(content), std::move(settings), std::move(properties));
    // An invalid answer converts to false, so a sheet that failed to open or vanished counts as
    // not confirmed.
    co_return answer.toBool();
}
