#pragma once
// One row of the seller's product list and the answer of one list request.
#include "core/api/api_response.h"
#include "core/api/json.h"
#include "features/seller/models/seller_product.h"
#include "features/seller/products/models/sp_product_form.h"
#include "features/seller/products/models/sp_save.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// Two items read from the same object are different values: the list keeps rows
// that repeat across pages, so there is deliberately no equality here.
struct SpListItem {
    SellerProductRow row;
    QString kind; // "offer" or "own"
    std::optional<qint64> masterId;
    bool isDigital = false;
    std::optional<SpIdName> category;
    std::optional<QString> statusColor;
    std::optional<QString> url;
    bool canEdit = true;
    bool canEditOffer = false;
    bool canDelete = true;
    bool canDuplicate = true;

    static SpListItem fromJson(const JsonValue &json);
    bool isOffer() const { return kind == u"offer"; }
    qint64 id() const { return row.id; }
};

struct SpListPage {
    PagedList<SpListItem> items;
    QList<QPair<QString, qint64>> counts; // status key -> count, in the server's order
    std::optional<SpPlan> plan;

    // The rows of the answer's data, its pagination, meta "counts" and meta "plan".
    static SpListPage fromResponse(const ApiResponse &response);
};
