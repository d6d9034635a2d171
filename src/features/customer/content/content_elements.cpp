/*
 * Joins the content screens to the app's shared holders: each element takes a list or an answer
 * from a provider of its scope and turns it into the maps and lists that QML binds to. List
 * elements point a PagedListModel at the list for the current category, query or slug, while page
 * elements copy one answer into their own fields and then signal the change. Nothing can be read
 * before a scope is attached, so setters called earlier only store their value and the attach step
 * starts the watch with it. Sending a comment and following a shop run as coroutines that QML sees
 * as promises, and they check that the element still exists before touching it again.
 */
#include "features/customer/content/content_elements.h"

#include "core/api/api_exception.h"
#include "core/async/async_value.h"
#include "core/async/clock.h"
#include "core/async/qml_promise.h"
#include "core/auth/session_watch.h"
#include "core/cache/versioned_content.h"
#include "core/platform/platform_registry.h"
#include "core/platform/platform_services.h"
#include "core/scope/scope.h"
#include "core/theme/app_colors.h"
#include "core/utils/debouncer.h"
#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "core/utils/server_clock.h"
#include "core/widgets/link_opener.h"
#include "features/customer/catalog/catalog_content.h"
#include "features/customer/catalog/content_repository.h"
#include "features/customer/content/content_rules.h"
#include "features/customer/content/content_texts.h"
#include "features/customer/content/state/content_lists.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

namespace {
// How long the search field must be quiet before its text is used; submit() does not wait for it.
constexpr std::chrono::milliseconds kSearchDelay{400};

// A missing picture becomes an invalid QVariant, so the key is still present in the map that holds
// it.
QVariant imageOf(const std::optional<ApiImage> &image)
{
    return image ? QVariant::fromValue(*image) : QVariant();
}

// The trim comes first so that a leading space is not taken for the initial: "  Sara" gives "S". A
// blank name gives an empty text, since at(0) must not be called on an empty string.
QString initialOf(const QString &name)
{
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QString() : QString(trimmed.at(0));
}

// HexRgb writes "#rrggbb" without the alpha channel, so a transparent colour comes out opaque.
QString hexOf(const QColor &colour)
{
    return colour.name(QColor::HexRgb);
}
} // namespace

// --- maps ---

QVariantMap ContentMaps::postCard(const PostCard &post)
{
    // Every key is filled even when the post lacks the value: a missing category or date becomes
    // an empty text, and missing reading minutes are passed on as 0.
    return {{QStringLiteral("id"), post.id},
            {QStringLiteral("title"), post.title},
            {QStringLiteral("slug"), post.slug},
            {QStringLiteral("excerpt"), post.excerpt},
            {QStringLiteral("cover"), imageOf(post.cover)},
            {QStringLiteral("category"), post.categoryName.value_or(QString())},
            {QStringLiteral("dateText"), post.publishedAt ? JalaliFormat::formatDate(*post.publishedAt) : QString()},
            {QStringLiteral("readingText"), ContentTexts::readingTime(post.readingMinutes.value_or(0))}};
}

// followersText here is the plain server count. The shop page offers its own followersText
// property, which also takes in a follow made on the page.
QVariantMap ContentMaps::sellerCard(const SellerCard &card)
{
    return {{QStringLiteral("id"), card.id},
            {QStringLiteral("name"), card.shopName},
            {QStringLiteral("slug"), card.slug},
            {QStringLiteral("logo"), card.logo ? card.logo->thumb() : QString()},
            {QStringLiteral("initial"), initialOf(card.shopName)},
            {QStringLiteral("ratingAverage"), card.rating.average},
            {QStringLiteral("ratingCount"), card.rating.count},
            {QStringLiteral("scoreLabel"), card.scoreLabel.value_or(QString())},
            {QStringLiteral("followersText"), ContentTexts::followers(card.followersCount)},
            {QStringLiteral("productsText"), ContentTexts::items(card.productsCount)}};
}

QVariantMap ContentMaps::review(const SellerReview &review)
{
    return {{QStringLiteral("userName"), review.userName},
            {QStringLiteral("rating"), review.rating},
            {QStringLiteral("body"), review.body},
            {QStringLiteral("timeText"), review.createdAt ? JalaliFormat::relative(*review.createdAt) : QString()}};
}

