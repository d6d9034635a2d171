/*
 * Feeds both review pages from one class: ReviewRules turns reviews and meta into display values,
 * and ReviewsView connects them to the shared controllers. On attaching, the shop flag picks the
 * area and the one list that is followed; the other list pointer stays null, and later code relies
 * on that. Getters read the controllers' current state on every call and keep no copy, so a change
 * only has to emit the matching signal. Setters write a changed copy of the filter back to its
 * controller.
 */
#include "features/seller/marketing/review_views.h"

#include "core/api/api_exception.h"
#include "core/async/qml_promise.h"
#include "core/scope/scope.h"
#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "features/seller/marketing/marketing_controllers.h"
#include "features/seller/marketing/marketing_review_lists.h"
#include "features/seller/marketing/review_texts.h"

#include <cmath>

namespace {
const char kReviewsFeature[] = "seller_reviews";

// Shared by both kinds of card. Both keys are present even without a reply, and a reply without a
// time leaves only "replyTime" empty.
QVariantMap reviewReplyParts(const std::optional<MarketingReply> &reply)
{
    return {{QStringLiteral("reply"), reply ? reply->body : QString()},
            {QStringLiteral("replyTime"), reply && reply->at ? JalaliFormat::relative(*reply->at) : QString()}};
}
} // namespace

// ------------------------------------------------------------------ rules

QList<MarketingOption> ReviewRules::builtInStatuses()
{
    return {{QStringLiteral("pending"), ReviewTexts::statusPending()},
            {QStringLiteral("approved"), ReviewTexts::statusApproved()},
            {QStringLiteral("rejected"), ReviewTexts::statusRejected()}};
}

// The sent list replaces the built-in one as a whole; the two are not merged. An empty result
// falls back, so the menu has entries in either case.
QList<MarketingOption> ReviewRules::statusChoices(const JsonValue &meta)
{
    const QList<MarketingOption> sent = MarketingOption::listFromJson(Json::at(meta, "statuses"));
    return sent.isEmpty() ? builtInStatuses() : sent;
}

// With a status set, the label comes from the matching choice. A key that none of the choices
// carries ends at the same label as no status at all.
QString ReviewRules::statusChipLabel(const MarketingReviewFilter &filter, const QList<MarketingOption> &choices)
{
    if (filter.status)
        for (const MarketingOption &o : choices)
            if (o.key == *filter.status)
                return o.label;
    return ReviewTexts::allStatuses();
}

QString ReviewRules::subtitle(const JsonValue &meta)
{
    const std::optional<qint64> count = Json::intOrNull(Json::at(meta, "unanswered"));
    // A missing or unreadable count and a count of 0 both give an empty subtitle.
    if (!count || *count == 0)
        return QString();
    return ReviewTexts::unansweredSubtitle(Persian::formatNumber(*count));
}

// Rounds to one decimal by way of tenths: 3.84 becomes 38.4, then 38, then 3.8, while 4.96 becomes
// 49.6, then 50, then 5.
QString ReviewRules::averageText(double average)
{
    return Persian::formatNumber(std::round(average * 10.0) / 10.0);
}

// Joining a list puts the separator only between parts that exist: a name of blanks with a valid
// time gives the time alone, and neither gives an empty string.
QString ReviewRules::byline(const QString &name, const std::optional<QDateTime> &at)
{
    QStringList parts;
    if (!name.trimmed().isEmpty())
        parts << name.trimmed();
    if (at && at->isValid())
        parts << JalaliFormat::relative(*at);
    return parts.join(QStringLiteral(" · "));
}

// Absent optional values become empty strings, except the image, which becomes an invalid variant
// when the product or its image is missing. The recommendation has three states, and its value is
// read only after it is known to be set, so "not answered" stays apart from "no".
QVariantMap ReviewRules::productRow(const SellerProductReview &r)
{
    QVariantMap row{{QStringLiteral("id"), r.id},
                    {QStringLiteral("hasProduct"), r.product.has_value()},
                    {QStringLiteral("productName"), r.product ? r.product->name : QString()},
                    {QStringLiteral("productImage"), r.product && r.product->image ? QVariant::fromValue(*r.product->image) : QVariant()},
                    {QStringLiteral("statusLabel"), r.statusLabel.isEmpty() ? r.status : r.statusLabel},
                    {QStringLiteral("statusColor"), r.statusColor.value_or(QString())},
                    {QStringLiteral("rating"), r.rating},
                    {QStringLiteral("byline"), byline(r.userName, r.createdAt)},
                    {QStringLiteral("verified"), r.verifiedPurchase},
                    {QStringLiteral("title"), r.title.value_or(QString())},
                    {QStringLiteral("body"), r.body},
                    {QStringLiteral("pros"), r.pros},
                    {QStringLiteral("cons"), r.cons},
                    {QStringLiteral("recommendation"),
                     !r.recommended ? QString() : *r.recommended ? QStringLiteral("yes") : QStringLiteral("no")},
                    {QStringLiteral("storeReply"), r.storeReply ? r.storeReply->body : QString()},
                    {QStringLiteral("canReply"), r.canReply}};
    // Adds the two reply keys to the row; they do not collide with the keys above.
    row.insert(reviewReplyParts(r.reply));
    return row;
}

