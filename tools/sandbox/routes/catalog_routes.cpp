// The catalogue: product lists with filters, sorting and paging, facets, product
// pages with version tags, offers, reviews, questions, stock alerts, search
// suggestions, comparison, recently viewed, the category tree and the pictures.
#include "../account/sandbox_account.h"
#include "../catalog/sample_catalog.h"
#include "../sandbox_server.h"
#include "../sandbox_text.h"
#include "../seller/sandbox_reviews.h"

#include <QCryptographicHash>

namespace {
using SandboxText::s;

// Zero stands for a path part that is missing a valid number, so callers need no separate check:
// they look up product or review 0 and answer with their usual 404 when nothing is found.
int intParam(const SandboxRequest &request, int index)
{
    bool ok = false;
    const int value = request.param(index).toInt(&ok);
    return ok ? value : 0;
}

// An absent value, a malformed one and a literal 0 all come back as 0. Callers treat 0 as "not
// given" and put their own default in its place.
int queryInt(const SandboxRequest &request, const char *key)
{
    bool ok = false;
    const int value = request.queryValue(QString::fromLatin1(key)).toInt(&ok);
    return ok ? value : 0;
}

SandboxResponse notFound()
{
    return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("کالا پیدا نشد."));
}

SandboxResponse needsSignIn()
{
    return SandboxResponse::error(401, QStringLiteral("unauthenticated"), QStringLiteral("ابتدا وارد حساب کاربری شوید."));
}

// Hashes the serialised JSON, so any change in the answer gives a new tag without a version being
// kept. The hash only detects change; the first 20 hex digits, 80 bits, are enough for that.
QByteArray etagOf(const SandboxJson &data)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(data.dump()), QCryptographicHash::Sha1).toHex().left(20);
}

// Reduces a client's tag to its bare text so it can be compared with an unquoted one: W/"abc" and
// "abc" both become abc. Weak and strong tags are therefore treated alike.
QString normalisedTag(QByteArray header)
{
    header = header.trimmed();
    if (header.startsWith("W/"))
        header = header.mid(2);
    // The size test matters for a header that is a single quote mark: it both starts and ends with
    // one, and cutting two characters from it would ask for a negative length.
    if (header.size() >= 2 && header.startsWith('"') && header.endsWith('"'))
        header = header.mid(1, header.size() - 2);
    return QString::fromLatin1(header);
}
} // namespace

// Answers 304 when the client already holds the current version of a scope. The version is read
// from the server state and not worked out from the data, so changed data goes unnoticed until
// content_versions changes as well. The client learns the version from content_version in the meta
// and sends it back in If-None-Match.
SandboxResponse sampleVersionedAnswer(SandboxServer &server, const SandboxRequest &request, const char *scope,
                                      const SandboxJson &data, SandboxJson meta)
{
    // The version stays "1" if the state has no content_versions object, no entry for the scope,
    // or an entry that is not a string.
    std::string version = "1";
    const auto &state = server.state();
    const auto versions = state.find("content_versions");
    if (versions != state.end() && versions->is_object()) {
        const auto v = versions->find(scope);
        if (v != versions->end() && v->is_string())
            version = v->get<std::string>();
    }
    const QByteArray tag = request.header("if-none-match");
    if (!tag.isEmpty() && normalisedTag(tag) == QString::fromStdString(version))
        return SandboxResponse::notModified();
    // Callers may leave the meta out or pass something that is not an object; it is replaced here
    // so that a key can be added to it.
    if (!meta.is_object())
        meta = SandboxJson::object();
    meta["content_version"] = version;
    return SandboxResponse::envelope(data, meta);
}

