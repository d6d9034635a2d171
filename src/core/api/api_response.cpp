#include "core/api/api_response.h"

#include "core/api/api_exception.h"

namespace {
const JsonValue kEmptyList = JsonValue::array();

// Pagination numbers: integers, numbers truncated, plain decimal texts.
int pageNumber(const JsonValue &value, int fallback)
{
    if (value.is_number_integer())
        return int(value.get<qint64>());
    if (value.is_number_float())
        return int(value.get<double>());
    if (value.is_string()) {
        bool ok = false;
        const int n = Json::textOf(value).trimmed().toInt(&ok, 10);
        return ok ? n : fallback;
    }
    return fallback;
}
} // namespace

Pagination Pagination::fromJson(const JsonValue &value)
{
    Pagination p;
    if (!value.is_object())
        return p;
    p.currentPage = pageNumber(Json::at(value, "current_page"), 1);
    p.total = pageNumber(Json::at(value, "total"), 0);
    p.lastPage = pageNumber(Json::at(value, "last_page"), 1);
    return p;
}

JsonValue ApiResponse::decodeBody(const QByteArray &bytes)
{
    if (bytes.trimmed().isEmpty())
        return nullptr;
    if (auto parsed = Json::parse(bytes))
        return std::move(*parsed);
    return JsonValue(QString::fromUtf8(bytes).toStdString());
}

std::optional<QString> ApiResponse::cleanEtag(const QByteArray &header)
{
    if (header.isNull())
        return std::nullopt;
    QString tag = QString::fromLatin1(header).trimmed();
    if (tag.startsWith(QLatin1String("W/")))
        tag = tag.mid(2);
    if (tag.size() >= 2 && tag.startsWith(QLatin1Char('"')) && tag.endsWith(QLatin1Char('"')))
        tag = tag.mid(1, tag.size() - 2);
    if (tag.isEmpty())
        return std::nullopt;
    return tag;
}

ApiResponse ApiResponse::fromHttp(JsonValue body, int status, const QByteArray &etagHeader)
{
    ApiResponse r;
    r.etag = cleanEtag(etagHeader);
    r.statusCode = status > 0 ? status : 200;
    if (body.is_object()) {
        auto metaIt = body.find("meta");
        if (metaIt != body.end() && metaIt->is_object())
            r.meta = std::move(*metaIt);
        auto dataIt = body.find("data");
        if (dataIt != body.end())
            r.data = std::move(*dataIt);
        else
            r.data = std::move(body);
    } else if (body.is_null() || (body.is_string() && body.get_ref<const std::string &>().empty())) {
        r.data = nullptr;
    } else {
        r.data = std::move(body);
    }
    return r;
}

std::optional<QString> ApiResponse::serverTime() const
{
    const JsonValue &v = Json::at(meta, "server_time");
    return v.is_null() ? std::nullopt : std::optional<QString>(Json::textOf(v));
}

std::optional<QString> ApiResponse::cartToken() const
{
    const JsonValue &v = Json::at(meta, "cart_token");
    return v.is_null() ? std::nullopt : std::optional<QString>(Json::textOf(v));
}

std::optional<QString> ApiResponse::contentVersion() const
{
    const JsonValue &v = Json::at(meta, "content_version");
    if (!v.is_string() || v.get_ref<const std::string &>().empty())
        return std::nullopt;
    return Json::textOf(v);
}

Pagination ApiResponse::pagination() const
{
    return Pagination::fromJson(Json::at(meta, "pagination"));
}

const JsonValue &ApiResponse::dataMap() const
{
    if (!data.is_object())
        throw ApiException(QStringLiteral("parse"), ApiErrorTexts::unreadableAnswer(), statusCode);
    return data;
}

const JsonValue &ApiResponse::itemsList() const
{
    if (data.is_array())
        return data;
    const JsonValue &items = Json::at(data, "items");
    return items.is_array() ? items : kEmptyList;
}

PagedList<JsonValue> ApiResponse::takePagedObjects()
{
    PagedList<JsonValue> page;
    JsonValue *list = data.is_array() ? &data : nullptr;
    if (!list && data.is_object())
        if (const auto items = data.find("items"); items != data.end() && items->is_array())
            list = &*items;
    if (list) {
        page.items.reserve(qsizetype(list->size()));
        for (JsonValue &element : *list)
            if (element.is_object())
                page.items.append(std::move(element));
    }
    page.pagination = pagination();
    page.meta = meta;
    return page;
}

QList<JsonValue> ApiResponse::dataList() const
{
    return Json::mapList(itemsList());
}