// Identifies a row by id and slug, as in "12:buying-a-phone"; a post whose slug changes therefore
// gets a new key.
QString ContentMaps::postKey(const PostCard &post)
{
    return QString::number(post.id) + QLatin1Char(':') + post.slug;
}

QString ContentMaps::sellerKey(const SellerCard &card)
{
    return QString::number(card.id) + QLatin1Char(':') + card.slug;
}

// The time is written to the whole second. A review without a time leaves the middle part empty,
// as in "Sara||Good".
QString ContentMaps::reviewKey(const SellerReview &review)
{
    // Reviews carry no id here: the author, time and text tell them apart.
    return review.userName + QLatin1Char('|') + (review.createdAt ? review.createdAt->toString(Qt::ISODate) : QString())
        + QLatin1Char('|') + review.body;
}

// --- blog ---

BlogFeedElement::BlogFeedElement(QObject *parent) : ScopeElement(parent), m_model(new PagedListModel(this)) {}

// Before a scope is attached, watch() returns at once and only the category is kept; attached()
// then starts with it.
void BlogFeedElement::setCategory(const QString &category)
{
    if (category == m_category)
        return;
    m_category = category;
    emit categoryChanged();
    watch();
}

// Nothing is stored here: each read takes the provider's present state, and before attachment the
// list is empty.
QVariantList BlogFeedElement::categories() const
{
    QVariantList out;
    if (!isReady())
        return out;
    for (const BlogCategory &c : blogCategoriesProvider(*scope())->state())
        out.append(QVariantMap{{QStringLiteral("name"), c.name}, {QStringLiteral("slug"), c.slug}});
    return out;
}

void BlogFeedElement::attached(Scope &scope)
{
    connect(blogCategoriesProvider(scope), &StateHolderBase::stateChanged, this, &BlogFeedElement::categoriesChanged);
    watch();
    // QML may have read an empty list before the scope was there, and the provider may already
    // hold categories that no later stateChanged would announce, so the property is signalled once
    // here.
    emit categoriesChanged();
}

void BlogFeedElement::watch()
{
    if (!isReady())
        return;
    // The same model object is pointed at another list, which is why the model property can be
    // CONSTANT while its rows change with the category.
    m_model->follow<PostCard>(blogListProvider(*scope(), m_category), &ContentMaps::postCard, &ContentMaps::postKey);
}

// --- sellers ---

SellerDirectoryElement::SellerDirectoryElement(QObject *parent) : ScopeElement(parent), m_model(new PagedListModel(this)) {}

// A delayed search holds a bare pointer to this element, so the debouncer is disposed of before
// the element goes. It is null when no scope was ever attached.
SellerDirectoryElement::~SellerDirectoryElement()
{
    if (m_debouncer)
        m_debouncer->dispose();
}

void SellerDirectoryElement::attached(Scope &scope)
{
    // The debouncer needs the clock of the scope, so it cannot be made in the constructor.
    m_debouncer = std::make_unique<Debouncer>(kSearchDelay, clockProvider(scope));
    watch();
}

// The text is captured by value because the call runs after this method has returned. Text edited
// before attachment is dropped, as there is no debouncer yet.
void SellerDirectoryElement::edited(const QString &text)
{
    if (!m_debouncer)
        return;
    m_debouncer->run([this, text] { setQuery(text); });
}

// The waiting edit is cancelled first, or it would replace the submitted text later: with "sho"
// still waiting and "shoes" submitted, the list would fall back to "sho". Without a scope the
// query is still stored, and attached() uses it.
void SellerDirectoryElement::submit(const QString &text)
{
    if (m_debouncer)
        m_debouncer->cancel();
    setQuery(text);
}

// Both edited() and submit() end here. The comparison is made after trimming, so going from "shoe"
// to "shoe " neither signals nor watches again.
void SellerDirectoryElement::setQuery(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed == m_query)
        return;
    m_query = trimmed;
    emit queryChanged();
    watch();
}

void SellerDirectoryElement::watch()
{
    if (!isReady())
        return;
    m_model->follow<SellerCard>(sellersListProvider(*scope(), m_query), &ContentMaps::sellerCard, &ContentMaps::sellerKey);
}

// --- shop reviews ---

ShopReviewsElement::ShopReviewsElement(QObject *parent) : ScopeElement(parent), m_model(new PagedListModel(this)) {}

void ShopReviewsElement::setSlug(const QString &slug)
{
    if (slug == m_slug)
        return;
    m_slug = slug;
    emit slugChanged();
    watch();
}

