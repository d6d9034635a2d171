/*
 * Backs the help, contact, order tracking and about screens with elements that QML creates and
 * reads. Each element waits for its scope in attached(), takes controllers, repositories and
 * configuration from the scope's providers, and flattens their typed results into variant maps and
 * lists. HelpContent and FaqList republish loaded content, HelpQuery delays typed search text, and
 * the forms check and clean input before sending it. Before the scope arrives, getters give empty
 * or built-in values and actions do nothing. Work that runs on after a call returns is handed to
 * QML as a promise.
 */
#include "features/help/help_elements.h"

#include "core/api/api_exception.h"
#include "core/async/async_value.h"
#include "core/async/clock.h"
#include "core/async/qml_promise.h"
#include "core/auth/auth_controller.h"
#include "core/config/app_config_controller.h"
#include "core/config/update_prompter.h"
#include "core/config/update_sheet_host.h"
#include "core/platform/platform_registry.h"
#include "core/platform/platform_services.h"
#include "core/router/deep_link_mapper.h"
#include "core/router/routes.h"
#include "core/scope/scope.h"
#include "core/storage/device_info.h"
#include "core/utils/debouncer.h"
#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "core/utils/validators.h"
#include "core/widgets/badge_tone.h"
#include "core/widgets/link_opener.h"
#include "features/customer/catalog/catalog_content.h"
#include "features/customer/catalog/content_repository.h"
#include "features/help/help_repository.h"
#include "features/help/help_texts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>
#include <QUrlQuery>

namespace {
// A missing text becomes an empty string and not an undefined value, so QML can bind it to a text
// property directly.
QVariant optionalText(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant(QString());
}

QVariantMap linkValue(const HelpLink &link)
{
    return {{QStringLiteral("slug"), link.slug},
            {QStringLiteral("title"), link.title},
            {QStringLiteral("summary"), optionalText(link.summary)}};
}

// Without a date the whole line is empty, so the prefix never stands alone.
QString updatedLine(const std::optional<QDateTime> &at)
{
    return at ? HelpTexts::updatedPrefix() + JalaliFormat::formatDate(*at) : QString();
}

// Gives null for an object that no QML engine knows, for instance one made directly in C++;
// callers have to check.
Scope *scopeOf(QObject *object)
{
    QQmlEngine *engine = qmlEngine(object);
    return engine ? Scope::of(engine) : nullptr;
}
} // namespace

// ---------------------------------------------------------------- HelpContent

HelpContent::HelpContent(QObject *parent) : ScopeElement(parent) {}

// Cuts the link while the members still exist. The connected handler writes to them, and QObject's
// own cleanup would come only after they are destroyed.
HelpContent::~HelpContent()
{
    disconnect(m_link);
}

// Kind, audience and key together choose what is followed, and a change of any one follows anew.
// Until the scope is attached, watch() returns at once, so the values set while QML builds the
// element cause no loading; attached() then starts with the final combination.
void HelpContent::setKind(const QString &kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    emit keyChanged();
    watch();
}

void HelpContent::setAudience(const QString &audience)
{
    if (audience == m_audience)
        return;
    m_audience = audience;
    emit keyChanged();
    watch();
}

void HelpContent::setKey(const QString &key)
{
    if (key == m_key)
        return;
    m_key = key;
    emit keyChanged();
    watch();
}

QVariantList HelpContent::sectionsValue(const QList<HelpSection> &sections)
{
    QVariantList out;
    for (const HelpSection &s : sections) {
        QVariantList articles;
        for (const HelpLink &link : s.articles)
            articles.append(linkValue(link));
        // A section without a description shows its number of articles instead, so one with three
        // articles gets a subtitle counting three. A description that is present but empty is kept
        // as it is.
        out.append(QVariantMap{{QStringLiteral("title"), s.title},
                               {QStringLiteral("subtitle"), s.description ? *s.description
                                                                         : Persian::count(s.articles.size(), HelpTexts::article())},
                               {QStringLiteral("articles"), articles}});
    }
    return out;
}

QVariantList HelpContent::resultsValue(const QList<HelpSearchResult> &results)
{
    QVariantList out;
    for (const HelpSearchResult &r : results) {
        // Starts from the plain link map, so a search result has the same slug, title and summary
        // keys as an article in a section.
        QVariantMap map = linkValue(r.link);
        map.insert(QStringLiteral("section"), r.section ? r.section->title : QString());
        out.append(map);
    }
    return out;
}

