#include "features/seller/products/models/sp_save.h"

SpSaveMeta SpSaveMeta::fromMeta(const JsonValue &meta, int statusCode)
{
    SpSaveMeta out;
    out.warnings = Json::stringList(Json::at(meta, "warnings"));
    out.notice = Json::stringOrNull(Json::at(meta, "notice"));
    out.created = statusCode == 201;
    return out;
}

std::optional<SpPlan> SpPlan::fromJson(const JsonValue &value)
{
    if (!value.is_object())
        return std::nullopt;
    SpPlan plan;
    plan.limit = Json::intOrNull(Json::at(value, "limit"));
    plan.used = Json::integer(Json::at(value, "used"));
    plan.reached = Json::boolean(Json::at(value, "reached"));
    return plan;
}

SpBulkResult SpBulkResult::fromJson(const JsonValue &json)
{
    SpBulkResult out;
    const JsonValue &errors = Json::at(json, "errors");
    if (errors.is_array()) {
        for (const JsonValue &entry : errors) {
            if (entry.is_null())
                continue;
            if (!entry.is_object()) {
                out.errors.append(Json::textOf(entry));
                continue;
            }
            const QString message = Json::string(Json::at(entry, "message"));
            const QString name = Json::string(Json::at(entry, "name"));
            out.errors.append(name.isEmpty() ? message : name + QStringLiteral(": ") + message);
        }
    }
    const JsonValue &deleted = Json::at(json, "deleted");
    if (deleted.is_array())
        for (const JsonValue &id : deleted)
            out.deleted.append(Json::integer(id));
    out.count = Json::intOrNull(Json::at(json, "changed"))
                    .value_or(Json::intOrNull(Json::at(json, "count")).value_or(out.deleted.size()));
    out.message = Json::stringOrNull(Json::at(json, "message"));
    return out;
}

std::optional<SpPlan> planOfError(const ApiException &error)
{
    return SpPlan::fromJson(Json::at(error.extra, "plan"));
}

std::optional<SpPlan> planOfError(std::exception_ptr error)
{
    if (!error)
        return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        return planOfError(e);
    } catch (...) {
    }
    return std::nullopt;
}

bool isPlanLimitError(const ApiException &error)
{
    return Json::string(Json::at(error.extra, "reason")) == u"plan_limit";
}

bool isPlanLimitError(std::exception_ptr error)
{
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        return isPlanLimitError(e);
    } catch (...) {
    }
    return false;
}
