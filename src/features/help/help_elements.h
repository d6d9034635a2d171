#pragma once
// The help centre, FAQ, static pages, contact form, guest order tracking and About
// page as their views read them.
//
//   HelpContent { kind: "index"; audience: "customer" }        // .value: the sections
//   HelpContent { kind: "search"; audience: "seller"; key: q }  // .value: the hits
//   HelpContent { kind: "article"; audience: a; key: slug }     // .value: the article
//   HelpContent { kind: "page"; key: slug }                     // .value: the static page
//   FaqList { query: field.text }                               // .groups, filtered
//   ContactForm { id: form }   // .name/.contact prefill, .phone/.email, .send(...)
//   TrackForm { id: form }     // .mobile prefill, .track(number, mobile)
//   AboutInfo { id: about }    // the About page's values, .launch(url), .checkUpdate(page)
#include "core/cache/content_element.h"
#include "core/scope/scope_element.h"

#include <QCoroTask>
#include <QJSValue>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

struct HelpArticle;
struct HelpSection;
struct HelpSearchResult;
struct StaticPage;
struct TrackedOrder;
struct FaqGroup;
class Debouncer;
class QQuickItem;

class HelpContent : public ScopeElement {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY keyChanged)
    Q_PROPERTY(QString audience READ audience WRITE setAudience NOTIFY keyChanged)
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY keyChanged)
    // Nothing is held yet and a read is on its way.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool reloading READ reloading NOTIFY changed)
    // The read failed and nothing is held.
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY changed)
    Q_PROPERTY(QVariant value READ value NOTIFY changed)
public:
    explicit HelpContent(QObject *parent = nullptr);
    ~HelpContent() override;

    QString kind() const { return m_kind; }
    void setKind(const QString &kind);
    QString audience() const { return m_audience; }
    void setAudience(const QString &audience);
    QString key() const { return m_key; }
    void setKey(const QString &key);
    bool loading() const { return m_loading; }
    bool reloading() const { return m_reloading; }
    bool failed() const { return m_failed; }
    QVariantMap error() const { return m_error; }
    bool hasValue() const { return m_hasValue; }
    QVariant value() const { return m_value; }

    // The error view's retry: the key is dropped and read afresh.
    Q_INVOKABLE void retry();
    // Pull to refresh: reads the key again (through the help cache) and resolves
    // when the answer is shown.
    Q_INVOKABLE QJSValue refresh();
    QCoro::Task<void> reload();

    static QVariantList sectionsValue(const QList<HelpSection> &sections);
    static QVariantList resultsValue(const QList<HelpSearchResult> &results);
    static QVariantMap articleValue(const HelpArticle &article);
    static QVariantMap pageValue(const StaticPage &page);

    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void keyChanged();
    void changed();

protected:
    void attached(Scope &scope) override;

private:
    void watch();
    template <class T>
    void follow(std::shared_ptr<QObject> holder, std::function<QVariant(const T &)> toValue);
    QString familyName() const;
    QString familyKey() const;

    QString m_kind;
    QString m_audience = QStringLiteral("customer");
    QString m_key;
    std::shared_ptr<QObject> m_holder;
    std::function<QCoro::Task<void>()> m_refresh;
    QMetaObject::Connection m_link;
    bool m_loading = true;
    bool m_reloading = true;
    bool m_failed = false;
    bool m_hasValue = false;
    QVariantMap m_error;
    QVariant m_value;
};

// The FAQ, filtered by the search text on every change (questions only).
class FaqList : public ContentElement {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // [{title, items: [{question, answer}]}] of the groups left by the filter.
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
    // Whether the search text holds anything after normalising.
    Q_PROPERTY(bool searching READ searching NOTIFY changed)
public:
    explicit FaqList(QObject *parent = nullptr);

    QString query() const { return m_query; }
    void setQuery(const QString &query);
    QVariantList groups() const { return m_groups; }
    bool searching() const { return !needle(m_query).isEmpty(); }

