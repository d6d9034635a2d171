#pragma once
#include "core/config/store_channel.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class Scope;
struct AppConfig;

// The Persian texts of the update sheets (digits already Persian).
struct UpdateTexts {
    static QString newVersionTitle();
    // "نسخهٔ ۱.۲.۰ کلوارو منتشر شده است (نسخهٔ فعلی شما ۱.۰.۰) — حجم ۴۸ مگابایت."
    static QString newVersionMessage(const QString &latestBase, const QString &installed, const QString &size);
    static QString notesTitle();
    static QString updateButton();
    static QString laterButton();
    static QString upToDateTitle();
    static QString upToDateMessage(const QString &installedBase);
    static QString okButton();
    static constexpr int maxNotes = 8;
};

// What the new-version sheet shows.
struct NewVersionSheet {
    QString installed;  // installed version
    QString latest;     // the latest version's base form
    QString updateUrl;  // the link of this distribution channel
    QStringList notes;  // at most the first eight release notes
    QString size;       // the release's download size, or empty
    QString title() const { return UpdateTexts::newVersionTitle(); }
    QString message() const { return UpdateTexts::newVersionMessage(latest, installed, size); }
};

// What the up-to-date sheet shows.
struct UpToDateSheet {
    QString installed;
    QString title() const { return UpdateTexts::upToDateTitle(); }
    QString message() const;
};

// Where the update sheets open: the page the application root (or the about
// screen) hands over. Each show completes when its sheet has closed.
class UpdateSheetHost : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The page is still shown.
    virtual bool isShown() const = 0;
    virtual QCoro::Task<void> showNewVersion(NewVersionSheet sheet) = 0;
    virtual QCoro::Task<void> showUpToDate(UpToDateSheet sheet) = 0;
};

// The optional update offer (at most once per offered version), the manual check
// and the opening of the update link.
class UpdatePrompter : public QObject {
    Q_OBJECT
public:
    explicit UpdatePrompter(Scope &scope, StoreChannel channel = StoreChannel::current(), QObject *parent = nullptr);

    static QString offeredPreferenceKey() { return QStringLiteral("update_offered_version"); }

    // The installed version (without its build number).
    QString installedVersion() const;
    // Offers an optional update once per version: nothing for the built-in
    // configuration or the web channel; the offered version is remembered before
    // the sheet opens, so a dismissed sheet counts as offered.
    QCoro::Task<void> maybePrompt(UpdateSheetHost *host);
    // The manual check of the about screen: renews the configuration, then shows
    // the new-version or the up-to-date sheet. False only when the renewal failed.
    QCoro::Task<bool> checkNow(UpdateSheetHost *host);
    // Opens the link outside the application; false for an unreadable link or when
    // the platform could not open it.
    bool openUpdateLink(const QString &url);

    NewVersionSheet newVersionSheet(const AppConfig &config) const;

private:
    Scope &m_scope;
    StoreChannel m_channel;
};

// Kept for the application's life.
UpdatePrompter *updatePrompterProvider(Scope &scope);