void ShopReviewsElement::attached(Scope &)
{
    watch();
}

void ShopReviewsElement::watch()
{
    // An empty slug names no shop, so no list is asked for until setSlug() brings one.
    if (!isReady() || m_slug.isEmpty())
        return;
    auto reviews = sellerReviewsProvider(*scope(), m_slug);
    // A tab shown again may find the list of its previous showing not yet released:
    // it starts again from the first page all the same.
    if (reviews->state().pagination.currentPage > 0 && !reviews->state().loading)
        reviews->refresh();
    m_model->follow<SellerReview>(reviews, &ContentMaps::review, &ContentMaps::reviewKey);
}

// --- pages of one answer ---

void ContentPageElement::setSlug(const QString &slug)
{
    // Setting the same slug again does nothing, so a repeated binding does not take the holder
    // anew.
    if (slug == m_slug)
        return;
    m_slug = slug;
    emit slugChanged();
    // The watch() of the post page and of the shop page dereference scope() without a check, so
    // the check has to be made here. Without a scope the slug is only stored, and attached()
    // starts the watch.
    if (isReady())
        watch();
}

// The signed-in flag is read before the session is watched, so that the first report has a true
// value to be compared with.
void ContentPageElement::attached(Scope &scope)
{
    m_signedIn = isSignedIn(scope);
    onSessionStatusChange(scope, this, [this] {
        // A session status can change without the answer to "is a user signed in" changing. Only a
        // real change is signalled, because the shop page reloads on each signal.
        const bool now = isSignedIn(*this->scope());
        if (now == m_signedIn)
            return;
        m_signedIn = now;
        emit signedInChanged();
    });
    watch();
}

// Sets the flags so that exactly one of ready, loading and failed is true. A value wins over
// everything: when a reload fails, the old value stays ready and the error map is empty. A holder
// with no value, no error and no request counts as loading, so a page does not show a failure
// before its first answer. A retry after a failure is loading too, although the error map may
// still hold the last error.
template <class T>
void ContentPageElement::showState(const AsyncValue<T> &holder)
{
    const auto &s = holder.state();
    m_ready = s.hasValue();
    m_loading = !s.hasValue() && (s.loading() || !s.hasError());
    m_failed = !s.hasValue() && !m_loading;
    m_error = s.hasError() && !s.hasValue() ? QmlPromise::errorMap(s.error()) : QVariantMap();
}

// --- post ---

PostPageElement::PostPageElement(QObject *parent) : ContentPageElement(parent) {}
PostPageElement::~PostPageElement() = default;

void PostPageElement::watch()
{
    // The holder is shared and may live on after it is released here. Left connected, it would
    // still call read(), which would then find another holder or a null one.
    if (m_holder)
        disconnect(m_holder.get(), nullptr, this, nullptr);
    m_holder.reset();
    if (m_slug.isEmpty())
        return;
    m_holder = postProvider(*scope(), m_slug);
    connect(m_holder.get(), &StateHolderBase::stateChanged, this, &PostPageElement::read);
    // stateChanged tells only of later changes, so what the holder already has is read at once.
    read();
}

// Needs m_holder to be set. Rebuilds everything from the holder, starting from empty fields, so
// that a state without a value leaves no part of an earlier post behind.
void PostPageElement::read()
{
    showState(*m_holder);
    m_post.clear();
    m_comments.clear();
    m_heading = ContentTexts::commentsHeading(0);
    if (const auto &value = m_holder->value()) {
        const PostDetail &d = *value;
        m_post = ContentMaps::postCard(d.card);
        // Replaces the short date that postCard() has put under the same key with the long one;
        // the related cards below keep the short form.
        m_post.insert(QStringLiteral("dateText"), d.card.publishedAt ? JalaliFormat::formatDateLong(*d.card.publishedAt) : QString());
        m_post.insert(QStringLiteral("bodyHtml"), d.bodyHtml);
        QStringList tags;
        for (const QString &tag : d.tags)
            tags.append(QStringLiteral("#") + tag);
        m_post.insert(QStringLiteral("tags"), tags);
        QVariantList related;
        for (const PostCard &card : d.related)
            related.append(ContentMaps::postCard(card));
        m_post.insert(QStringLiteral("related"), related);
        m_post.insert(QStringLiteral("commentsAllowed"), d.commentsAllowed);
        for (const CommentRow &row : CommentRules::rows(d.comments)) {
            const PostComment &c = row.comment;
            m_comments.append(QVariantMap{
                {QStringLiteral("id"), c.id},
                {QStringLiteral("userName"), c.userName},
                {QStringLiteral("initial"), initialOf(c.userName)},
                {QStringLiteral("body"), c.body},
                {QStringLiteral("timeText"), c.createdAt ? JalaliFormat::relative(*c.createdAt) : QString()},
                {QStringLiteral("depth"), row.depth},
                {QStringLiteral("indent"), row.indent}});
        }
        m_heading = ContentTexts::commentsHeading(CommentRules::count(d.comments));
    }
    // One signal after all fields are set covers the flags, the post, the thread and the heading,
    // so QML does not see a half-built page.
    emit changed();
}