    // The search text as matched: normalised, trimmed and lower-cased.
    static QString needle(const QString &text);
    static QList<FaqGroup> filter(const QList<FaqGroup> &groups, const QString &query);

signals:
    void queryChanged();

protected:
    VersionedContentBase *provide(Scope &scope) override;
    void rebuild() override;

private:
    QString m_query;
    QVariantList m_groups;
};

// The help centre's search text: every edit is normalised and trimmed, and becomes
// the query 400 ms after the last edit (on the scope's clock) when it differs.
class HelpQuery : public ScopeElement {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
    // Whether the query is long enough to search (two characters or more).
    Q_PROPERTY(bool searching READ searching NOTIFY queryChanged)
public:
    static constexpr int delayMs = 400;
    explicit HelpQuery(QObject *parent = nullptr);
    ~HelpQuery() override;

    QString query() const { return m_query; }
    bool searching() const { return m_query.size() >= 2; }
    Q_INVOKABLE void edit(const QString &text);
    // Empties the query at once and drops a waiting edit.
    Q_INVOKABLE void clear();

    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void queryChanged();

protected:
    void attached(Scope &scope) override;

private:
    std::unique_ptr<Debouncer> m_debouncer;
    QString m_query;
};

// The rules the help screens share.
class HelpCentre : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // The typed query as searched: normalised (Persian letters, ASCII digits), trimmed.
    Q_INVOKABLE static QString normaliseQuery(const QString &text);
    // "/c/help/<slug>" or "/s/help/<slug>".
    Q_INVOKABLE static QString articlePath(const QString &audience, const QString &slug);
    // The slug of a help article a link in an article body points at: only links to
    // the shop's own web site (its host or a subdomain of it, or no host at all)
    // whose path is "help/<slug>" or "seller/help/<slug>"; empty for anything else.
    Q_INVOKABLE static QString linkSlug(const QString &link);
    static std::optional<QString> articleSlugOf(const QUrl &link);
    // "<title>\n<address>" through the platform's share facility.
    Q_INVOKABLE void share(const QString &title, const QString &address);
    // Puts a code on the clipboard exactly as received.
    Q_INVOKABLE void copy(const QString &text);
    // Opens an http or https address outside; false for any other scheme, an
    // unreadable address or a refusal of the platform.
    Q_INVOKABLE bool openWeb(const QString &address);
};

class ContactForm : public ScopeElement {
    Q_OBJECT
    QML_ELEMENT
    // The signed-in user's name and mobile (else e-mail) at creation; empty for guests.
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString contact READ contact NOTIFY changed)
    // The support telephone and e-mail of the configuration (empty when missing).
    Q_PROPERTY(QString phone READ phone NOTIFY changed)
    Q_PROPERTY(QString phoneShown READ phoneShown NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
public:
    explicit ContactForm(QObject *parent = nullptr);

    QString name() const { return m_name; }
    QString contact() const { return m_contact; }
    QString phone() const;
    QString phoneShown() const;
    QString email() const;

    Q_INVOKABLE static QString checkName(const QString &text);
    Q_INVOKABLE static QString checkContact(const QString &text);
    Q_INVOKABLE static QString checkSubject(const QString &text);
    Q_INVOKABLE static QString checkMessage(const QString &text);
    // The contact text as sent: normalised, trimmed, a mobile number in its 09 form.
    Q_INVOKABLE static QString contactText(const QString &typed);
    // {name, identifier, subject, message} from a failure's field messages.
    Q_INVOKABLE static QVariantMap fieldErrors(const QVariantMap &error);
    // Sends the message; resolves when the server took it, rejects with the failure.
    Q_INVOKABLE QJSValue send(const QString &name, const QString &contact, const QString &subject,
                              const QString &message);
    // Opens a "tel:" or "mailto:" address; false when the platform failed.
    Q_INVOKABLE bool launch(const QString &address);

    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void changed();

protected:
    void attached(Scope &scope) override;

private:
    QString m_name;
    QString m_contact;
};