QVariantMap ReviewRules::shopRow(const ShopReview &r)
{
    QVariantMap row{{QStringLiteral("id"), r.id},
                    {QStringLiteral("rating"), r.rating},
                    {QStringLiteral("byline"), byline(r.buyerName, r.createdAt)},
                    {QStringLiteral("statusLabel"), r.statusLabel.isEmpty() ? r.status : r.statusLabel},
                    {QStringLiteral("statusColor"), r.statusColor.value_or(QString())},
                    {QStringLiteral("orderNumber"), r.orderNumber ? ReviewTexts::order(*r.orderNumber) : QString()},
                    {QStringLiteral("body"), r.body},
                    {QStringLiteral("canReply"), r.canReply}};
    row.insert(reviewReplyParts(r.reply));
    return row;
}

QString ReviewRules::productKey(const SellerProductReview &r)
{
    return QString::number(r.id);
}

QString ReviewRules::shopKey(const ShopReview &r)
{
    return QString::number(r.id);
}

// ------------------------------------------------------------------ the page

ReviewsView::ReviewsView(QObject *parent) : ScopeElement(parent), m_model(new PagedListModel(this)) {}

ReviewsView::~ReviewsView() = default;

// Only stores the choice. The lists are picked in attached(), so a change after that does not
// switch the page to the other list.
void ReviewsView::setShop(bool shop)
{
    if (m_shop == shop)
        return;
    m_shop = shop;
    emit shopChanged();
}

void ReviewsView::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    // Held weakly: the pointer turns null when the item is destroyed, and viewChanged is not
    // emitted for that.
    m_view = item;
    emit viewChanged();
}

// Takes the filter and the meta of the same area, then follows exactly one list, whose row and key
// functions must fit its review type.
void ReviewsView::attached(Scope &scope)
{
    const QString area = QString::fromLatin1(m_shop ? kShopReviewsArea : kProductReviewsArea);
    m_filter = marketingReviewFilterProvider(scope, area);
    m_meta = marketingMetaProvider(scope, area);
    connect(m_filter.get(), &StateHolderBase::stateChanged, this, &ReviewsView::filterChanged);
    connect(m_meta.get(), &StateHolderBase::stateChanged, this, &ReviewsView::metaChanged);
    if (m_shop) {
        m_shops = shopReviewsProvider(scope);
        m_model->follow<ShopReview>(m_shops, &ReviewRules::shopRow, &ReviewRules::shopKey);
        connect(m_shops.get(), &StateHolderBase::stateChanged, this, &ReviewsView::listChanged);
    } else {
        m_products = sellerProductReviewsProvider(scope);
        m_model->follow<SellerProductReview>(m_products, &ReviewRules::productRow, &ReviewRules::productKey);
        connect(m_products.get(), &StateHolderBase::stateChanged, this, &ReviewsView::listChanged);
    }
    // Bindings read before attaching saw defaults, so all three groups are announced once after
    // the controllers are in place.
    emit filterChanged();
    emit metaChanged();
    emit listChanged();
}

// Gives a default filter before attaching, so the getters built on it need no check of their own.
MarketingReviewFilter ReviewsView::filter() const
{
    return m_filter ? m_filter->state() : MarketingReviewFilter();
}

// Does nothing before attaching. Otherwise filterChanged follows from the controller's own signal.
void ReviewsView::setFilter(const MarketingReviewFilter &next)
{
    if (m_filter)
        m_filter->setState(next);
}

JsonValue ReviewsView::meta() const
{
    return m_meta ? m_meta->state() : JsonValue::object();
}

int ReviewsView::rating() const
{
    return filter().rating.value_or(0);
}