void PostPageElement::reload()
{
    if (m_holder)
        m_holder->reload();
}

QString PostPageElement::checkComment(const QString &text) const
{
    return CommentRules::check(text);
}

QJSValue PostPageElement::sendComment(const QString &text, qint64 parentId)
{
    // QML passes a plain number, so 0 or less stands for "no parent": 0 starts a new thread, 42
    // answers comment 42.
    const std::optional<qint64> parent = parentId > 0 ? std::optional<qint64>(parentId) : std::nullopt;
    return QmlPromise::start(this, send(text, parent));
}

// The parameters are taken by value because the coroutine goes on after sendComment() has returned
// and its references may have ended.
QCoro::Task<void> PostPageElement::send(QString text, std::optional<qint64> parentId)
{
    // Thrown inside the coroutine, this is carried by the task and does not leave sendComment() as
    // a C++ exception.
    if (!scope() || !m_holder || !m_holder->value())
        throw ApiException::ofCode(QStringLiteral("unknown"));
    // The id and the text are fixed before the wait, since a new slug may put another post into
    // m_holder meanwhile.
    const qint64 postId = m_holder->value()->card.id;
    const QString body = text.trimmed();
    // The page may be closed while the request runs; the pointer then turns null and the reload is
    // skipped.
    QPointer<PostPageElement> self(this);
    co_await contentRepositoryProvider(*scope())->postComment(postId, body, parentId);
    // The post and its thread are read again (the new comment shows once approved).
    if (self)
        self->reload();
}

bool PostPageElement::share() const
{
    if (!scope() || !m_holder || !m_holder->value() || !scope()->platform())
        return false;
    SharingService *sharing = scope()->platform()->sharing();
    if (!sharing)
        return false;
    const PostCard &card = m_holder->value()->card;
    // Closing slashes are cut so that the joined address does not contain "//blog/".
    QString origin = linkOpenerProvider(*scope())->webOrigin().toString();
    while (origin.endsWith(QLatin1Char('/')))
        origin.chop(1);
    // Encoding keeps the slug a single path segment: a space becomes "%20" and a slash "%2F".
    const QString address = origin + QStringLiteral("/blog/") + QString::fromUtf8(QUrl::toPercentEncoding(card.slug));
    sharing->shareText(card.title + QLatin1Char('\n') + address, card.title);
    return true;
}

// --- shop ---

ShopPageElement::ShopPageElement(QObject *parent) : ContentPageElement(parent)
{
    // A new session reads the shop again: the following flag belongs to the user.
    connect(this, &ContentPageElement::signedInChanged, this, [this] { reload(); });
}

ShopPageElement::~ShopPageElement() = default;

void ShopPageElement::watch()
{
    // As on the post page, the old holder is let go before the new one is taken, so its late
    // signals cannot reach read().
    if (m_holder)
        disconnect(m_holder.get(), nullptr, this, nullptr);
    m_holder.reset();
    if (m_slug.isEmpty())
        return;
    m_holder = sellerDetailProvider(*scope(), m_slug);
    connect(m_holder.get(), &StateHolderBase::stateChanged, this, &ShopPageElement::read);
    read();
}

