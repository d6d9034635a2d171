/*
 * Wires the payout preview and the payout lists to the finance repository. Each provider hands the
 * scope a factory that looks the repository up. It is held weakly, so a load begun after it is
 * gone ends in a "cancelled" exception.
 */
#include "features/seller/finance/finance_state.h"

#include "core/api/api_exception.h"
#include "core/scope/scope.h"
#include "features/seller/finance/seller_finance_repository.h"

namespace {
// A free coroutine taking the pointer by value: the copy lives in the coroutine's own frame,
// whereas a lambda's captures would go with the lambda while the request is still waiting.
QCoro::Task<FinPayoutPreview> finFetchPreview(QPointer<SellerFinanceRepository> repository)
{
    if (!repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    co_return co_await repository->payoutPreview();
}
} // namespace

PayoutsController::PayoutsController(SellerFinanceRepository *repository, QString status, QObject *parent)
    : FinPagedNotifier<FinPayout>(parent), m_repository(repository), m_status(std::move(status))
{
}

QCoro::Task<PagedList<FinPayout>> PayoutsController::fetchPage(int page)
{
    // Thrown inside a coroutine, so it reaches whoever awaits the page, not the bare call.
    if (!m_repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    co_return co_await m_repository->payouts(page, m_status);
}

std::shared_ptr<PayoutPreviewValue> payoutPreviewProvider(Scope &scope)
{
    return scope.watch<PayoutPreviewValue>(QStringLiteral("payoutPreview"), [](Scope &s) {
        QPointer<SellerFinanceRepository> repository = sellerFinanceRepositoryProvider(s);
        return new PayoutPreviewValue([repository]() { return finFetchPreview(repository); });
    });
}

// The status is both the family's key and the filter sent with every page load.
std::shared_ptr<PayoutsController> payoutsProvider(Scope &scope, const QString &status)
{
    return scope.watchFamily<PayoutsController>(QStringLiteral("payouts"), status, [](Scope &s, const QString &key) {
        return new PayoutsController(sellerFinanceRepositoryProvider(s), key);
    });
}
