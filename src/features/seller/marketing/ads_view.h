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
#include "features/seller/marketing/marketing_tabs_view.h"
#include "features/seller/marketing/seller_ad.h"

#include <QCoroTask>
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

class AdsView : public MarketingTabsView {
    Q_OBJECT
    QML_NAMED_ELEMENT(AdsState)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY metaChanged)
    Q_PROPERTY(bool buyingOn READ buyingOn NOTIFY metaChanged)
public:
    explicit AdsView(QObject *parent = nullptr);
    ~AdsView() override;

    QString subtitle() const;
    bool buyingOn() const;

    // Opens the purchase page; a purchase made there reloads every tab.
    Q_INVOKABLE void buy();
    QCoro::Task<void> buyTask();

protected:
    QList<MarketingOption> builtInTabs() const override;
};

class AdListView : public MarketingTabListView {
    Q_OBJECT
    QML_NAMED_ELEMENT(AdList)
public:
    explicit AdListView(QObject *parent = nullptr);
    ~AdListView() override;

    SellerAdsController *list() const { return m_list.get(); }

    // Asks, then cancels the ad when it may be cancelled.
    Q_INVOKABLE void cancel(qint64 id);
    QCoro::Task<void> cancelTask(qint64 id);

protected:
    void attached(Scope &scope) override;
    void follow(Scope &scope, const QString &status) override;

private:
    std::optional<SellerAd> find(qint64 id) const;

    std::shared_ptr<SellerAdsController> m_list;
    std::shared_ptr<MarketingMetaController> m_meta;
};
