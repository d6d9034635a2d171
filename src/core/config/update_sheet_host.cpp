#include "core/config/update_sheet_host.h"

#include "core/widgets/sheets.h"

#include <QCoroSignal>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
// Turns the sheet's QML signal finished(var) into one a coroutine can wait for.
class SheetWaiter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    QVariant result;
public slots:
    void finish(const QVariant &value)
    {
        result = value;
        emit done();
    }
signals:
    void done();
};
} // namespace

WindowUpdateSheetHost::WindowUpdateSheetHost(QQuickItem *page, UpdatePrompter *prompter, QObject *parent)
    : UpdateSheetHost(parent), m_page(page), m_prompter(prompter)
{
}

bool WindowUpdateSheetHost::isShown() const
{
    return m_page && m_page->window() && m_page->window()->isVisible();
}

QUrl WindowUpdateSheetHost::newVersionContent()
{
    return QUrl(QStringLiteral("qrc:/Kelvaro/core/config/NewVersionSheetContent.qml"));
}

QUrl WindowUpdateSheetHost::upToDateContent()
{
    return QUrl(QStringLiteral("qrc:/Kelvaro/core/config/UpToDateSheetContent.qml"));
}

QCoro::Task<QVariant> WindowUpdateSheetHost::showSheet(QUrl content, QVariantMap settings, QVariantMap properties)
{
    QQmlEngine *engine = m_page ? qmlEngine(m_page) : nullptr;
    if (!engine)
        co_return QVariant();
    auto *component = new QQmlComponent(engine, content);
    QObject *sheet = Sheets::open(m_page, component, settings, properties);
    if (!sheet) {
        delete component;
        co_return QVariant();
    }
    component->setParent(sheet);
    QPointer<SheetWaiter> waiter(new SheetWaiter(sheet));
    QObject::connect(sheet, SIGNAL(finished(QVariant)), waiter.data(), SLOT(finish(QVariant)));
    co_await qCoro(waiter.data(), &SheetWaiter::done);
    // The sheet (and its waiter) is deleted later, not during the signal.
    co_return waiter ? waiter->result : QVariant();
}

QCoro::Task<void> WindowUpdateSheetHost::showNewVersion(NewVersionSheet sheet)
{
    QPointer<WindowUpdateSheetHost> self(this);
    QVariantMap properties;
    properties.insert(QStringLiteral("title"), sheet.title());
    properties.insert(QStringLiteral("message"), sheet.message());
    properties.insert(QStringLiteral("notes"), sheet.notes);
    properties.insert(QStringLiteral("notesTitle"), UpdateTexts::notesTitle());
    properties.insert(QStringLiteral("updateLabel"), UpdateTexts::updateButton());
    properties.insert(QStringLiteral("laterLabel"), UpdateTexts::laterButton());
    QVariantMap settings;
    const QVariant answer = co_await showSheet(newVersionContent(), settings, properties);
    if (!self)
        co_return;
    if (answer.toString() == QLatin1String("update") && m_prompter)
        m_prompter->openUpdateLink(sheet.updateUrl);
}

QCoro::Task<void> WindowUpdateSheetHost::showUpToDate(UpToDateSheet sheet)
{
    QVariantMap properties;
    properties.insert(QStringLiteral("title"), sheet.title());
    properties.insert(QStringLiteral("message"), sheet.message());
    properties.insert(QStringLiteral("okLabel"), UpdateTexts::okButton());
    QVariantMap settings;
    settings.insert(QStringLiteral("scrollable"), false);
    co_await showSheet(upToDateContent(), settings, properties);
}

#include "update_sheet_host.moc"