bool ReviewsView::unanswered() const
{
    return filter().unanswered;
}

QString ReviewsView::status() const
{
    return filter().status.value_or(QString());
}

bool ReviewsView::filtered() const
{
    return !filter().isDefault();
}

// Depends on the filter for the key and on the meta for the choices that give the label.
QString ReviewsView::statusLabel() const
{
    return ReviewRules::statusChipLabel(filter(), ReviewRules::statusChoices(meta()));
}

QVariantList ReviewsView::statuses() const
{
    QVariantList out;
    for (const MarketingOption &o : ReviewRules::statusChoices(meta()))
        out.append(QVariantMap{{QStringLiteral("key"), o.key}, {QStringLiteral("label"), o.label}});
    return out;
}

QString ReviewsView::subtitle() const
{
    return ReviewRules::subtitle(meta());
}

// An empty object counts as no meta, which is also what meta() returns before attaching.
bool ReviewsView::hasMeta() const
{
    const JsonValue m = meta();
    return m.is_object() && !m.empty();
}

// The raw numbers travel beside their texts, so QML can compare or draw with them without parsing
// Persian digits.
QVariantMap ReviewsView::summary() const
{
    const ShopReviewsSummary s = ShopReviewsSummary::fromMeta(meta());
    return {{QStringLiteral("average"), s.average},
            {QStringLiteral("averageText"), ReviewRules::averageText(s.average)},
            {QStringLiteral("countText"), ReviewTexts::approvedRatings(Persian::formatNumber(s.count))},
            {QStringLiteral("unanswered"), s.unanswered},
            {QStringLiteral("unansweredText"), ReviewTexts::unansweredChip(Persian::formatNumber(s.unanswered))}};
}

QString ReviewsView::emptyTitle() const
{
    if (filtered())
        return ReviewTexts::noFilterResult();
    return m_shop ? ReviewTexts::noShopRatingsYet() : ReviewTexts::noReviewsYet();
}

// False on the product page, where m_shops is null. Rows already listed also keep it false, even
// if a later load fails with the same error.
bool ReviewsView::featureDisabled() const
{
    if (!m_shops)
        return false;
    const auto &state = m_shops->state();
    return state.items.isEmpty() && isFeatureDisabled(state.error, QString::fromLatin1(kReviewsFeature));
}

// Anything outside 1 to 5 clears the rating, so 0 and 7 act alike. An empty argument to copyWith
// leaves that part as it is, which is why clearing needs its own flag.
void ReviewsView::setRating(int rating)
{
    if (rating >= 1 && rating <= 5)
        setFilter(filter().copyWith(rating));
    else
        setFilter(filter().copyWith(std::nullopt, std::nullopt, std::nullopt, true));
}

// False is a real value here and not an empty one, so switching off needs no clearing flag.
void ReviewsView::setUnanswered(bool on)
{
    setFilter(filter().copyWith(std::nullopt, std::nullopt, on));
}

void ReviewsView::setStatus(const QString &status)
{
    if (status.isEmpty())
        setFilter(filter().copyWith(std::nullopt, std::nullopt, std::nullopt, false, true));
    else
        setFilter(filter().copyWith(std::nullopt, status));
}

// The coroutine takes the text by value, so its own copy lasts until the post is done.
QJSValue ReviewsView::reply(qint64 id, const QString &text)
{
    return QmlPromise::start(this, replyTask(id, text));
}

// Looks the review up among the loaded rows, since the controllers take the whole review and not
// its id. Failures are not caught here, so they reach whoever awaits the task, which for reply()
// is the promise.
QCoro::Task<void> ReviewsView::replyTask(qint64 id, QString text)
{
    // The review as listed now, and the list that holds it, kept for the whole call.
    std::shared_ptr<SellerProductReviewsController> products = m_products;
    std::shared_ptr<ShopReviewsController> shops = m_shops;
    std::optional<SellerProductReview> product;
    std::optional<ShopReview> rating;
    if (products)
        for (const SellerProductReview &r : products->state().items)
            if (r.id == id)
                product = r;
    if (shops)
        for (const ShopReview &r : shops->state().items)
            if (r.id == id)
                rating = r;
    // From here on only locals are used, so the wait does not depend on this object's members. An
    // id found in neither list ends in a "not_found" error instead of a silent success.
    if (product)
        co_await products->reply(*product, text);
    else if (rating)
        co_await shops->reply(*rating, text);
    else
        throw ApiException::ofCode(QStringLiteral("not_found"));
}
