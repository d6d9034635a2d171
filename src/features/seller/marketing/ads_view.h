#pragma once
// The ads page ("/s/ads") and its tabs, as QML reaches them.
//
//   AdsState { view: root }                  (the page: tabs with counts, wallet, buying on)
//   AdList { status: "active"; view: tab }   (one tab: its list and busy set)
//
// The page watches the ads' meta while it lives: the tabs are "همه" and the meta's
// statuses (the built-in six until the server names its own), the subtitle the wallet
// the meta gives, and buying is on until the meta says "enabled" false. A tab keeps
// the ids whose cancellation is on its way; a cancellation asks first (with the refund
// the ad offers), then shows the server's ad in place, the refund the server made and
// the wallet it left.
#include "core/scope/scope_element.h"
#include "features/seller/marketing/seller_ad.h"
#include "shared/paged_notifier/paged_list_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class MarketingMetaController;
class SellerAdsController;

// What the ads page shows, worked out from the values alone.
struct AdRules {
    static QList<MarketingOption> builtInTabs();
    // The subtitle: the wallet of the meta, else the tagline.
    static QString subtitle(const JsonValue &meta);
    // Buying is on unless the meta says "enabled" false.
    static bool buyingOn(const JsonValue &meta);
    // "۲۹ اسفند ۱۴۰۲ تا ۵ فروردین ۱۴۰۳"; empty when neither end is known.
    static QString dates(const SellerAd &ad);
    // "٪" and the rate with at most one decimal.
    static QString ctrText(double ctr);
    static QString cancelLabel(const SellerAd &ad);
    static QString cancelQuestion(const SellerAd &ad);
    static QString cancelledToast(const SellerAd &ad);
    // A card: {id, name, image, placement, category, isOffer, statusLabel, statusColor,
    // dates, cost, refunded, reason, impressions, clicks, ctr, canCancel, cancelLabel}.
    static QVariantMap row(const SellerAd &ad);
    static QString key(const SellerAd &ad);
};

class AdsView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(AdsState)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY metaChanged)
    Q_PROPERTY(QVariantMap counts READ counts NOTIFY metaChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY metaChanged)
    Q_PROPERTY(bool buyingOn READ buyingOn NOTIFY metaChanged)
public:
    explicit AdsView(QObject *parent = nullptr);
    ~AdsView() override;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    QVariantList tabs() const;
    QVariantMap counts() const;
    QString subtitle() const;
    bool buyingOn() const;

    // Opens the purchase page; a purchase made there reloads every tab.
    Q_INVOKABLE void buy();
    QCoro::Task<void> buyTask();

signals:
    void viewChanged();
    void metaChanged();

protected:
    void attached(Scope &scope) override;

private:
    QPointer<QQuickItem> m_view;
    std::shared_ptr<MarketingMetaController> m_meta;
};

class AdListView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(AdList)
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY statusChanged)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(PagedListModel *model READ model CONSTANT)
    Q_PROPERTY(QVariantList busyIds READ busyIds NOTIFY busyChanged)
public:
    explicit AdListView(QObject *parent = nullptr);
    ~AdListView() override;

    QString status() const { return m_status; }
    void setStatus(const QString &status);
    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    PagedListModel *model() const { return m_model; }
    QVariantList busyIds() const;
    bool isBusy(qint64 id) const { return m_busy.contains(id); }
    SellerAdsController *list() const { return m_list.get(); }

    // Asks, then cancels the ad when it may be cancelled.
    Q_INVOKABLE void cancel(qint64 id);
    QCoro::Task<void> cancelTask(qint64 id);

signals:
    void statusChanged();
    void viewChanged();
    void busyChanged();

protected:
    void attached(Scope &scope) override;

private:
    void watch();
    std::optional<SellerAd> find(qint64 id) const;
    void setBusy(qint64 id, bool on);

    QString m_status;
    bool m_statusSet = false;
    QPointer<QQuickItem> m_view;
    PagedListModel *m_model;
    std::shared_ptr<SellerAdsController> m_list;
    std::shared_ptr<MarketingMetaController> m_meta;
    QSet<qint64> m_busy;
};
