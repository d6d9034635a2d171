#pragma once
#include "core/api/json.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The paging block of a list answer.
struct Pagination {
    int currentPage = 1;
    int total = 0;
    int lastPage = 1;

    // From meta "pagination"; null gives page 1 of 1 with no items. Numbers sent as
    // texts must be plain decimal integers here.
    static Pagination fromJson(const JsonValue &value);
    bool operator==(const Pagination &) const = default;
};

// One page of typed items with its paging block and the answer's meta data.
template <class T>
struct PagedList {
    QList<T> items;
    Pagination pagination;
    JsonValue meta = JsonValue::object();

    bool hasMore() const { return pagination.currentPage < pagination.lastPage; }
    bool isNotEmpty() const { return !items.isEmpty(); }
};

// The decoded envelope of an answer: payload under "data", meta data under "meta".
class ApiResponse {
public:
    JsonValue data;                        // null when the answer had none
    JsonValue meta = JsonValue::object();  // never null
    int statusCode = 200;
    std::optional<QString> etag;           // the cleaned version tag
    // The body as received, for a request with RequestOptions::rawBytes (then data is
    // null); empty otherwise.
    QByteArray raw;

    // From a decoded body (null for an empty body; a text for a body that is not
    // JSON), the status (0 when unknown: 200 is taken) and the raw ETag header.
    static ApiResponse fromHttp(JsonValue body, int status, const QByteArray &etagHeader = QByteArray());
    // Decodes raw body bytes the way answers are decoded: JSON, else the text, and
    // null for an empty body.
    static JsonValue decodeBody(const QByteArray &bytes);
    // Trims, drops a weak "W/" prefix and the surrounding double quotes; none when
    // nothing is left.
    static std::optional<QString> cleanEtag(const QByteArray &header);

    std::optional<QString> serverTime() const;
    std::optional<QString> cartToken() const;
    // Meta "content_version" when it is a non-empty text.
    std::optional<QString> contentVersion() const;
    Pagination pagination() const;

    // The payload as an object; throws ApiException "parse" otherwise.
    const JsonValue &dataMap() const;
    // The object elements of the payload list (or of its "items" list).
    QList<JsonValue> dataList() const;

    template <class T, class Reader>
    PagedList<T> paged(Reader fromJson) const
    {
        PagedList<T> page;
        const JsonValue &list = itemsList();
        page.items.reserve(qsizetype(list.size()));
        for (const auto &element : list)
            if (element.is_object())
                page.items.append(fromJson(element));
        page.pagination = pagination();
        page.meta = meta;
        return page;
    }

    // As paged<JsonValue> reads the page, its object elements moved out of the payload
    // rather than copied (the payload's list is left with what was moved from).
    PagedList<JsonValue> takePagedObjects();

private:
    // The list dataList reads from, or an empty list.
    const JsonValue &itemsList() const;
};
