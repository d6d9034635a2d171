/*
 * Holds the search text, list meta and switch of each area as shared state, and loads the coupon
 * pages of each status from them. A new text in the query holder signals its change, on which each
 * living coupon list of the scope empties itself and fetches page 1 again. The meta of a page that
 * is still wanted then goes back to the area's meta holder. The lists are also noted weakly in a
 * registry kept by the scope, so they can be restarted together without creating one or keeping
 * one alive.
 */
#include "features/seller/marketing/marketing_controllers.h"

#include "core/api/api_exception.h"
#include "core/scope/scope.h"
#include "features/seller/marketing/seller_marketing_repository.h"

#include <QList>

namespace {
// The coupon tabs of every status use this one area, so a new search restarts all of them, and the
// meta is that of the last accepted page that had any.
const char kCouponsArea[] = "coupons";

// Where the coupons' lists are found while they exist.
class SellerCouponLists : public QObject {
public:
    using QObject::QObject;
    // A status has one entry: a newer list takes the place of an expired one, so dead entries
    // never outnumber the statuses asked for.
    void add(const QString &status, const std::shared_ptr<SellerCouponsController> &list) { m_lists.insert(status, list); }
    QList<std::shared_ptr<SellerCouponsController>> alive() const
    {
        // Strong pointers are collected before the caller acts on them, so no list can die halfway
        // and the hash is not being walked if a reload leads to another add().
        QList<std::shared_ptr<SellerCouponsController>> out;
        for (const auto &weak : m_lists)
            if (auto list = weak.lock())
                out.append(list);
        return out;
    }

private:
    QHash<QString, std::weak_ptr<SellerCouponsController>> m_lists;
};

SellerCouponLists *sellerCouponListsOf(Scope &scope)
{
    return scope.kept<SellerCouponLists>(QStringLiteral("sellerCouponLists"), [](Scope &) { return new SellerCouponLists; });
}
} // namespace

void MarketingMetaController::set(const JsonValue &meta)
{
    // Null, an array or {} leaves the earlier meta standing, so a page that brings none does not
    // wipe what an earlier page told.
    if (!meta.is_object() || meta.empty())
        return;
    setState(meta);
}

void MarketingQueryController::set(const QString &text)
{
    // Trimming comes before the comparison: with "shoe" held, typing "shoe " gives the same text
    // and assigns nothing, so no list restarts.
    const QString trimmed = text.trimmed();
    if (trimmed == state())
        return;
    setState(trimmed);
}

std::shared_ptr<MarketingMetaController> marketingMetaProvider(Scope &scope, const QString &area)
{
    return scope.watchFamily<MarketingMetaController>(QStringLiteral("marketingMeta"), area,
                                                      [](Scope &, const QString &) { return new MarketingMetaController; });
}

std::shared_ptr<MarketingQueryController> marketingQueryProvider(Scope &scope, const QString &area)
{
    return scope.watchFamily<MarketingQueryController>(QStringLiteral("marketingQuery"), area,
                                                       [](Scope &, const QString &) { return new MarketingQueryController; });
}

std::shared_ptr<MarketingFlagController> marketingFlagProvider(Scope &scope, const QString &area)
{
    return scope.watchFamily<MarketingFlagController>(QStringLiteral("marketingFlag"), area,
                                                      [](Scope &, const QString &) { return new MarketingFlagController; });
}

// ------------------------------------------------------------------ coupons

SellerCouponsController::SellerCouponsController(QString status, SellerMarketingRepository *repository,
                                                 std::shared_ptr<MarketingQueryController> query,
                                                 std::shared_ptr<MarketingMetaController> meta, QObject *parent)
    : PagedNotifier<SellerCoupon>(parent)
    , m_status(std::move(status))
    , m_repository(repository)
    , m_query(std::move(query))
    , m_meta(std::move(meta))
{
    // Another search starts the list again from an empty first page; an answer to the
    // old search still on its way is dropped by the load numbering.
    if (m_query)
        connect(m_query.get(), &StateHolderBase::stateChanged, this, [this] { reload(); });
}

void SellerCouponsController::reload()
{
    // The items are emptied first, so results of the old search do not stay in the list while page
    // 1 loads.
    setState(startState());
    refresh();
}

void SellerCouponsController::apply(const SellerCoupon &coupon)
{
    const qint64 id = coupon.id;
    replaceWhere([id](const SellerCoupon &c) { return c.id == id; }, [coupon](const SellerCoupon &) { return coupon; });
}

void SellerCouponsController::remove(qint64 id)
{
    removeWhere([id](const SellerCoupon &c) { return c.id == id; });
}

QCoro::Task<PagedList<SellerCoupon>> SellerCouponsController::fetch(int page)
{
    // What is needed after the wait is taken now, because the list may be destroyed or restarted
    // meanwhile: self tells whether it still exists, load and search tell which request the answer
    // belongs to, and the local pointer keeps the meta holder alive.
    QPointer<SellerCouponsController> self(this);
    const quint64 load = loadNumber();
    const QString search = m_query ? m_query->state() : QString();
    std::shared_ptr<MarketingMetaController> meta = m_meta;
    if (!m_repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    // The test after this wait begins with self, since members may be read only while the list
    // exists. A stale page is still returned to the caller; only its meta is held back here.
    PagedList<SellerCoupon> got = co_await m_repository->coupons(page, search, m_status);
    // The meta of a load the list no longer takes (a newer search, a reload) is stale.
    if (self && takesLoad(load) && (!m_query || m_query->state() == search) && meta)
        meta->set(got.meta);
    co_return got;
}

std::shared_ptr<SellerCouponsController> sellerCouponsProvider(Scope &scope, const QString &status)
{
    auto list = scope.watchFamily<SellerCouponsController>(
        QStringLiteral("sellerCoupons"), status, [](Scope &s, const QString &key) {
            // The list holds shared pointers to both holders, so search and meta live at least as
            // long as the list does.
            const QString area = QString::fromLatin1(kCouponsArea);
            return new SellerCouponsController(key, sellerMarketingRepositoryProvider(s), marketingQueryProvider(s, area),
                                               marketingMetaProvider(s, area));
        });
    // Noted on every call, not just when the list is made; for a list that already existed the
    // entry is overwritten with the same pointer.
    sellerCouponListsOf(scope)->add(status, list);
    return list;
}

void reloadSellerCoupons(Scope &scope)
{
    for (const auto &list : sellerCouponListsOf(scope)->alive())
        list->reload();
}