// Cuts one page out of a complete list, so items must hold every result or at least a placeholder
// for each, as the total is taken from its size. defaultPerPage must be above zero because it can
// become the divisor below.
SandboxResponse samplePagedAnswer(const SandboxRequest &request, const SandboxJson &items, int defaultPerPage, SandboxJson meta)
{
    int page = std::max(1, queryInt(request, "page"));
    int perPage = queryInt(request, "per_page");
    // A client may ask for at most 100 per page; zero, negative and malformed values fall back to
    // the default.
    perPage = perPage > 0 ? std::min(perPage, 100) : defaultPerPage;
    const int total = int(items.size());
    // Rounds up: 45 items at 10 per page give (45 + 9) / 10 = 5 pages. An empty list still reports
    // one page.
    const int lastPage = std::max(1, (total + perPage - 1) / perPage);
    SandboxJson data = SandboxJson::array();
    // Page 2 at 10 per page covers indexes 10 to 19, or fewer if the list ends sooner. A page past
    // the end gives an empty array, not an error, and current_page still shows the number that was
    // asked for.
    for (int i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i)
        data.push_back(items.at(size_t(i)));
    if (!meta.is_object())
        meta = SandboxJson::object();
    meta["pagination"] = {{"current_page", page}, {"per_page", perPage}, {"total", total}, {"last_page", lastPage}};
    return SandboxResponse::envelope(data, meta);
}

// The message goes out twice, as the general error text and in a list under the field's name, so a
// form can show it beside the input.
SandboxResponse sampleFieldError(const char *field, const QString &message)
{
    return SandboxResponse::error(422, QStringLiteral("validation_failed"), message,
                                  {{field, SandboxJson::array({s(message)})}});
}

