#include "core/config/update_prompter.h"

#include "core/config/app_config.h"
#include "core/config/app_config_controller.h"
#include "core/config/app_version.h"
#include "core/platform/platform_registry.h"
#include "core/scope/scope.h"
#include "core/storage/device_info.h"
#include "core/storage/preferences.h"
#include "core/utils/persian.h"

#include <QUrl>

QString UpdateTexts::newVersionTitle() { return QStringLiteral("نسخهٔ جدید"); }
QString UpdateTexts::notesTitle() { return QStringLiteral("تغییرات این نسخه"); }
QString UpdateTexts::updateButton() { return QStringLiteral("به‌روزرسانی"); }
QString UpdateTexts::laterButton() { return QStringLiteral("بعداً"); }
QString UpdateTexts::upToDateTitle() { return QStringLiteral("اپلیکیشن به‌روز است"); }
QString UpdateTexts::okButton() { return QStringLiteral("باشه"); }

QString UpdateTexts::newVersionMessage(const QString &latestBase, const QString &installed, const QString &size)
{
    QString text = QStringLiteral("نسخهٔ ") + latestBase + QStringLiteral(" کلوارو منتشر شده است (نسخهٔ فعلی شما ")
        + installed + QStringLiteral(")");
    if (!size.trimmed().isEmpty())
        text += QStringLiteral(" — حجم ") + size;
    return Persian::toPersianDigits(text + QStringLiteral("."));
}

QString UpdateTexts::upToDateMessage(const QString &installedBase)
{
    return Persian::toPersianDigits(QStringLiteral("نسخهٔ ") + installedBase
                                    + QStringLiteral(" آخرین نسخهٔ منتشرشده برای دستگاه شماست."));
}

QString UpToDateSheet::message() const
{
    return UpdateTexts::upToDateMessage(baseVersion(installed));
}

UpdatePrompter::UpdatePrompter(Scope &scope, StoreChannel channel, QObject *parent)
    : QObject(parent), m_scope(scope), m_channel(channel)
{
}

QString UpdatePrompter::installedVersion() const
{
    return baseVersion(deviceInfoProvider(m_scope).appVersion);
}

NewVersionSheet UpdatePrompter::newVersionSheet(const AppConfig &config) const
{
    NewVersionSheet sheet;
    sheet.installed = installedVersion();
    sheet.latest = baseVersion(config.latestVersionFor());
    sheet.updateUrl = config.updateUrlFor(m_channel);
    if (const auto release = config.releaseFor()) {
        sheet.notes = release->notes.mid(0, UpdateTexts::maxNotes);
        sheet.size = release->size.value_or(QString());
    }
    return sheet;
}

QCoro::Task<void> UpdatePrompter::maybePrompt(UpdateSheetHost *host)
{
    QPointer<UpdateSheetHost> page(host);
    const AppConfig config = appConfigValueProvider(m_scope);
    if (config.isFallback || m_channel == StoreChannel::web)
        co_return;
    const QString latest = config.latestVersionFor();
    const UpdateStatus status = evaluateUpdate(installedVersion(), config.forceUpdate, latest, config.minVersion);
    Preferences *prefs = prefsProvider(m_scope);
    if (!shouldOfferUpdate(latest, prefs->getString(offeredPreferenceKey()), status))
        co_return;
    prefs->setString(offeredPreferenceKey(), baseVersion(latest));
    if (page && page->isShown()) {
        NewVersionSheet sheet = newVersionSheet(config);
        co_await page->showNewVersion(std::move(sheet));
    }
}

QCoro::Task<bool> UpdatePrompter::checkNow(UpdateSheetHost *host)
{
    QPointer<UpdatePrompter> self(this);
    QPointer<UpdateSheetHost> page(host);
    try {
        co_await appConfigProvider(m_scope)->refresh();
    } catch (...) {
        co_return false;
    }
    if (!self || !page || !page->isShown())
        co_return true;
    const AppConfig config = appConfigValueProvider(m_scope);
    // The sheets are named before they are awaited: GCC 12 destroys an aggregate
    // built inside a co_await expression twice.
    if (compareAppVersions(installedVersion(), config.latestVersionFor()) < 0) {
        NewVersionSheet sheet = newVersionSheet(config);
        co_await page->showNewVersion(std::move(sheet));
    } else {
        UpToDateSheet sheet{installedVersion()};
        co_await page->showUpToDate(std::move(sheet));
    }
    co_return true;
}

bool UpdatePrompter::openUpdateLink(const QString &url)
{
    const QUrl parsed(url.trimmed(), QUrl::TolerantMode);
    if (url.trimmed().isEmpty() || !parsed.isValid() || parsed.scheme().isEmpty())
        return false;
    auto *launcher = m_scope.platform() ? m_scope.platform()->urlLauncher() : nullptr;
    if (!launcher)
        return false;
    try {
        return launcher->launch(parsed);
    } catch (...) {
        return false;
    }
}

UpdatePrompter *updatePrompterProvider(Scope &scope)
{
    return scope.kept<UpdatePrompter>(QStringLiteral("updatePrompter"), [](Scope &s) { return new UpdatePrompter(s); });
}
