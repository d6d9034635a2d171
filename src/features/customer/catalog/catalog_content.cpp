/*
 * Turns the JSON of five content scopes into model values and hands out one started notifier for
 * each. The constructors tie each class to its ContentScope, and the static read functions hold
 * the parsing, so it needs no notifier instance. The provider functions all go through
 * startedContent, which keeps a holder in the scope under a fixed name and starts it once.
 */
#include "features/customer/catalog/catalog_content.h"

#include "core/scope/scope.h"
#include "features/customer/catalog/catalog_reading.h"

HomeController::HomeController(Scope &scope, QObject *parent)
    : VersionedContentNotifier<QList<HomeSection>>(scope, ContentScope::home(), parent)
{
}

QList<HomeSection> HomeController::read(const JsonValue &data, const JsonValue &)
{
    // Data that is no object goes on as null, so parseAll deals with a missing "sections" and a
    // wrong shape alike.
    return HomeSection::parseAll(data.is_object() ? Json::at(data, "sections") : JsonValue());
}

CategoriesController::CategoriesController(Scope &scope, QObject *parent)
    : VersionedContentNotifier<QList<CategoryNode>>(scope, ContentScope::categories(), parent)
{
}

QList<CategoryNode> CategoriesController::read(const JsonValue &data, const JsonValue &)
{
    return CatalogReading::list<CategoryNode>(data, &CategoryNode::fromJson);
}

BrandsController::BrandsController(Scope &scope, QObject *parent)
    : VersionedContentNotifier<QList<Brand>>(scope, ContentScope::brands(), parent)
{
}

QList<Brand> BrandsController::read(const JsonValue &data, const JsonValue &)
{
    return CatalogReading::list<Brand>(data, &Brand::fromJson);
}

FaqController::FaqController(Scope &scope, QObject *parent)
    : VersionedContentNotifier<QList<FaqGroup>>(scope, ContentScope::faq(), parent)
{
}

QList<FaqGroup> FaqController::read(const JsonValue &data, const JsonValue &)
{
    return CatalogReading::list<FaqGroup>(data, &FaqGroup::fromJson);
}

PromotionsController::PromotionsController(Scope &scope, QObject *parent)
    : VersionedContentNotifier<PromotionsData>(scope, ContentScope::promotions(), parent)
{
}

PromotionsData PromotionsController::read(const JsonValue &data, const JsonValue &meta)
{
    PromotionsData out;
    // Data that is no array gives no promotions, yet the coupons are still read, since they come
    // from meta.
    out.promotions = CatalogReading::someList<Promotion>(data, &Promotion::fromJson);
    for (const JsonValue &object : Json::mapList(Json::at(meta, "coupons"))) {
        PublicCoupon coupon = PublicCoupon::fromJson(object);
        // PublicCoupon::fromJson gives a coupon even without a code, so the dropping that someList
        // does for promotions is done by hand here.
        if (!coupon.code.isEmpty())
            out.coupons.append(std::move(coupon));
    }
    return out;
}

namespace {
// Made and started on first use; kept until invalidated.
template <class T>
T *startedContent(Scope &scope, const char *name)
{
    bool made = false;
    // The factory runs only when the scope holds nothing under this name, so the flag tells a new
    // holder from a kept one.
    T *holder = scope.kept<T>(QString::fromLatin1(name), [&made](Scope &s) {
        made = true;
        return new T(s);
    });
    // Without this test each later reader would call start() again on the same holder.
    if (made)
        holder->start();
    return holder;
}
} // namespace

HomeController *homeControllerProvider(Scope &scope)
{
    return startedContent<HomeController>(scope, "homeController");
}

CategoriesController *categoriesControllerProvider(Scope &scope)
{
    return startedContent<CategoriesController>(scope, "categoriesController");
}

BrandsController *brandsProvider(Scope &scope)
{
    // The holder is kept under this text, not under the function's name, so invalidating it takes
    // "brandsController".
    return startedContent<BrandsController>(scope, "brandsController");
}

FaqController *faqProvider(Scope &scope)
{
    return startedContent<FaqController>(scope, "faqController");
}

PromotionsController *promotionsProvider(Scope &scope)
{
    return startedContent<PromotionsController>(scope, "promotionsController");
}
