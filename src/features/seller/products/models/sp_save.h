#pragma once
// What a product or offer save answers besides the saved object, the outcome of a
// bulk change, the plan usage, and the recognisable refusal of a save that would pass
// the plan's number of products and offers.
#include "core/api/api_exception.h"
#include "core/api/json.h"
#include "features/seller/products/models/sp_product_form.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <exception>
#include <optional>

struct SpSaveMeta {
    QStringList warnings;
    std::optional<QString> notice;
    bool created = false; // the answer's status was 201

    static SpSaveMeta fromMeta(const JsonValue &meta, int statusCode);
    bool operator==(const SpSaveMeta &) const = default;
};

// Create, update and duplicate answer with the product as saved.
struct SpProductSave {
    SpProductForm form;
    SpSaveMeta meta;
};

struct SpOfferSave {
    SpSaveMeta meta;
};

struct SpPlan {
    std::optional<qint64> limit; // none: no limit
    qint64 used = 0;
    bool reached = false;

    // None unless the value is an object.
    static std::optional<SpPlan> fromJson(const JsonValue &value);
    bool operator==(const SpPlan &) const = default;
};

struct SpBulkResult {
    qint64 count = 0;
    std::optional<QString> message;
    QStringList errors;
    QList<qint64> deleted;

    static SpBulkResult fromJson(const JsonValue &json);
};

// The plan carried by a plan-limit refusal; none for any other error or without it.
std::optional<SpPlan> planOfError(const ApiException &error);
std::optional<SpPlan> planOfError(std::exception_ptr error);
// An ApiException whose "reason" is "plan_limit".
bool isPlanLimitError(const ApiException &error);
bool isPlanLimitError(std::exception_ptr error);