// Missing texts become empty strings, but a missing previous or next article becomes an invalid
// variant, which QML can test for before it reads a slug or title from it.
QVariantMap HelpContent::articleValue(const HelpArticle &a)
{
    return {{QStringLiteral("title"), a.title},
            {QStringLiteral("summary"), optionalText(a.summary)},
            {QStringLiteral("section"), a.section ? a.section->title : QString()},
            {QStringLiteral("body"), a.body},
            {QStringLiteral("updated"), updatedLine(a.updatedAt)},
            {QStringLiteral("previous"), a.previous ? QVariant(linkValue(*a.previous)) : QVariant()},
            {QStringLiteral("next"), a.next ? QVariant(linkValue(*a.next)) : QVariant()},
            {QStringLiteral("webUrl"), optionalText(a.webUrl)}};
}

QVariantMap HelpContent::pageValue(const StaticPage &p)
{
    return {{QStringLiteral("title"), p.title},
            {QStringLiteral("body"), p.body},
            {QStringLiteral("updated"), updatedLine(p.updatedAt)}};
}

void HelpContent::attached(Scope &scope)
{
    // The name is compared with the kind and key of the moment the signal arrives. The call to
    // watch() is queued so that the provider is asked again only after the code that emitted the
    // signal has returned.
    connect(&scope, &Scope::invalidated, this, [this](const QString &name) {
        if (!m_kind.isEmpty() && name == Scope::familyName(familyName(), familyKey()))
            QMetaObject::invokeMethod(this, [this] { watch(); }, Qt::QueuedConnection);
    });
    watch();
}

// Has to give the name under which the matching provider keeps its holder, or retry() and the
// handler in attached() would miss it. Only "index" needs translating, to "sections"; "search" and
// "article" are passed on unchanged.
QString HelpContent::familyName() const
{
    return m_kind == u"page" ? QStringLiteral("staticPage") : helpFamilyName(m_kind == u"index" ? QStringLiteral("sections") : m_kind);
}

// A static page is keyed by its key alone, since its provider takes no audience. The index has no
// key of its own, so a leftover m_key is left out there.
QString HelpContent::familyKey() const
{
    const HelpAudience audience = HelpAudiences::fromName(m_audience);
    if (m_kind == u"page")
        return m_key;
    return helpFamilyKey(audience, m_kind == u"index" ? QString() : m_key);
}

// Switches the element to another holder and copies its state into the properties. T must be the
// type the holder really carries, because the cast is unchecked. The old link is cut before
// m_holder is replaced, as that may destroy the old source. The shared pointer in m_holder keeps
// the new source alive for the raw pointer that both lambdas capture.
template <class T>
void HelpContent::follow(std::shared_ptr<QObject> holder, std::function<QVariant(const T &)> toValue)
{
    disconnect(m_link);
    auto *source = static_cast<AsyncValue<T> *>(holder.get());
    m_holder = std::move(holder);
    m_refresh = [source] { return source->refresh(); };
    auto show = [this, source, toValue] {
        const auto &s = source->state();
        // Loading and failed describe only the case with nothing to show. During a reload over
        // existing content m_loading is false and m_reloading true; if that reload fails, m_failed
        // stays false and the content remains, while m_error carries the reason.
        m_loading = s.loading() && !s.hasValue();
        m_reloading = s.loading();
        m_failed = s.hasError() && !s.hasValue();
        m_error = s.hasError() ? QmlPromise::errorMap(s.error()) : QVariantMap();
        m_hasValue = s.hasValue();
        m_value = s.hasValue() ? toValue(*s.value()) : QVariant();
        emit changed();
    };
    m_link = connect(source, &StateHolderBase::stateChanged, this, show);
    // The connection reports later changes only, so the present state is shown once by hand.
    show();
}

// Picks provider, value type and converter by kind. The type given to follow() must match what the
// provider's holder contains.
void HelpContent::watch()
{
    if (!isReady() || m_kind.isEmpty())
        return;
    Scope &s = *scope();
    const HelpAudience audience = HelpAudiences::fromName(m_audience);
    if (m_kind == u"index") {
        follow<QList<HelpSection>>(helpSectionsProvider(s, audience),
                                   [](const QList<HelpSection> &v) { return QVariant(sectionsValue(v)); });
    } else if (m_kind == u"search") {
        follow<QList<HelpSearchResult>>(helpSearchProvider(s, audience, m_key),
                                        [](const QList<HelpSearchResult> &v) { return QVariant(resultsValue(v)); });
    } else if (m_kind == u"article") {
        follow<HelpArticle>(helpArticleProvider(s, audience, m_key),
                            [](const HelpArticle &v) { return QVariant(articleValue(v)); });
    } else if (m_kind == u"page") {
        follow<StaticPage>(staticPageProvider(s, m_key), [](const StaticPage &v) { return QVariant(pageValue(v)); });
    }
}

