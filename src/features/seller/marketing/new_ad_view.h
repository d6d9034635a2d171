#pragma once
// The purchase page of a product ad ("/s/ads/new"), as QML reaches it:
//
//   NewAdState { view: root }
//
// It watches the ad options; once they offer buying it seeds the form (the first
// available placement, the only product, the server's today, the days within the
// maximum) and asks for a quote. Every change makes the quote of the moment stale at
// once (the running call is cancelled and "quoting" stays on) and asks again 350 ms
// after the last change; only an answer to the request of the moment becomes the
// quote, and paying needs that quote. The purchase key is the repository's: the same
// while an earlier purchase of the same request has no known outcome.
#include "core/api/cancel_token.h"
#include "core/scope/scope_element.h"
#include "core/utils/debouncer.h"
#include "features/seller/marketing/seller_ad.h"

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

template <class T>
class AsyncValue;

class NewAdView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(NewAdState)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    // "loading", "error", "disabled" or "form".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QVariantList placements READ placements NOTIFY changed)
    Q_PROPERTY(QVariantList products READ products NOTIFY changed)
    Q_PROPERTY(QVariantMap product READ product NOTIFY changed)
    Q_PROPERTY(bool categoryMissing READ categoryMissing NOTIFY changed)
    Q_PROPERTY(QString startInstant READ startInstant NOTIFY changed)
    Q_PROPERTY(QString earliest READ earliest NOTIFY changed)
    Q_PROPERTY(int days READ days NOTIFY changed)
    Q_PROPERTY(int maxDays READ maxDays NOTIFY changed)
    Q_PROPERTY(QString wallet READ wallet NOTIFY changed)
    Q_PROPERTY(QVariantMap quote READ quote NOTIFY changed)
    Q_PROPERTY(bool quoting READ quoting NOTIFY changed)
    Q_PROPERTY(QString quoteError READ quoteError NOTIFY changed)
    Q_PROPERTY(bool approvalRequired READ approvalRequired NOTIFY changed)
    Q_PROPERTY(bool payEnabled READ payEnabled NOTIFY changed)
    Q_PROPERTY(QString payLabel READ payLabel NOTIFY changed)
    Q_PROPERTY(bool buying READ buying NOTIFY changed)
public:
    explicit NewAdView(QObject *parent = nullptr);
    ~NewAdView() override;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    QString phase() const;
    QString message() const;
    QVariantList placements() const;
    QVariantList products() const;
    QVariantMap product() const;
    bool categoryMissing() const;
    QString startInstant() const;
    QString earliest() const;
    int days() const { return m_days; }
    int maxDays() const;
    QString wallet() const;
    QVariantMap quote() const;
    bool quoting() const { return m_quoting; }
    QString quoteError() const { return m_quoteError; }
    bool approvalRequired() const;
    bool payEnabled() const;
    QString payLabel() const;
    bool buying() const { return m_buying; }

    // The request of the moment; none until placement, product and start day are set.
    std::optional<AdRequest> request() const;

    // The product sheet's filter: the products whose name, evened out by
    // Persian::normalise, holds the typed text evened out and trimmed (letter case
    // counts); a blank text keeps every product. The server's order stays.
    static QList<MarketingProductRef> productsMatching(const QList<MarketingProductRef> &products, const QString &typed);
    // The sheet's rows for the typed text, each with its "chosen" flag.
    Q_INVOKABLE QVariantList productRows(const QString &typed) const;

    Q_INVOKABLE void retry();
    Q_INVOKABLE void choosePlacement(const QString &key);
    Q_INVOKABLE void chooseProduct(qint64 id);
    Q_INVOKABLE void setStartDay(const QString &instant);
    Q_INVOKABLE void setDays(int days);
    Q_INVOKABLE void pay();
    // The payouts page on top of this one (the short-wallet note's link).
    Q_INVOKABLE void openPayouts();
    QCoro::Task<void> payTask();
    QCoro::Task<void> fetchQuote();

signals:
    void viewChanged();
    void changed();

protected:
    void attached(Scope &scope) override;

private:
    const AdOptions *options() const;
    void optionsChanged();
    void scheduleQuote();

    QPointer<QQuickItem> m_view;
    std::shared_ptr<AsyncValue<AdOptions>> m_options;
    std::unique_ptr<Debouncer> m_debouncer;
    bool m_seeded = false;
    QString m_placement;
    std::optional<MarketingProductRef> m_product;
    std::optional<QDateTime> m_start;
    int m_days = 7;
    std::optional<AdQuote> m_quote;
    QString m_quoteSignature; // the request the quote prices
    QString m_quoteError;
    bool m_quoting = false;
    std::optional<CancelToken> m_running;
    quint64 m_quoteNumber = 0;
    bool m_buying = false;
};