static void installCatalogRoutes(SandboxServer &server)
{
    SampleCatalog &catalog = SampleCatalog::of(server);

    // Pictures: "/media/{kind}/{key}-{size}.jpg", drawn on first request.
    server.route("GET", QStringLiteral("//media/{kind}/{file}"), [&catalog](const SandboxRequest &request) {
        QString file = request.param(1);
        if (!file.endsWith(QStringLiteral(".jpg")))
            return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("تصویر پیدا نشد."));
        file.chop(4);
        // The size follows the last dash, so a key may contain dashes itself: "blue-shirt-300"
        // splits into "blue-shirt" and "300".
        const qsizetype dash = file.lastIndexOf(QLatin1Char('-'));
        const QString address = request.param(0) + QLatin1Char('/') + file;
        QByteArray bytes = catalog.imageCache.value(address);
        // An empty result means the picture is not cached. A dash at position 0 would leave no
        // key, and no dash at all gives -1; both skip drawing and end in the 404 below.
        if (bytes.isEmpty() && dash > 0) {
            bytes = renderSampleImage(catalog, request.param(0), file.left(dash), file.mid(dash + 1));
            // The cache is emptied whole instead of dropping old entries one by one. At 600
            // pictures another is still added; with 601 held, the next one to be drawn clears them
            // all first.
            if (catalog.imageCache.size() > 600)
                catalog.imageCache.clear();
            // A picture that could not be drawn is not stored, so the next request for it tries
            // again.
            if (!bytes.isEmpty())
                catalog.imageCache.insert(address, bytes);
        }
        if (bytes.isEmpty())
            return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("تصویر پیدا نشد."));
        // Clients and shared caches may keep a picture for 86400 seconds, one day, so a changed
        // drawing under the same address can take that long to appear.
        return SandboxResponse::raw(200, bytes, "image/jpeg").withHeader("Cache-Control", "public, max-age=86400");
    });

    server.route("GET", QStringLiteral("/products"), [&catalog](const SandboxRequest &request) {
        const auto found = catalog.query(request.query);
        SandboxJson cards = SandboxJson::array();
        const QString userKey = catalog.userKeyOf(request);
        // Only the asked page is turned into cards.
        int page = std::max(1, queryInt(request, "page"));
        int perPage = queryInt(request, "per_page");
        // These page rules repeat those of samplePagedAnswer and must stay in step with them,
        // including the default of 24 passed at the end. If they differed, the slice could contain
        // empty placeholders instead of cards.
        perPage = perPage > 0 ? std::min(perPage, 100) : 24;
        // Entries outside the page become null, which keeps the array as long as the result list,
        // so total and last_page come out right. With 30 found and page 2 of 24, only indexes 24
        // to 29 are real cards and the total is still 30.
        for (int i = 0; i < found.size(); ++i)
            cards.push_back(i >= (page - 1) * perPage && i < page * perPage ? catalog.cardJson(*found.at(i), userKey)
                                                                          : SandboxJson());
        SandboxJson meta = SandboxJson::object();
        if (page == 1 && found.size() >= 8) {
            // Two sponsored cards from the same scope, as the marketplace sells them.
            SandboxJson sponsored = SandboxJson::array();
            // Takes the last result and the middle one: for 8 results, indexes 7 and 4. The
            // minimum of 8 keeps the two apart. They also stay in the ordinary list, so a product
            // can appear in both places.
            for (int i : {int(found.size()) - 1, int(found.size()) / 2}) {
                SandboxJson card = catalog.cardJson(*found.at(i), userKey);
                card["sponsored_placement_id"] = 8000 + found.at(i)->id;
                sponsored.push_back(card);
            }
            meta["sponsored"] = sponsored;
        }
        return samplePagedAnswer(request, cards, 24, meta);
    });

    server.route("GET", QStringLiteral("/products/{slug}"), [&catalog](const SandboxRequest &request) {
        const SampleProduct *p = catalog.productBySlug(request.param(0));
        if (!p)
            return notFound();
        const QString userKey = catalog.userKeyOf(request);
        // Without a user key nothing is recorded; otherwise all such visitors would share one list
        // under the empty key.
        if (!userKey.isEmpty()) {
            QList<int> &seen = catalog.recentlyViewed[userKey];
            // Removing the id before prepending it moves a product seen again to the front without
            // a duplicate. The list runs from newest to oldest and holds at most 20. This happens
            // before the tag check, so a visit answered with 304 still counts as a view.
            seen.removeAll(p->id);
            seen.prepend(p->id);
            while (seen.size() > 20)
                seen.removeLast();
        }
        const SandboxJson data =
            catalog.productJson(*p, queryInt(request, "variant"), queryInt(request, "offer"), userKey);
        // The tag covers the full answer for this variant, offer and user key. The data has to be
        // built even when a 304 follows; what is saved is sending it.
        const QByteArray etag = etagOf(data);
        const QByteArray asked = request.header("if-none-match");
        if (!asked.isEmpty() && normalisedTag(asked) == QString::fromLatin1(etag))
            return SandboxResponse::notModified(etag);
        // The tag is kept without quotes for the comparison above and gets them only here, as the
        // ETag header requires.
        return SandboxResponse::envelope(data).withHeader("ETag", '"' + etag + '"');
    });

    server.route("GET", QStringLiteral("/products/facets"), [&catalog](const SandboxRequest &request) {
        return SandboxResponse::envelope(catalog.facetsJson(catalog.query(request.query, false), request.query));
    });

    server.route("GET", QStringLiteral("/products/{id}/offers"), [&catalog](const SandboxRequest &request) {
        const SampleProduct *p = catalog.product(intParam(request, 0));
        if (!p)
            return notFound();
        int variant = queryInt(request, "variant");
        // Without a usable variant in the query the default one is used. If the product has none,
        // variant stays 0, and the list is empty unless an offer carries that id.
        if (!variant) {
            const SampleVariant *v = catalog.defaultVariant(*p);
            variant = v ? v->id : 0;
        }
        QList<const SampleOffer *> offers;
        for (const auto &o : p->offers)
            if (o.variantId == variant)
                offers.append(&o);
        // Offers in stock come first, then the cheaper ones; equal offers keep their catalogue
        // order. Prices 90 (sold out), 120 and 100 come out as 100, 120, 90.
        std::stable_sort(offers.begin(), offers.end(), [](auto *a, auto *b) {
            if ((a->stock > 0) != (b->stock > 0))
                return a->stock > 0;
            return a->price < b->price;
        });
        SandboxJson out = SandboxJson::array();
        for (const auto *o : offers)
            out.push_back(catalog.offerJson(*p, *o, true));
        return SandboxResponse::envelope(out);
    });

    server.route("GET", QStringLiteral("/products/{id}/reviews"), [&catalog](const SandboxRequest &request) {
        const SampleProduct *p = catalog.product(intParam(request, 0));
        if (!p)
            return notFound();
        const QString userKey = catalog.userKeyOf(request);
        // Pointers are sorted, not the reviews themselves, so the catalogue's own order stays
        // untouched. It is also the order used when sort is anything but "helpful".
        QList<const SampleReview *> list;
        for (const auto &r : p->reviews)
            list.append(&r);
        if (request.queryValue(QStringLiteral("sort")) == u"helpful")
            std::stable_sort(list.begin(), list.end(), [](auto *a, auto *b) { return a->helpful > b->helpful; });
        SandboxJson items = SandboxJson::array();
        for (const auto *r : list)
            items.push_back(catalog.reviewJson(*p, *r, userKey));
        // The rating travels in the meta, beside the pagination that samplePagedAnswer adds, and
        // describes the product whichever page is asked for.
        return samplePagedAnswer(request, items, 10, {{"rating", catalog.ratingJson(*p)}});
    });

    server.route("POST", QStringLiteral("/products/{id}/reviews"), [&catalog, &server](const SandboxRequest &request) {
        // A shop's own product is reviewed here too, though the catalogue does not list it.
        if (!catalog.product(intParam(request, 0)) && !SandboxReviews::sellsProduct(server, intParam(request, 0)))
            return notFound();
        // An unknown product answers 404 before sign-in is checked, and both come before the body
        // is read.
        if (!catalog.signedIn(request))
            return needsSignIn();
        const SandboxJson body = request.json();
        // A missing or non-numeric rating becomes 0 and fails the range test below. A fraction is
        // cut, not rounded: 4.7 counts as 4.
        const int rating = body.is_object() && body.contains("rating") && body["rating"].is_number() ? body["rating"].get<int>() : 0;
        if (rating < 1 || rating > 5)
            return sampleFieldError("rating", QStringLiteral("امتیاز را انتخاب کنید."));
        const std::string text = body.is_object() && body.value("body", SandboxJson()).is_string() ? body["body"].get<std::string>() : "";
        // Spaces at either end do not count towards the ten characters, but the body is handed on
        // as it was sent, untrimmed.
        if (QString::fromStdString(text).trimmed().size() < 10)
            return sampleFieldError("body", QStringLiteral("متن نظر باید دست‌کم ۱۰ نویسه باشد."));
        // The review reaches the sellers of the product, waiting for approval.
        SandboxAccount &accounts = SandboxAccount::of(server);
        // An empty account passes an empty name on instead of looking up a profile, so the review
        // is still delivered.
        const QString buyer = accounts.accountOf(request);
        SandboxReviews::productReviewPosted(server, intParam(request, 0),
                                            buyer.isEmpty() ? QString() : QString::fromStdString(accounts.profileOf(buyer).value("name", "")),
                                            body);
        return SandboxResponse::envelope({{"status", "pending"}, {"message", "نظر شما ثبت شد و پس از بررسی نمایش داده می‌شود."}},
                                         SandboxJson::object(), 201);
    });

    server.route("POST", QStringLiteral("/reviews/{id}/vote"), [&catalog](const SandboxRequest &request) {
        if (!catalog.signedIn(request))
            return needsSignIn();
        // The path names only the review, so every product is searched. The owner is kept as well,
        // because reviewJson needs both. The search does not stop at a match, so review ids must
        // be unique across the whole catalogue.
        const int reviewId = intParam(request, 0);
        const SampleProduct *owner = nullptr;
        const SampleReview *review = nullptr;
        for (const auto &p : catalog.products)
            for (const auto &r : p.reviews)
                if (r.id == reviewId) {
                    owner = &p;
                    review = &r;
                }
        if (!review)
            return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("نظر پیدا نشد."));
        const SandboxJson body = request.json();
        const std::string vote = body.is_object() && body.value("vote", SandboxJson()).is_string() ? body["vote"].get<std::string>() : "";
        if (vote != "up" && vote != "down")
            return sampleFieldError("vote", QStringLiteral("رأی نامعتبر است."));
        const QString userKey = catalog.userKeyOf(request);
        // Both references point into the stored maps, so the changes below last beyond this
        // request. An empty string means this user has no vote on the review.
        QString &mine = catalog.votes[userKey][reviewId];
        auto &delta = catalog.voteDelta[reviewId];
        // The old vote is taken out of the counts first, then the new one is added. Going from
        // "up" to "down" lowers first and raises second; sending "up" twice lowers first again and
        // adds nothing. Skipping the first step would count a user twice.
        if (mine == u"up")
            --delta.first;
        else if (mine == u"down")
            --delta.second;
        const QString next = QString::fromStdString(vote);
        mine = mine == next ? QString() : next; // the same vote again takes it back
        if (mine == u"up")
            ++delta.first;
        else if (mine == u"down")
            ++delta.second;
        // Built after the counts have changed, so the numbers and my_vote sent back already
        // include this vote.
        const SandboxJson json = catalog.reviewJson(*owner, *review, userKey);
        return SandboxResponse::envelope({{"helpful", json["helpful"]}, {"unhelpful", json["unhelpful"]}, {"my_vote", json["my_vote"]}});
    });

    server.route("GET", QStringLiteral("/products/{id}/questions"), [&catalog](const SandboxRequest &request) {
        const SampleProduct *p = catalog.product(intParam(request, 0));
        if (!p)
            return notFound();
        SandboxJson items = SandboxJson::array();
        for (const auto &q : p->questions)
            items.push_back(catalog.questionJson(*p, q));
        return samplePagedAnswer(request, items, 10);
    });

    server.route("POST", QStringLiteral("/products/{id}/questions"), [&catalog](const SandboxRequest &request) {
        if (!catalog.product(intParam(request, 0)))
            return notFound();
        if (!catalog.signedIn(request))
            return needsSignIn();
        const SandboxJson body = request.json();
        const std::string text = body.is_object() && body.value("body", SandboxJson()).is_string() ? body["body"].get<std::string>() : "";
        // At least five characters must remain after trimming. A body that is missing or not a
        // string has become empty text by now and fails here too.
        if (QString::fromStdString(text).trimmed().size() < 5)
            return sampleFieldError("body", QStringLiteral("متن پرسش کوتاه است."));
        return SandboxResponse::envelope({{"status", "pending"}, {"message", "پرسش شما ثبت شد."}}, SandboxJson::object(), 201);
    });

    server.route("POST", QStringLiteral("/products/{id}/alerts"), [&catalog](const SandboxRequest &request) {
        if (!catalog.product(intParam(request, 0)))
            return notFound();
        const SandboxJson body = request.json();
        // Gives an empty string for a field that is missing or not a string, and for a body that
        // is not an object, so the checks below need only look for empty text. contains() must
        // come before the lookup, as reading a missing key from a const object is undefined.
        auto text = [&body](const char *key) {
            return body.is_object() && body.contains(key) && body[key].is_string() ? QString::fromStdString(body[key].get<std::string>())
                                                                                   : QString();
        };
        const QString type = text("type");
        if (type != u"back_in_stock" && type != u"price_drop")
            return sampleFieldError("type", QStringLiteral("نوع اطلاع‌رسانی نامعتبر است."));
        // A guest must leave a mobile number or an email; one of them is enough. A signed-in
        // customer may leave out both.
        if (!catalog.signedIn(request) && text("mobile").isEmpty() && text("email").isEmpty())
            return sampleFieldError("mobile", QStringLiteral("شماره موبایل یا ایمیل را وارد کنید."));
        // The price is read as text, so "250000" passes while a bare JSON number counts as
        // missing. It is required only for price_drop.
        if (type == u"price_drop" && text("target_price_toman").toLongLong() <= 0)
            return sampleFieldError("target_price_toman", QStringLiteral("قیمت مورد نظر را وارد کنید."));
        return SandboxResponse::envelope({{"message", type == u"price_drop" ? "وقتی قیمت به مبلغ مورد نظر برسد خبرتان می‌کنیم."
                                                                             : "به محض موجود شدن کالا خبرتان می‌کنیم."}},
                                         SandboxJson::object(), 201);
    });

    server.route("GET", QStringLiteral("/recently-viewed"), [&catalog](const SandboxRequest &request) {
        SandboxJson out = SandboxJson::array();
        // value() gives an empty list for an unknown user without adding an entry, so merely
        // asking does not make the map grow.
        for (int id : catalog.recentlyViewed.value(catalog.userKeyOf(request)))
            out.push_back(catalog.cardJson(*catalog.product(id)));
        return SandboxResponse::envelope(out);
    });

    server.route("GET", QStringLiteral("/compare"), [&catalog](const SandboxRequest &request) {
        SandboxJson out = SandboxJson::array();
        const QString userKey = catalog.userKeyOf(request);
        // Products come out in the order the ids were given. Empty parts are dropped, text that is
        // not a number becomes 0, and ids without a product are passed over, so the answer may be
        // shorter than the request.
        for (const QString &part : request.queryValue(QStringLiteral("ids")).split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (const SampleProduct *p = catalog.product(part.trimmed().toInt()))
                out.push_back(catalog.productJson(*p, 0, 0, userKey));
        return SandboxResponse::envelope(out);
    });

    server.route("GET", QStringLiteral("/search/suggest"), [&catalog](const SandboxRequest &request) {
        const QString q = SampleCatalog::normalise(request.queryValue(QStringLiteral("q")));
        SandboxJson products = SandboxJson::array();
        SandboxJson categories = SandboxJson::array();
        int total = 0;
        // A search text under two characters after normalising gets empty lists and a total of 0,
        // without running a query.
        if (q.size() >= 2) {
            QUrlQuery query;
            query.addQueryItem(QStringLiteral("q"), q);
            query.addQueryItem(QStringLiteral("sort"), QStringLiteral("best_selling"));
            const auto found = catalog.query(query);
            // The total counts all matches, not just the cards sent: 40 matches give 6 cards and a
            // total of 40, which lets the client offer the rest.
            total = int(found.size());
            for (const auto *p : found)
                if (products.size() < 6)
                    products.push_back(catalog.cardJson(*p));
            // Category names are normalised in the same way as the search text, otherwise spelling
            // variants would not match. The first four in catalogue order are taken.
            for (const auto &c : catalog.categories)
                if (categories.size() < 4 && SampleCatalog::normalise(c.name).contains(q))
                    categories.push_back(catalog.categoryJson(c, false));
        }
        return SandboxResponse::envelope({{"products", products}, {"categories", categories}, {"total", total}});
    });

    // Gives the same answer to every request and does not read what was sent.
    server.route("POST", QStringLiteral("/search/log"), [](const SandboxRequest &) {
        return SandboxResponse::envelope({{"logged", true}});
    });

    server.route("GET", QStringLiteral("/categories"), [&server, &catalog](const SandboxRequest &request) {
        // The tree is built before the version is compared, so a 304 saves the transfer, not the
        // work. Its version sits under "categories" in content_versions.
        return sampleVersionedAnswer(server, request, "categories", catalog.categoryTreeJson());
    });

    server.route("GET", QStringLiteral("/categories/{slug}"), [&catalog](const SandboxRequest &request) {
        const SampleCategory *c = catalog.categoryBySlug(request.param(0));
        if (!c)
            return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("دسته‌بندی پیدا نشد."));
        // Lists the direct children only, in the order the category holds them; a category without
        // children gets an empty array, not null.
        SandboxJson children = SandboxJson::array();
        for (int id : c->children)
            children.push_back(catalog.categoryJson(*catalog.category(id), true));
        return SandboxResponse::envelope({{"category", catalog.categoryJson(*c, false, true)}, {"children", children}});
    });
}
// As the install function is static, it is passed on by this line alone.
SANDBOX_ROUTES(installCatalogRoutes)