class TrackForm : public ScopeElement {
    Q_OBJECT
    QML_ELEMENT
    // The signed-in user's mobile at creation; empty for guests.
    Q_PROPERTY(QString mobile READ mobile NOTIFY changed)
public:
    explicit TrackForm(QObject *parent = nullptr);
    QString mobile() const { return m_mobile; }

    Q_INVOKABLE static QString checkNumber(const QString &text);
    Q_INVOKABLE static QString checkMobile(const QString &text);
    // Looks the order up; resolves with the order as the page shows it, rejects with
    // the failure (its "notFound" set for a not-found answer).
    Q_INVOKABLE QJSValue track(const QString &number, const QString &mobile);
    static QVariantMap orderValue(const TrackedOrder &order);

    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void changed();

protected:
    void attached(Scope &scope) override;

private:
    QString m_mobile;
};

class AboutInfo : public ScopeElement {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString versionPill READ versionPill NOTIFY changed)
    Q_PROPERTY(QString developerName READ developerName NOTIFY changed)
    Q_PROPERTY(QString developerUrl READ developerUrl NOTIFY changed)
    Q_PROPERTY(QString supportEmail READ supportEmail NOTIFY changed)
    Q_PROPERTY(QString supportMailto READ supportMailto NOTIFY changed)
    Q_PROPERTY(QString siteUrl READ siteUrl NOTIFY changed)
    Q_PROPERTY(QString siteShown READ siteShown NOTIFY changed)
    Q_PROPERTY(QString storeLabel READ storeLabel NOTIFY changed)
    Q_PROPERTY(bool showUpdate READ showUpdate NOTIFY changed)
    Q_PROPERTY(QString updateHint READ updateHint NOTIFY changed)
    Q_PROPERTY(QString phone READ phone NOTIFY changed)
    Q_PROPERTY(QString phoneShown READ phoneShown NOTIFY changed)
    Q_PROPERTY(QString trustSealUrl READ trustSealUrl NOTIFY changed)
    Q_PROPERTY(QString trustSealLine READ trustSealLine NOTIFY changed)
    Q_PROPERTY(QString termsSlug READ termsSlug NOTIFY changed)
    Q_PROPERTY(QString privacySlug READ privacySlug NOTIFY changed)
    Q_PROPERTY(QString sellerTermsSlug READ sellerTermsSlug NOTIFY changed)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
public:
    explicit AboutInfo(QObject *parent = nullptr);

    QString versionPill() const;
    QString developerName() const;
    QString developerUrl() const;
    QString supportEmail() const;
    QString supportMailto() const;
    QString siteUrl() const;
    QString siteShown() const;
    QString storeLabel() const;
    bool showUpdate() const;
    QString updateHint() const;
    QString phone() const;
    QString phoneShown() const;
    QString trustSealUrl() const;
    QString trustSealLine() const;
    QString termsSlug() const;
    QString privacySlug() const;
    QString sellerTermsSlug() const;
    bool signedIn() const;

    // The trust-seal authority's web domain ending the trust-seal row.
    static QString trustSealDomain() { return QStringLiteral("enamad.ir"); }

    // Opens an address outside (browser, mail program, dialler); false when it does
    // not parse or the platform could not open it.
    Q_INVOKABLE bool launch(const QString &address);
    Q_INVOKABLE void copy(const QString &text);
    // The manual update check with its sheets over `page`; resolves with false only
    // when the configuration could not be renewed.
    Q_INVOKABLE QJSValue checkUpdate(QQuickItem *page);

    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void changed();

protected:
    void attached(Scope &scope) override;
};

// Opens an address with the platform's launcher: only the listed schemes.
bool launchAddress(Scope *scope, const QUrl &url, const QStringList &schemes);
