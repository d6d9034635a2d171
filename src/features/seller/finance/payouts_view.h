#pragma once
// The payouts page ("/s/payouts") and its request sheet.
//
//   PayoutsState { view: root }                  (the page)
//   PayoutRequestFormState { view: root; preview: {...} }   (the sheet's form)
//
// The page watches the preview and, for each status tab it has shown, that tab's list
// (kept while the page lives, so that going back to a tab shows it at once); the chips
// come from the meta of the list on show. A request opens the sheet over the preview on
// show; once a payout was made the page says so, reloads the seller's balance and
// refreshes. Cancelling and opening a receipt are guarded per card: a second press on a
// card while its action runs does nothing. When a request's outcome stays unknown the
// preview and the list reload (the request may have been made).
#include "core/scope/scope_element.h"
#include "features/seller/finance/fin_payout.h"
#include "shared/paged_notifier/paged_list_model.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class PayoutsController;
template <class T>
class AsyncValue;

// What the page and the sheet show, worked out from the values alone.
struct PayoutRules {
    // The preview card: {withdrawable, available, pending, openPayouts, minPayout,
    // nextRelease (texts; empty when not shown), withdrawableRials, minPayoutRials,
    // iban, accountHolder, hasIban, ibanVerified, inDebt, debt, blockedReason,
    // permission, canRequest}.
    static QVariantMap preview(const FinPayoutPreview &preview);
    static FinPayoutPreview previewOf(const QVariantMap &map);
    // A card: {id, amount, status, tone, meta, steps: [{label, done, tone, tip}],
    // rejected, trackingCode, note, canReceipt, canCancel}.
    static QVariantMap row(const FinPayout &payout);
    static QString key(const FinPayout &payout);
    // The chips: "همه" first, then the meta's "statuses" with their counts:
    // [{key, label, selected}].
    static QVariantList chips(const JsonValue &meta, const QString &status);
    // The typed amount in whole toman: every digit of the text (Persian and
    // Arabic-Indic ones too), 0 without any.
    static qint64 tomanOf(const QString &text);
    // The first rule the amount breaks, or an empty text.
    static QString validate(qint64 toman, Rial minPayout, Rial withdrawable);
    // "payout-receipt-" and the document's "receipt_number" (the payout's id when it
    // has none), in ASCII digits.
    static QString receiptFileName(const JsonValue &document, qint64 id);
};

class PayoutsView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(PayoutsState)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(PagedListModel *model READ model CONSTANT)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    // {state: "loading" | "error" | "data", error, card}; a reload keeps the card.
    Q_PROPERTY(QVariantMap preview READ preview NOTIFY previewChanged)
    Q_PROPERTY(QVariantList chips READ chips NOTIFY chipsChanged)
    // The ids of the cards whose cancel or receipt is on its way.
    Q_PROPERTY(QVariantList working READ working NOTIFY workingChanged)
    Q_PROPERTY(bool requesting READ requesting NOTIFY workingChanged)
public:
    explicit PayoutsView(QObject *parent = nullptr);
    ~PayoutsView() override;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    PagedListModel *model() const { return m_model; }
    QString status() const { return m_status; }
    QVariantMap preview() const;
    QVariantList chips() const;
    QVariantList working() const;
    bool requesting() const { return m_requesting; }

    Q_INVOKABLE void setStatus(const QString &key);
    // Reloads the preview and the list on show.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void retryPreview();
    // The request sheet over the preview on show; nothing while one is open.
    Q_INVOKABLE void request();
    Q_INVOKABLE void cancel(qint64 id);
    Q_INVOKABLE void receipt(qint64 id);

    QCoro::Task<void> refreshTask();
    QCoro::Task<void> requestTask();
    QCoro::Task<void> cancelTask(qint64 id);
    QCoro::Task<void> receiptTask(qint64 id);
    std::shared_ptr<PayoutsController> list() const;

signals:
    void viewChanged();
    void statusChanged();
    void previewChanged();
    void chipsChanged();
    void workingChanged();

protected:
    void attached(Scope &scope) override;

private:
    std::optional<FinPayout> find(qint64 id) const;
    void follow();
    bool begin(qint64 id);
    void end(qint64 id);

    QPointer<QQuickItem> m_view;
    PagedListModel *m_model;
    QString m_status;
    std::shared_ptr<AsyncValue<FinPayoutPreview>> m_preview;
    QHash<QString, std::shared_ptr<PayoutsController>> m_lists;
    QSet<qint64> m_working;
    bool m_requesting = false;
};

class PayoutRequestForm : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(PayoutRequestFormState)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    // The preview card's map (PayoutRules::preview); the sheet does not fetch it again.
    Q_PROPERTY(QVariantMap preview READ preview WRITE setPreview NOTIFY previewChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // The typed amount as toman under the field; empty below 1.
    Q_PROPERTY(QString amountLine READ amountLine NOTIFY textChanged)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
public:
    explicit PayoutRequestForm(QObject *parent = nullptr);

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    QVariantMap preview() const { return m_previewMap; }
    void setPreview(const QVariantMap &map);
    QString text() const { return m_text; }
    void setText(const QString &text);
    QString amountLine() const;
    QString error() const { return m_error; }
    bool busy() const { return m_busy; }

    // Puts the withdrawable amount in whole toman into the field.
    Q_INVOKABLE void fillMaximum();
    // Validates, then sends; finished(payout) once made. Nothing while one is on its way.
    Q_INVOKABLE void submit();
    QCoro::Task<void> submitTask();

signals:
    void viewChanged();
    void previewChanged();
    void textChanged();
    void changed();
    // The payout made: {id, amount (rials), amountText}.
    void finished(const QVariantMap &payout);

protected:
    void attached(Scope &) override {}

private:
    QPointer<QQuickItem> m_view;
    QVariantMap m_previewMap;
    FinPayoutPreview m_preview;
    QString m_text;
    QString m_error;
    bool m_busy = false;
};