// Drops the kept result instead of refreshing it. The scope's invalidated signal then leads
// through attached() back to watch(), which asks the provider for a new holder.
void HelpContent::retry()
{
    if (isReady() && !m_kind.isEmpty())
        scope()->invalidateFamily(familyName(), familyKey());
}

QCoro::Task<void> HelpContent::reload()
{
    if (!m_refresh)
        co_return;
    // Both copies live in the coroutine until the refresh ends. If the key changes meanwhile,
    // follow() replaces m_holder and m_refresh, and without these copies the running refresh could
    // lose its source.
    std::shared_ptr<QObject> keep = m_holder;
    std::function<QCoro::Task<void>()> refresh = m_refresh;
    co_await refresh();
}

QJSValue HelpContent::refresh()
{
    return QmlPromise::start(this, reload());
}

// ---------------------------------------------------------------- FaqList

FaqList::FaqList(QObject *parent) : ContentElement(QStringLiteral("faqController"), parent) {}

void FaqList::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    emit queryChanged();
    rebuild();
}

// Folds the query the way filter() folds the questions, so different spellings of a letter and
// upper or lower case do not prevent a match. Only the query is trimmed.
QString FaqList::needle(const QString &text)
{
    return Persian::normalise(text).trimmed().toLower();
}

// Searches the questions and not the answers. A blank query returns the groups untouched, even
// those without items; otherwise a group stays only if one of its questions matches. For example,
// "  Ship " becomes "ship" and finds "Shipping costs".
QList<FaqGroup> FaqList::filter(const QList<FaqGroup> &groups, const QString &query)
{
    const QString n = needle(query);
    if (n.isEmpty())
        return groups;
    QList<FaqGroup> out;
    for (const FaqGroup &g : groups) {
        FaqGroup kept{g.title, {}};
        for (const FaqItem &item : g.items)
            if (Persian::normalise(item.question).toLower().contains(n))
                kept.items.append(item);
        if (!kept.items.isEmpty())
            out.append(kept);
    }
    return out;
}

VersionedContentBase *FaqList::provide(Scope &scope)
{
    return faqProvider(scope);
}

void FaqList::rebuild()
{
    // The cast relies on provide(), which returns the FAQ controller. There is no content before
    // one has been provided, and then nothing is published.
    auto *faq = static_cast<FaqController *>(content());
    if (!faq)
        return;
    const auto &value = faq->value();
    // Cleared before the value is looked at, so the groups are empty whenever there is no value.
    m_groups.clear();
    if (value) {
        setWithValue();
        for (const FaqGroup &g : filter(*value, m_query)) {
            QVariantList items;
            for (const FaqItem &item : g.items)
                items.append(QVariantMap{{QStringLiteral("question"), item.question},
                                         {QStringLiteral("answer"), item.answerHtml}});
            m_groups.append(QVariantMap{{QStringLiteral("title"), g.title}, {QStringLiteral("items"), items}});
        }
    } else {
        setWithoutValue();
    }
    emit changed();
}

// ---------------------------------------------------------------- HelpQuery

HelpQuery::HelpQuery(QObject *parent) : ScopeElement(parent) {}

HelpQuery::~HelpQuery() = default;

void HelpQuery::attached(Scope &scope)
{
    // Made here and not in the constructor because its clock comes from the scope. Edits made
    // earlier are ignored by edit().
    m_debouncer = std::make_unique<Debouncer>(std::chrono::milliseconds(delayMs), clockProvider(scope));
}

void HelpQuery::edit(const QString &text)
{
    if (!m_debouncer)
        return;
    const QString next = HelpCentre::normaliseQuery(text);
    // The delayed call may run after the element is gone, so it holds a guarded pointer and checks
    // it first.
    QPointer<HelpQuery> self(this);
    m_debouncer->run([self, next] {
        // Compared when the delay is over, with the query of that moment, so an edit that ends at
        // the same normalised text emits nothing.
        if (!self || next == self->m_query)
            return;
        self->m_query = next;
        emit self->queryChanged();
    });
}

