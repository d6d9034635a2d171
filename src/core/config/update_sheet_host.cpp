#include "core/config/update_sheet_host.h"

#include "core/widgets/sheet_wait.h"

#include <QQuickItem>
#include <QQuickWindow>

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
    co_return co_await showSheetAndWait(m_page, std::move(content), std::move(settings), std::move(properties));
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

