#pragma once
// The catalogue content that changes rarely and is shown often: the home page's
// sections, the category tree, the brand directory, the FAQ and the promotions page.
// Each is versioned content: the copy kept on disk shows at once, and a new copy is
// downloaded only when the content manifest announces another version.
#include "core/cache/versioned_content.h"
#include "features/customer/catalog/content_models.h"
#include "features/customer/catalog/home_models.h"
#include "features/customer/catalog/taxonomy_models.h"

#include <QList>

class Scope;

class HomeController : public VersionedContentNotifier<QList<HomeSection>> {
public:
    explicit HomeController(Scope &scope, QObject *parent = nullptr);
    // The "sections" of the data object (an empty list when the data is no object).
    static QList<HomeSection> read(const JsonValue &data, const JsonValue &meta);

protected:
    QList<HomeSection> parse(const JsonValue &data, const JsonValue &meta) const override { return read(data, meta); }
};

class CategoriesController : public VersionedContentNotifier<QList<CategoryNode>> {
public:
    explicit CategoriesController(Scope &scope, QObject *parent = nullptr);
    // The root categories, each with its subtree.
    static QList<CategoryNode> read(const JsonValue &data, const JsonValue &meta);

protected:
    QList<CategoryNode> parse(const JsonValue &data, const JsonValue &meta) const override { return read(data, meta); }
};

class BrandsController : public VersionedContentNotifier<QList<Brand>> {
public:
    explicit BrandsController(Scope &scope, QObject *parent = nullptr);
    static QList<Brand> read(const JsonValue &data, const JsonValue &meta);

protected:
    QList<Brand> parse(const JsonValue &data, const JsonValue &meta) const override { return read(data, meta); }
};

class FaqController : public VersionedContentNotifier<QList<FaqGroup>> {
public:
    explicit FaqController(Scope &scope, QObject *parent = nullptr);
    static QList<FaqGroup> read(const JsonValue &data, const JsonValue &meta);

protected:
    QList<FaqGroup> parse(const JsonValue &data, const JsonValue &meta) const override { return read(data, meta); }
};

class PromotionsController : public VersionedContentNotifier<PromotionsData> {
public:
    explicit PromotionsController(Scope &scope, QObject *parent = nullptr);
    // The promotions of the data list and the coupons (with a code) of meta "coupons".
    static PromotionsData read(const JsonValue &data, const JsonValue &meta);

protected:
    PromotionsData parse(const JsonValue &data, const JsonValue &meta) const override { return read(data, meta); }
};

// Kept for the application's life and started on first use, so each list loads at
// most once per run unless refreshed; invalidating one (the error view's retry)
// makes the next reader start again from the disk cache.
HomeController *homeControllerProvider(Scope &scope);
CategoriesController *categoriesControllerProvider(Scope &scope);
BrandsController *brandsProvider(Scope &scope);
FaqController *faqProvider(Scope &scope);
PromotionsController *promotionsProvider(Scope &scope);
