#include "features/seller/operations/state/shipping_state.h"

#include "core/api/api_exception.h"
#include "core/scope/scope.h"
#include "features/seller/operations/data/seller_operations_repository.h"

#include <QPointer>

namespace {
SellerOperationsRepository &shippingRepositoryOf(const QPointer<SellerOperationsRepository> &repository)
{
    if (!repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    return *repository;
}

QCoro::Task<ShippingOptionsData> loadShippingOptions(QPointer<SellerOperationsRepository> repository)
{
    co_return co_await shippingRepositoryOf(repository).shippingOptions();
}

QCoro::Task<ShippingMethodsPage> loadShippingMethods(QPointer<SellerOperationsRepository> repository)
{
    co_return co_await shippingRepositoryOf(repository).shippingMethods();
}

QCoro::Task<ShippingSettingsData> loadShippingSettings(QPointer<SellerOperationsRepository> repository)
{
    co_return co_await shippingRepositoryOf(repository).shippingSettings();
}
} // namespace

std::shared_ptr<ShippingOptionsHolder> shippingOptionsProvider(Scope &scope)
{
    return scope.watch<ShippingOptionsHolder>(QStringLiteral("shippingOptions"), [](Scope &s) {
        QPointer<SellerOperationsRepository> repository = sellerOperationsRepositoryProvider(s);
        return new ShippingOptionsHolder([repository] { return loadShippingOptions(repository); });
    });
}

std::shared_ptr<ShippingMethodsHolder> shippingMethodsProvider(Scope &scope)
{
    return scope.watch<ShippingMethodsHolder>(QStringLiteral("shippingMethods"), [](Scope &s) {
        QPointer<SellerOperationsRepository> repository = sellerOperationsRepositoryProvider(s);
        return new ShippingMethodsHolder([repository] { return loadShippingMethods(repository); });
    });
}

std::shared_ptr<ShippingSettingsHolder> shippingSettingsProvider(Scope &scope)
{
    return scope.watch<ShippingSettingsHolder>(QStringLiteral("shippingSettings"), [](Scope &s) {
        QPointer<SellerOperationsRepository> repository = sellerOperationsRepositoryProvider(s);
        return new ShippingSettingsHolder([repository] { return loadShippingSettings(repository); });
    });
}