void ShopPageElement::read()
{
    showState(*m_holder);
    // This comparison needs the previous m_detail, so it must come before m_detail is replaced
    // below. With a count of 10 and a follow made here the adjustment is 1; when a new answer
    // brings 11, the adjustment returns to 0 and the follow is not counted twice. While a toggle
    // is running the override stays, so that an answer arriving in between does not flip the
    // button back.
    const auto &value = m_holder->value();
    // A page model from the server already counts this page's follows.
    if (value != m_detail && !m_busy) {
        m_override.reset();
        m_adjustment = 0;
    }
    m_detail = value;
    m_shop.clear();
    if (m_detail) {
        const SellerDetail &d = *m_detail;
        const SellerCard &c = d.card;
        m_shop = ContentMaps::sellerCard(c);
        m_shop.insert(QStringLiteral("banner"), imageOf(c.banner));
        m_shop.insert(QStringLiteral("vacationText"), ShopRules::vacationText(d.vacation));
        const QString since = ShopRules::sinceText(c.since);
        m_shop.insert(QStringLiteral("sinceText"), since.isEmpty() ? QString() : ContentTexts::activeSince(since));
        // Trimmed so that a description of blanks alone counts as empty for aboutEmpty below.
        const QString description = c.description.value_or(QString()).trimmed();
        m_shop.insert(QStringLiteral("description"), description);
        QVariantList legal;
        for (const auto &[key, text] : d.legal)
            legal.append(QVariantMap{{QStringLiteral("label"), ShopRules::legalLabel(key)},
                                     {QStringLiteral("value"), Persian::shownDigits(text)}});
        m_shop.insert(QStringLiteral("legal"), legal);
        m_shop.insert(QStringLiteral("aboutEmpty"), since.isEmpty() && description.isEmpty() && legal.isEmpty());
    }
    emit changed();
    // following() and followers() are worked out from m_detail, so they may have changed along
    // with the shop.
    emit followChanged();
}

// The choice made on this page comes before the server's flag. With neither known, as for a
// missing flag or a shop not yet loaded, the answer is false.
bool ShopPageElement::following() const
{
    if (m_override)
        return *m_override;
    return m_detail && m_detail->following.value_or(false);
}

int ShopPageElement::followers() const
{
    // m_adjustment is the net of the follows and unfollows made here since it was last reset: a
    // follow and then an unfollow give 1 - 1 = 0.
    return ShopRules::followers(m_detail ? m_detail->card.followersCount : 0, m_adjustment);
}

QString ShopPageElement::followersText() const
{
    return ContentTexts::followers(followers());
}

void ShopPageElement::reload()
{
    if (m_holder)
        m_holder->reload();
}

// Shows the new state before the server has answered. The next state is worked out before the
// override is set, because following() reads the override, and m_busy is set before the request
// starts, so a second tap meanwhile gets null.
QJSValue ShopPageElement::toggleFollow()
{
    if (!m_signedIn || m_busy || !m_detail)
        return QJSValue(QJSValue::NullValue);
    const bool next = !following();
    m_busy = true;
    m_override = next;
    m_adjustment += next ? 1 : -1;
    emit followChanged();
    return QmlPromise::start(this, runToggle(m_detail->card.id, next));
}

QCoro::Task<QVariant> ShopPageElement::runToggle(qint64 shopId, bool next)
{
    QPointer<ShopPageElement> self(this);
    ContentRepository *repository = contentRepositoryProvider(*scope());
    // The failure is kept rather than passed on at once, so that the button and the count are put
    // back before the promise is rejected.
    std::exception_ptr failure;
    try {
        if (next)
            co_await repository->follow(shopId);
        else
            co_await repository->unfollow(shopId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        if (failure) {
            // Undoes what toggleFollow() did. For a refused follow the override becomes false and
            // the adjustment goes from 1 to 0; for a refused unfollow it becomes true and -1 goes
            // back to 0. On success both stay until read() meets a different answer.
            self->m_override = !next;
            self->m_adjustment -= next ? 1 : -1;
        }
        // Cleared before the signal, since busy is read through followChanged as well.
        self->m_busy = false;
        emit self->followChanged();
    }
    // Done even when the element is gone, so the outcome of the task does not depend on the page
    // still being open.
    if (failure)
        std::rethrow_exception(failure);
    co_return QVariant(next);
}

// --- brands ---

BrandDirectoryElement::BrandDirectoryElement(QObject *parent) : ContentElement(QStringLiteral("brandsController"), parent) {}

VersionedContentBase *BrandDirectoryElement::provide(Scope &scope)
{
    return brandsProvider(scope);
}

// The search works on the brands already held: rebuild() filters them again and no request is made
// here.
void BrandDirectoryElement::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    emit queryChanged();
    rebuild();
}