void HelpQuery::clear()
{
    // Cancelled even when the query is already empty; otherwise text typed just before would come
    // back after the clearing. Unlike an edit, clearing takes effect at once.
    if (m_debouncer)
        m_debouncer->cancel();
    if (m_query.isEmpty())
        return;
    m_query.clear();
    emit queryChanged();
}

// ---------------------------------------------------------------- HelpCentre

QString HelpCentre::normaliseQuery(const QString &text)
{
    // Letter case is kept here, unlike in FaqList::needle().
    return Persian::normalise(text).trimmed();
}

// Any audience other than "seller" gets the customer help path.
QString HelpCentre::articlePath(const QString &audience, const QString &slug)
{
    return audience == u"seller" ? Routes::sellerHelpPath(slug) : Routes::helpPath(slug);
}

// Recognises links to help articles so that they can be told from other links. "/help/returns"
// gives "returns" and "/seller/help/fees" gives "fees", while "/help" alone gives none. A link
// without a host counts as one of the site's own.
std::optional<QString> HelpCentre::articleSlugOf(const QUrl &link)
{
    if (!link.isValid())
        return std::nullopt;
    const QString host = link.host();
    if (!host.isEmpty() && !DeepLinkMapper::isSiteHost(host))
        return std::nullopt;
    // A site host is not enough: with any scheme but http or https the link is no article.
    if (!host.isEmpty() && link.scheme() != u"http" && link.scheme() != u"https")
        return std::nullopt;
    QStringList segments;
    // Empty parts are skipped, so a trailing slash makes no difference. The path is decoded before
    // it is split, so an encoded slash separates too: "/help/a%2Fb" has three parts and matches
    // neither form.
    for (const QString &part : link.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts))
        segments.append(part);
    if (segments.size() == 2 && segments.at(0) == u"help")
        return segments.at(1);
    if (segments.size() == 3 && segments.at(0) == u"seller" && segments.at(1) == u"help")
        return segments.at(2);
    return std::nullopt;
}

// An empty string stands for "not an article", as QML has no optional.
QString HelpCentre::linkSlug(const QString &link)
{
    return articleSlugOf(QUrl(link)).value_or(QString());
}

void HelpCentre::share(const QString &title, const QString &address)
{
    Scope *scope = scopeOf(this);
    if (!scope || !scope->platform())
        return;
    // A platform may offer no sharing service, in which case nothing happens. The title is both
    // the first line of the shared text and the separate title argument.
    if (SharingService *sharing = scope->platform()->sharing())
        sharing->shareText(title + QLatin1Char('\n') + address, title);
}

