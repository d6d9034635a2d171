#pragma once
// The holders of the money pages. Each lives while a page watches it and fetches when
// first watched, so a page opened again fetches afresh; the repository alone lives as
// long as the application.
#include "core/async/async_value.h"
#include "features/seller/finance/fin_paged_notifier.h"
#include "features/seller/finance/fin_payout.h"

#include <QPointer>
#include <memory>

class Scope;
class SellerFinanceRepository;

using PayoutPreviewValue = AsyncValue<FinPayoutPreview>;

// The payouts of one status tab (empty: every payout); "status" goes out only for a
// tab of its own.
class PayoutsController : public FinPagedNotifier<FinPayout> {
public:
    PayoutsController(SellerFinanceRepository *repository, QString status, QObject *parent = nullptr);
    const QString &status() const { return m_status; }

protected:
    QCoro::Task<PagedList<FinPayout>> fetchPage(int page) override;

private:
    QPointer<SellerFinanceRepository> m_repository;
    QString m_status;
};

std::shared_ptr<PayoutPreviewValue> payoutPreviewProvider(Scope &scope);
std::shared_ptr<PayoutsController> payoutsProvider(Scope &scope, const QString &status);