void BrandDirectoryElement::rebuild()
{
    // The cast relies on provide() handing over the brands holder; the two must be changed
    // together. The pointer can be null, for instance when a query is set before there is any
    // content.
    auto *brands = static_cast<BrandsController *>(content());
    m_groups.clear();
    m_hasBrands = false;
    if (brands && brands->value()) {
        setWithValue();
        const QList<Brand> &all = *brands->value();
        // Taken from the whole list and not from the filtered one, so QML can tell a search
        // without matches (no groups, hasBrands true) from a marketplace without brands.
        m_hasBrands = !all.isEmpty();
        for (const BrandGroup &group : BrandIndex::group(BrandIndex::filter(all, m_query))) {
            QVariantList tiles;
            for (const Brand &b : group.brands)
                tiles.append(QVariantMap{{QStringLiteral("name"), b.name},
                                         {QStringLiteral("slug"), b.slug},
                                         {QStringLiteral("logo"), imageOf(b.logo)},
                                         {QStringLiteral("countText"), b.count > 0 ? ContentTexts::items(b.count) : QString()}});
            m_groups.append(QVariantMap{{QStringLiteral("letter"), group.letter},
                                        {QStringLiteral("countText"), ContentTexts::brandCount(group.brands.size())},
                                        {QStringLiteral("brands"), tiles}});
        }
    } else {
        setWithoutValue();
    }
    emit changed();
}

// --- offers ---

OffersPageElement::OffersPageElement(QObject *parent) : ContentElement(QStringLiteral("promotionsController"), parent) {}

VersionedContentBase *OffersPageElement::provide(Scope &scope)
{
    return promotionsProvider(scope);
}

void OffersPageElement::rebuild()
{
    // The type follows from provide(), which returns the promotions holder. Both lists are cleared
    // first, so without a value the page shows no old offers.
    auto *offers = static_cast<PromotionsController *>(content());
    m_coupons.clear();
    m_promotions.clear();
    if (offers && offers->value()) {
        setWithValue();
        const PromotionsData &data = *offers->value();
        for (const PublicCoupon &c : data.coupons)
            m_coupons.append(QVariantMap{{QStringLiteral("code"), c.code},
                                         {QStringLiteral("title"), c.title},
                                         {QStringLiteral("label"), c.label},
                                         {QStringLiteral("conditions"), c.conditions},
                                         {QStringLiteral("shopName"), c.shopName.value_or(QString())},
                                         {QStringLiteral("shopSlug"), c.shopSlug.value_or(QString())},
                                         {QStringLiteral("endText"), c.endsAt ? ContentTexts::validUntil(JalaliFormat::formatDateTime(*c.endsAt)) : QString()}});
        // The time comes from the server clock and not straight from the device, and it is read
        // once so that all cards are judged at the same moment.
        const QDateTime now = serverClockProvider(*scope())->now();
        static const QColor violet(QStringLiteral("#7C3AED"));
        for (const Promotion &p : data.promotions) {
            const PromotionSchedule schedule = PromotionSchedule::of(p, now);
            // Violet is the fallback handed to the parser for a promotion's colour text.
            const QColor colour = AppColors::parseHex(p.color, violet);
            // Each channel is scaled by the same factor, which darkens the colour and keeps its
            // hue: a channel of 200 becomes 144.
            const QColor dark = QColor::fromRgbF(colour.redF() * 0.72f, colour.greenF() * 0.72f, colour.blueF() * 0.72f);
            m_promotions.append(QVariantMap{{QStringLiteral("name"), p.name.isEmpty() ? ContentTexts::specialOffer() : p.name},
                                            {QStringLiteral("slug"), p.slug},
                                            {QStringLiteral("badge"), p.badge},
                                            {QStringLiteral("color"), hexOf(colour)},
                                            {QStringLiteral("darkColor"), hexOf(dark)},
                                            {QStringLiteral("flash"), p.isFlash},
                                            {QStringLiteral("image"), imageOf(p.image)},
                                            {QStringLiteral("liveCountdown"), schedule.liveCountdown},
                                            {QStringLiteral("endsAt"), p.endsAt ? QVariant(*p.endsAt) : QVariant()},
                                            {QStringLiteral("scheduleText"), schedule.line}});
        }
    } else {
        setWithoutValue();
    }
    emit changed();
}

// An empty code is refused before the clipboard is touched, so what the user had copied earlier is
// not wiped.
bool OffersPageElement::copy(const QString &code) const
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard || code.isEmpty())
        return false;
    clipboard->setText(code);
    return true;
}