void HelpCentre::copy(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

// Opens the address only if its scheme is in the caller's list, which must be written in lower
// case because the scheme is lowered before the comparison. False covers a refused address, a
// missing scope or launcher and a failed launch alike.
bool launchAddress(Scope *scope, const QUrl &url, const QStringList &schemes)
{
    if (!scope || !scope->platform() || !url.isValid() || !schemes.contains(url.scheme().toLower()))
        return false;
    UrlLauncherService *launcher = scope->platform()->urlLauncher();
    return launcher && launcher->launch(url);
}

bool HelpCentre::openWeb(const QString &address)
{
    Scope *scope = scopeOf(this);
    // Strict mode makes a malformed address invalid instead of repairing it, so surrounding spaces
    // are trimmed first.
    return scope && linkOpenerProvider(*scope)->openWeb(QUrl(address.trimmed(), QUrl::StrictMode));
}

// ---------------------------------------------------------------- ContactForm

ContactForm::ContactForm(QObject *parent) : ScopeElement(parent) {}

void ContactForm::attached(Scope &scope)
{
    // Prefills the form for a signed-in user, with the mobile number before the email address. For
    // a guest both fields stay as they were.
    if (const std::optional<User> user = currentUserProvider(scope)) {
        m_name = user->name;
        m_contact = user->mobile.value_or(user->email.value_or(QString()));
    }
    // Phone and email are read from the configuration on every call, so passing on its changes is
    // enough to have QML read them again.
    connect(appConfigProvider(scope), &StateHolderBase::stateChanged, this, &ContactForm::changed);
    emit changed();
}

QString ContactForm::phone() const
{
    if (!isReady())
        return QString();
    return appConfigValueProvider(*scope()).sitePhone.value_or(QString()).trimmed();
}

QString ContactForm::phoneShown() const
{
    // Only this form has its digits changed for display; phone() keeps the number as configured.
    return Persian::shownDigits(phone());
}

QString ContactForm::email() const
{
    if (!isReady())
        return QString();
    return appConfigValueProvider(*scope()).siteEmail.value_or(QString()).trimmed();
}

// In this and the following checks an empty result means the text is accepted; anything else is
// the message to show.
QString ContactForm::checkName(const QString &text)
{
    return Validators::name(text).value_or(QString());
}

QString ContactForm::checkContact(const QString &text)
{
    return Validators::identifier(text).value_or(QString());
}

QString ContactForm::checkSubject(const QString &text)
{
    return Validators::required(text, HelpTexts::subjectLabel()).value_or(QString());
}

QString ContactForm::checkMessage(const QString &text)
{
    // Trimmed as send() does it, so padding does not count towards the ten characters: "  hello  "
    // counts as five.
    return Validators::minLength(text.trimmed(), 10, HelpTexts::messageLabel()).value_or(QString());
}

// A mobile number is brought to its normal form, and any other text, such as an email address, is
// only normalised and trimmed.
QString ContactForm::contactText(const QString &typed)
{
    const QString text = Persian::normalise(typed).trimmed();
    return Persian::isMobile(text) ? Persian::normaliseMobile(text) : text;
}

// Sorts the server's messages to the form's fields, taking the first one for each. Any error code
// other than "validation_failed" gives an empty map, which leaves the error to be shown as a
// whole.
QVariantMap ContactForm::fieldErrors(const QVariantMap &error)
{
    if (error.value(QStringLiteral("code")).toString() != u"validation_failed")
        return {};
    const QVariantMap fields = error.value(QStringLiteral("fields")).toMap();
    auto first = [&](const char *name) {
        const QStringList messages = fields.value(QString::fromLatin1(name)).toStringList();
        return messages.isEmpty() ? QString() : messages.first();
    };
    QVariantMap out;
    // Fields without a message get no key, so an empty map means no field is at fault.
    auto put = [&](const char *key, const QString &message) {
        if (!message.isEmpty())
            out.insert(QString::fromLatin1(key), message);
    };
    put("name", first("name"));
    // The form has one contact field, but the server may complain under "mobile" or "email". Both
    // lead to "identifier", and the mobile message wins when both are present.
    const QString mobile = first("mobile");
    put("identifier", mobile.isEmpty() ? first("email") : mobile);
    put("subject", first("subject"));
    put("message", first("message"));
    return out;
}

QJSValue ContactForm::send(const QString &name, const QString &contact, const QString &subject, const QString &message)
{
    if (!isReady())
        return QJSValue();
    ContentRepository *repository = contentRepositoryProvider(*scope());
    // The repository takes contact, message, name and subject, in a different order from this
    // method. All four are strings, so the compiler would not notice a mix-up.
    return QmlPromise::start(this, repository->contact(contactText(contact), message.trimmed(), name.trimmed(),
                                                       subject.trimmed()));
}

bool ContactForm::launch(const QString &address)
{
    // Only telephone and mail addresses may leave the app from this form.
    return launchAddress(scope(), QUrl(address), {QStringLiteral("tel"), QStringLiteral("mailto")});
}

// ---------------------------------------------------------------- TrackForm

TrackForm::TrackForm(QObject *parent) : ScopeElement(parent) {}

void TrackForm::attached(Scope &scope)
{
    // Orders are looked up by mobile number, so unlike the contact form this one does not fall
    // back to the email address.
    if (const std::optional<User> user = currentUserProvider(scope))
        m_mobile = user->mobile.value_or(QString());
    emit changed();
}

QString TrackForm::checkNumber(const QString &text)
{
    return Validators::required(text, HelpTexts::orderNumberLabel()).value_or(QString());
}

QString TrackForm::checkMobile(const QString &text)
{
    return Validators::mobile(text).value_or(QString());
}

QVariantMap TrackForm::orderValue(const TrackedOrder &o)
{
    QVariantList parcels;
    for (const TrackParcel &p : o.parcels) {
        // One date is shown for each parcel: the delivery if known, else the shipping, else an
        // empty line. A parcel with both dates shows only the delivery.
        QString dateLine;
        if (p.deliveredAt)
            dateLine = HelpTexts::deliveredAt(JalaliFormat::formatDateTime(*p.deliveredAt));
        else if (p.shippedAt)
            dateLine = HelpTexts::shippedAt(JalaliFormat::formatDateTime(*p.shippedAt));
        // A seller name made of spaces counts as missing, and the parcel is then titled by its
        // number.
        const QString seller = p.sellerName.value_or(QString()).trimmed();
        parcels.append(QVariantMap{
            {QStringLiteral("title"), seller.isEmpty() ? HelpTexts::parcelTitle(p.number) : seller},
            {QStringLiteral("statusLabel"), p.statusLabel},
            {QStringLiteral("carrier"), optionalText(p.carrier)},
            {QStringLiteral("trackingCode"), optionalText(p.trackingCode)},
            {QStringLiteral("trackingCodeShown"), Persian::shownDigits(p.trackingCode.value_or(QString()))},
            {QStringLiteral("trackingUrl"), optionalText(p.trackingUrl)},
            {QStringLiteral("trackingStatus"), optionalText(p.trackingStatus)},
            {QStringLiteral("pickup"), p.pickup ? HelpTexts::pickupFrom(*p.pickup) : QString()},
            {QStringLiteral("dateLine"), dateLine}});
    }
    // The server's last entry first.
    QVariantList history;
    // An entry with an empty label shows its status instead.
    for (auto it = o.history.crbegin(); it != o.history.crend(); ++it)
        history.append(QVariantMap{{QStringLiteral("label"), it->label.isEmpty() ? it->status : it->label},
                                   {QStringLiteral("time"), it->at ? JalaliFormat::formatDateTime(*it->at) : QString()},
                                   {QStringLiteral("note"), optionalText(it->note)}});
    // Unknown or empty amounts become empty strings: zero items gives no items line, and a missing
    // total gives no price. The tone is passed as a plain integer.
    return {{QStringLiteral("title"), HelpTexts::orderTitle(o.number)},
            {QStringLiteral("statusLabel"), o.statusLabel},
            {QStringLiteral("statusTone"), int(BadgeTone::toneFromName(o.statusColor.value_or(QString())))},
            {QStringLiteral("placed"), o.placedAt ? JalaliFormat::formatDateTime(*o.placedAt) : QString()},
            {QStringLiteral("items"), o.itemsCount > 0 ? HelpTexts::itemsCount(o.itemsCount) : QString()},
            {QStringLiteral("total"), o.grandTotal ? o.grandTotal->formatToman() : QString()},
            {QStringLiteral("parcels"), parcels},
            {QStringLiteral("history"), history}};
}

QJSValue TrackForm::track(const QString &number, const QString &mobile)
{
    if (!isReady())
        return QJSValue();
    QPointer<ContentRepository> repository(contentRepositoryProvider(*scope()));
    // An order number typed with Persian digits is sent with Latin ones.
    const QString cleanNumber = Persian::toLatinDigits(number).trimmed();
    const QString cleanMobile = Persian::normaliseMobile(mobile);
    // The lambda captures nothing and takes everything as parameters. A coroutine copies its
    // parameters into its own frame, while captures would vanish with the lambda when track()
    // returns.
    auto run = [](QPointer<ContentRepository> repository, QString number, QString mobile) -> QCoro::Task<QVariant> {
        // A missing repository ends as a "cancelled" error instead of a null access.
        if (!repository)
            throw ApiException::ofCode(QStringLiteral("cancelled"));
        const TrackedOrder order = co_await repository->trackOrder(mobile, number);
        // orderValue() uses nothing of the form itself, so the conversion works even if the form
        // went away during the request.
        co_return QVariant(orderValue(order));
    };
    return QmlPromise::start(this, run(repository, cleanNumber, cleanMobile));
}

// ---------------------------------------------------------------- AboutInfo

AboutInfo::AboutInfo(QObject *parent) : ScopeElement(parent) {}

void AboutInfo::attached(Scope &scope)
{
    // The getters read configuration and sign-in state afresh each time, so both sources simply
    // lead to the same changed signal.
    connect(appConfigProvider(scope), &StateHolderBase::stateChanged, this, &AboutInfo::changed);
    connect(authControllerProvider(scope), &StateHolderBase::stateChanged, this, &AboutInfo::changed);
    emit changed();
}

namespace {
// Falls back to the built-in configuration until the scope is there, so texts and links have
// values from the start.
AppConfig configOf(const ScopeElement &element)
{
    return element.isReady() ? appConfigValueProvider(*element.scope()) : AppConfig::builtIn();
}
} // namespace

QString AboutInfo::versionPill() const
{
    if (!isReady())
        return QString();
    const DeviceInfo &device = deviceInfoProvider(*scope());
    return HelpTexts::versionPill(device.appVersion, device.build);
}

QString AboutInfo::developerName() const { return configOf(*this).developerName; }
QString AboutInfo::developerUrl() const { return configOf(*this).developerUrl; }
QString AboutInfo::supportEmail() const { return configOf(*this).developerEmail; }

QString AboutInfo::supportMailto() const
{
    if (!isReady())
        return QString();
    // Built through QUrl so that the subject is encoded: the space before the version becomes %20,
    // where plain joining of strings would leave it raw.
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(supportEmail());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"),
                       QStringLiteral("Kelvaro v") + deviceInfoProvider(*scope()).versionWithBuild());
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

QString AboutInfo::siteUrl() const { return configOf(*this).siteUrl; }

QString AboutInfo::siteShown() const
{
    // Anchored at the start, so only the leading scheme is cut and the rest of the address is
    // shown unchanged. Being static, the pattern is built once.
    static const QRegularExpression scheme(QStringLiteral("^https?://"));
    QString shown = siteUrl();
    return shown.remove(scheme);
}

QString AboutInfo::storeLabel() const { return StoreChannel::current().label(); }
// The web channel offers no update check; every other channel does.
bool AboutInfo::showUpdate() const { return StoreChannel::current() != StoreChannel::web; }

QString AboutInfo::updateHint() const
{
    if (!isReady())
        return QString();
    const AppConfig config = configOf(*this);
    const QString installed = deviceInfoProvider(*scope()).appVersion;
    // Empty unless the configuration names a version newer than the installed one, so QML can hide
    // the hint by testing for an empty text.
    return config.hasNewerVersion(installed) ? HelpTexts::updateReady(config.latestVersionFor()) : QString();
}

QString AboutInfo::phone() const { return configOf(*this).sitePhone.value_or(QString()).trimmed(); }
QString AboutInfo::phoneShown() const { return Persian::formatPhone(phone()); }
QString AboutInfo::trustSealUrl() const { return configOf(*this).enamadUrl.value_or(QString()).trimmed(); }
QString AboutInfo::trustSealLine() const { return HelpTexts::trustSealLine(trustSealDomain()); }
QString AboutInfo::termsSlug() const { return configOf(*this).termsSlug; }
QString AboutInfo::privacySlug() const { return configOf(*this).privacySlug; }
QString AboutInfo::sellerTermsSlug() const { return configOf(*this).sellerTermsSlug; }

bool AboutInfo::signedIn() const
{
    // False until the scope is attached, even if a user is already signed in; the changed signal
    // at the end of attached() corrects that.
    return isReady() && authControllerProvider(*scope())->state().isAuthenticated();
}

bool AboutInfo::launch(const QString &address)
{
    // The addresses come from the server's configuration: web pages, mail and
    // telephone only, never a local file or another program's scheme.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || !isReady())
        return false;
    return linkOpenerProvider(*scope())->openOutside(url);
}

void AboutInfo::copy(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

QJSValue AboutInfo::checkUpdate(QQuickItem *page)
{
    if (!isReady())
        return QJSValue();
    UpdatePrompter *prompter = updatePrompterProvider(*scope());
    // Owned by this element, so it disappears with it if the page closes during the check.
    auto *host = new WindowUpdateSheetHost(page, prompter, this);
    // Takes parameters instead of captures, for the same reason as in TrackForm::track(). The host
    // is passed as a guarded pointer because it may be destroyed while the check is awaited.
    auto run = [](UpdatePrompter *prompter, QPointer<WindowUpdateSheetHost> host) -> QCoro::Task<QVariant> {
        const bool ok = co_await prompter->checkNow(host.data());
        // Still alive after the check, the host has done its work. It is deleted from the event
        // loop and not on the spot, so calls still running on it can return first.
        if (host)
            host->deleteLater();
        co_return QVariant(ok);
    };
    return QmlPromise::start(this, run(prompter, QPointer<WindowUpdateSheetHost>(host)));
}
