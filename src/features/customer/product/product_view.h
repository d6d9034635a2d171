#pragma once
// What the product page shows of a page state, worked out here so that the views only
// lay it out: the gallery's pictures for the chosen colour, the variant selector with
// the availability of each value, the property rows (all, or the first eight),
// the buy box, the bottom bar's action and the rating summary. Maps hold plain values
// for QML; money is in rials.
#include "features/customer/product/product_page_state.h"

#include <QList>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

struct ProductView {
    static constexpr int collapsedSpecRows = 8;

    // The pictures for a colour: those of that colour and those of none, else all;
    // the variant's picture when there are none at all.
    static QList<ApiImage> galleryImages(const Product &product, std::optional<qint64> colourValueId,
                                         const std::optional<ApiImage> &fallback);
    // Whether choosing `valueId` for `attributeId` keeps the other chosen values and
    // finds an in-stock variant.
    static bool valueAvailable(const Product &product, const VariantValues &selection, qint64 attributeId, qint64 valueId);
    // The selector's attributes: [{id, name, isColor, chosenName, values: [{id, name,
    // color, selected, available}]}]; empty when the product has fewer than two
    // variants or no attribute with values.
    static QVariantList selector(const Product &product, const VariantValues &selection);

    // The property groups, the general one ("مشخصات کلی") first when it has rows.
    static QList<SpecGroup> specGroups(const Product &product);
    static int specRowCount(const QList<SpecGroup> &groups);
    // The listing as shown: [{kind: "title", text} | {kind: "row", name, value}],
    // stopped after eight rows while collapsed.
    static QVariantList specEntries(const QList<SpecGroup> &groups, bool expanded);

    // The buy box: seller, price, stock, delivery and warranty lines.
    static QVariantMap buyBox(const ProductState &state, bool digitalBlocked);
    // The variant the page adds to the cart: the buy box's, else the chosen one.
    static std::optional<qint64> cartVariantId(const ProductState &state);
    // The bottom bar: {showPrice, price, comparePrice, action: "alert" | "site" | "add",
    // cartVariantId (0 for none), quantity, exact, listingVariantId (0 for none)}.
    static QVariantMap bottomBar(const ProductState &state, bool digitalBlocked);
    // Five rows, 5 stars first: [{star, count, fraction}].
    static QVariantList ratingRows(const RatingInfo &rating);

    // Everything else the page shows of the product.
    static QVariantMap product(const ProductState &state);
    static QVariantMap offer(const Offer &offer);
};
