/*
 * Holds a coupon being created or edited, checks it and sends it. reset() fills the state from the
 * given coupon or from the defaults, the setters each change one part and announce it, and input()
 * builds the request from that state. saveTask() goes in a fixed order: field checks, product and
 * date checks, input(), the request, then either the saved signal or the server's messages on the
 * fields. Messages found here and those of the server are stored apart and merged in errors(), and
 * numbers stay as typed text until they are checked or sent.
 */
#include "features/seller/marketing/coupon_form.h"

#include "core/api/api_exception.h"
#include "core/errors/error_reporter.h"
#include "core/scope/scope.h"
#include "core/widgets/toast.h"
#include "features/seller/marketing/coupon_form_texts.h"
#include "features/seller/marketing/seller_marketing_repository.h"
#include "features/seller/widgets/int_field.h"
#include "features/seller/widgets/jalali_date_time.h"

// ------------------------------------------------------------------ rules

QString CouponFormRules::filterCode(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The ranges are spelled out because QChar's own letter and digit tests would also accept
        // Persian ones.
        const bool ascii = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
        if (ascii || u == u'_' || u == u'-')
            out += c.toUpper();
        // Counts the characters kept, not those read, so dropped ones do not use up the limit of
        // 40.
        if (out.size() == 40)
            break;
    }
    return out;
}

std::optional<QString> CouponFormRules::codeError(const QString &text)
{
    return CouponInput::isValidCode(text) ? std::nullopt : std::optional<QString>(CouponFormTexts::codeInvalid());
}

std::optional<QString> CouponFormRules::valueError(const QString &type, const QString &text)
{
    // A text that gives no number is an error for both types below. A percentage passes from 1 to
    // 100, so "0" and "101" are refused; an amount needs at least 1 and has no upper limit here.
    // Other types have no value to check.
    const std::optional<qint64> value = parseIntField(text).number();
    if (type == u"percent" && (!value || *value < 1 || *value > 100))
        return CouponFormTexts::percentInvalid();
    if (type == u"amount" && (!value || *value < 1))
        return CouponFormTexts::amountInvalid();
    return std::nullopt;
}

std::optional<QString> CouponFormRules::limitError(const QString &text)
{
    return intFieldError(parseIntField(text));
}

bool CouponFormRules::rangeWrong(const std::optional<QDateTime> &start, const std::optional<QDateTime> &end)
{
    // A missing end leaves the range open and is never wrong. Equal instants are wrong: 10:00 to
    // 10:00 fails, 10:00 to 10:01 passes.
    return start && end && !(*end > *start);
}

// Order and length matter: input() stores the four results by position and then assigns them by
// index, so a change here needs the same change there.
QStringList CouponFormRules::limitKeys()
{
    return {QStringLiteral("min_order_toman"), QStringLiteral("max_discount_toman"), QStringLiteral("usage_limit"),
            QStringLiteral("per_user_limit")};
}

// ------------------------------------------------------------------ the form

namespace {
QList<qint64> couponFormIds(const QList<MarketingProductRef> &list)
{
    QList<qint64> out;
    for (const MarketingProductRef &p : list)
        out << p.id;
    return out;
}
} // namespace

CouponFormView::CouponFormView(QObject *parent) : ScopeElement(parent)
{
    // Needed for a new coupon, because setCoupon() returns early when there is neither an old nor
    // a new one and would never set the defaults.
    reset();
}

CouponFormView::~CouponFormView() = default;

void CouponFormView::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

QVariant CouponFormView::coupon() const
{
    return m_original ? QVariant::fromValue(*m_original) : QVariant();
}

void CouponFormView::setCoupon(const QVariant &value)
{
    std::optional<SellerCoupon> next;
    // Only a value of exactly this type counts as a coupon; anything else, such as undefined from
    // QML, means a new one.
    if (value.metaType() == QMetaType::fromType<SellerCoupon>())
        next = value.value<SellerCoupon>();
    // Going from no coupon to no coupon keeps what was typed; every other assignment, also of the
    // same coupon, starts the form over.
    if (!next && !m_original)
        return;
    m_original = next;
    reset();
}

void CouponFormView::reset()
{
    // An empty coupon stands in for a new one. Where the form's defaults must not depend on it,
    // m_original decides below: type percent, scope all, active on and the other flags off.
    const SellerCoupon c = m_original.value_or(SellerCoupon());
    m_type = m_original ? c.type : QStringLiteral("percent");
    QString value;
    // An amount is shown in toman and a percentage as its plain value; for another type the field
    // stays empty.
    if (m_original && m_type == u"amount")
        value = intFieldText(c.amountToman().value_or(0));
    else if (m_original && m_type == u"percent")
        value = intFieldText(c.value);
    // These keys are also the only fields setText() accepts.
    m_texts = {{QStringLiteral("code"), m_original ? c.code : QString()},
               {QStringLiteral("name"), c.name.value_or(QString())},
               {QStringLiteral("value"), value},
               {QStringLiteral("min_order_toman"), intFieldText(c.minOrderToman)},
               {QStringLiteral("max_discount_toman"), intFieldText(c.maxDiscountToman)},
               {QStringLiteral("usage_limit"), intFieldText(c.usageLimit)},
               {QStringLiteral("per_user_limit"), intFieldText(c.perUserLimit)}};
    m_scope = m_original ? c.scope : QStringLiteral("all");
    m_products = c.products;
    m_excluded = c.excludedProducts;
    m_startsAt = c.startsAt;
    m_endsAt = c.endsAt;
    m_active = m_original ? c.isActive : true;
    m_public = m_original && c.isPublic;
    m_firstOrderOnly = m_original && c.firstOrderOnly;
    m_excludeDiscounted = m_original && c.excludeDiscounted;
    m_errors = FieldErrors();
    m_localErrors.clear();
    // The signals come after all members are set, so a binding woken by one of them never reads a
    // mix of the old and new coupon.
    emit couponChanged();
    emit typeChanged();
    emit scopeChanged();
    emit productsChanged();
    emit validityChanged();
    emit flagsChanged();
    emit errorsChanged();
}

QString CouponFormView::title() const
{
    return m_original ? CouponFormTexts::editTitle() : CouponFormTexts::newTitle();
}

QString CouponFormView::subtitle() const
{
    return m_original ? m_original->code : QString();
}

QVariantMap CouponFormView::start() const
{
    // The texts as the coupon gave them, not as typed since: a field shows its own.
    const SellerCoupon c = m_original.value_or(SellerCoupon());
    QVariantMap out;
    out.insert(QStringLiteral("code"), m_original ? c.code : QString());
    out.insert(QStringLiteral("name"), c.name.value_or(QString()));
    QString value;
    // Judged by the coupon's own type and not by m_type, which may have been switched in the form
    // since.
    if (m_original && c.type == u"amount")
        value = intFieldText(c.amountToman().value_or(0));
    else if (m_original && c.type == u"percent")
        value = intFieldText(c.value);
    out.insert(QStringLiteral("value"), value);
    out.insert(QStringLiteral("min_order_toman"), intFieldText(c.minOrderToman));
    out.insert(QStringLiteral("max_discount_toman"), intFieldText(c.maxDiscountToman));
    out.insert(QStringLiteral("usage_limit"), intFieldText(c.usageLimit));
    out.insert(QStringLiteral("per_user_limit"), intFieldText(c.perUserLimit));
    return out;
}

QVariantList CouponFormView::products() const
{
    return marketingRefMaps(m_products);
}

QVariantList CouponFormView::excluded() const
{
    return marketingRefMaps(m_excluded);
}

QString CouponFormView::startsAt() const
{
    return JalaliDateTime::write(m_startsAt);
}

QString CouponFormView::endsAt() const
{
    return JalaliDateTime::write(m_endsAt);
}

// Translates the server's field names into those of the form's controls; a control without a
// message has no entry.
QVariantMap CouponFormView::errors() const
{
    QVariantMap out;
    const auto put = [&](const QString &control, const QString &key) {
        if (const std::optional<QString> message = m_errors(key))
            out.insert(control, *message);
    };
    for (const char *key : {"code", "name", "type", "min_order_toman", "max_discount_toman", "usage_limit",
                            "per_user_limit", "exclude_product_ids", "starts_at", "ends_at"})
        put(QString::fromLatin1(key), QString::fromLatin1(key));
    // An amount coupon has its value under "value_toman", so that message is looked for first and
    // "value" only when it is missing. Other types look at "value" alone.
    put(QStringLiteral("value"), m_type == u"amount" ? QStringLiteral("value_toman") : QStringLiteral("value"));
    if (!out.contains(QStringLiteral("value")) && m_type == u"amount")
        put(QStringLiteral("value"), QStringLiteral("value"));
    // The product list and the scope share one control; a message about the products wins over one
    // about the scope.
    put(QStringLiteral("scope"), QStringLiteral("product_ids"));
    if (!out.contains(QStringLiteral("scope")))
        put(QStringLiteral("scope"), QStringLiteral("scope"));
    // Inserted last, so a message found by the form's own checks replaces the server's for the
    // same control.
    for (auto it = m_localErrors.cbegin(); it != m_localErrors.cend(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

QVariantMap CouponFormView::texts() const
{
    using T = CouponFormTexts;
    // The three type labels come from CouponType and not from the form's texts.
    return {{QStringLiteral("create"), T::create()},
            {QStringLiteral("saveChanges"), T::saveChanges()},
            {QStringLiteral("codeSection"), T::codeSection()},
            {QStringLiteral("code"), T::code()},
            {QStringLiteral("codeHint"), T::codeHint()},
            {QStringLiteral("name"), T::name()},
            {QStringLiteral("typeSection"), T::typeSection()},
            {QStringLiteral("typePercent"), CouponType::labelOf(QStringLiteral("percent"))},
            {QStringLiteral("typeAmount"), CouponType::labelOf(QStringLiteral("amount"))},
            {QStringLiteral("typeFreeShipping"), CouponType::labelOf(QStringLiteral("free_shipping"))},
            {QStringLiteral("percentLabel"), T::percentLabel()},
            {QStringLiteral("amountLabel"), T::amountLabel()},
            {QStringLiteral("percentSuffix"), T::percentSuffix()},
            {QStringLiteral("toman"), T::toman()},
            {QStringLiteral("maxDiscount"), T::maxDiscount()},
            {QStringLiteral("minOrder"), T::minOrder()},
            {QStringLiteral("minOrderHelp"), T::minOrderHelp()},
            {QStringLiteral("limitSection"), T::limitSection()},
            {QStringLiteral("usageLimit"), T::usageLimit()},
            {QStringLiteral("perUserLimit"), T::perUserLimit()},
            {QStringLiteral("unlimited"), T::unlimited()},
            {QStringLiteral("productsSection"), T::productsSection()},
            {QStringLiteral("scopeAll"), T::scopeAll()},
            {QStringLiteral("scopeProducts"), T::scopeProducts()},
            {QStringLiteral("noProducts"), T::noProducts()},
            {QStringLiteral("excluded"), T::excluded()},
            {QStringLiteral("noExcluded"), T::noExcluded()},
            {QStringLiteral("remove"), T::remove()},
            {QStringLiteral("validitySection"), T::validitySection()},
            {QStringLiteral("validityHelp"), T::validityHelp()},
            {QStringLiteral("startsAt"), T::startsAt()},
            {QStringLiteral("endsAt"), T::endsAt()},
            {QStringLiteral("endBeforeStart"), T::endBeforeStart()},
            {QStringLiteral("settingsSection"), T::settingsSection()},
            {QStringLiteral("isPublic"), T::isPublic()},
            {QStringLiteral("isPublicHelp"), T::isPublicHelp()},
            {QStringLiteral("firstOrderOnly"), T::firstOrderOnly()},
            {QStringLiteral("excludeDiscounted"), T::excludeDiscounted()},
            {QStringLiteral("active"), T::active()},
            {QStringLiteral("note"), T::note()}};
}

void CouponFormView::setText(const QString &field, const QString &text)
{
    // An unknown field is ignored and not added. The code is filtered on its way in, so m_texts
    // never takes unfiltered typing for it.
    if (m_texts.contains(field))
        m_texts[field] = field == u"code" ? CouponFormRules::filterCode(text) : text;
}

void CouponFormView::setType(const QString &type)
{
    // Normalised before the comparison, so another spelling of the current type does not clear the
    // value.
    const QString next = CouponType::normalise(type);
    if (next == m_type)
        return;
    m_type = next;
    // The number means something else under the new type: 50 percent must not turn into 50 toman.
    m_texts[QStringLiteral("value")].clear();
    m_localErrors.remove(QStringLiteral("value"));
    emit typeChanged();
    // Sent even when no message was removed, because errors() picks the server's value key by
    // type.
    emit errorsChanged();
}

void CouponFormView::setProductScope(const QString &scope)
{
    // Anything but "products" counts as "all".
    const QString next = scope == u"products" ? QStringLiteral("products") : QStringLiteral("all");
    if (next == m_scope)
        return;
    // The chosen products are left alone, so switching to "all" and back finds them again.
    m_scope = next;
    emit scopeChanged();
}

void CouponFormView::setProducts(const QVariantList &list)
{
    m_products = marketingRefsOf(list);
    emit productsChanged();
}

void CouponFormView::setExcluded(const QVariantList &list)
{
    m_excluded = marketingRefsOf(list);
    // Both product lists share this signal, so a change in one makes QML read both again.
    emit productsChanged();
}

void CouponFormView::removeProduct(qint64 id)
{
    m_products.removeIf([id](const MarketingProductRef &p) { return p.id == id; });
    emit productsChanged();
}

void CouponFormView::removeExcluded(qint64 id)
{
    m_excluded.removeIf([id](const MarketingProductRef &p) { return p.id == id; });
    emit productsChanged();
}

void CouponFormView::setStartsAt(const QString &instant)
{
    m_startsAt = JalaliDateTime::read(instant);
    // The order of the two ends is not checked here but in saveTask(), so they can be set one
    // after the other in any order.
    emit validityChanged();
}

void CouponFormView::setEndsAt(const QString &instant)
{
    m_endsAt = JalaliDateTime::read(instant);
    emit validityChanged();
}

void CouponFormView::setFlag(const QString &flag, bool on)
{
    if (flag == u"active")
        m_active = on;
    else if (flag == u"public")
        m_public = on;
    else if (flag == u"firstOrderOnly")
        m_firstOrderOnly = on;
    else if (flag == u"excludeDiscounted")
        m_excludeDiscounted = on;
    else
        return;
    emit flagsChanged();
}

QString CouponFormView::codeError(const QString &text) const
{
    // For QML an empty text stands for no error.
    return CouponFormRules::codeError(text).value_or(QString());
}

QString CouponFormView::valueError(const QString &text) const
{
    return CouponFormRules::valueError(m_type, text).value_or(QString());
}

QString CouponFormView::limitError(const QString &text) const
{
    return CouponFormRules::limitError(text).value_or(QString());
}

// Builds the request from the form as it stands, without judging code, value or dates. Gives
// nothing when a limit cannot be read.
std::optional<CouponInput> CouponFormView::input() const
{
    CouponInput in;
    const QString code = CouponInput::normaliseCode(m_texts.value(QStringLiteral("code")));
    // An edited coupon carries its code only when it differs: with "EID20" unchanged the field
    // stays unset. A new coupon carries it in every case.
    if (!m_original || code != m_original->code)
        in.code = code;
    in.name = m_texts.value(QStringLiteral("name"));
    in.type = m_type;
    const std::optional<qint64> value = parseIntField(m_texts.value(QStringLiteral("value"))).number();
    // The number goes into one field or the other, so a percentage is never sent as toman; for
    // other types both stay unset.
    if (m_type == u"percent")
        in.value = value;
    else if (m_type == u"amount")
        in.valueToman = value;
    std::optional<qint64> limits[4];
    const QStringList keys = CouponFormRules::limitKeys();
    for (int i = 0; i < keys.size(); ++i) {
        const IntFieldValue read = parseIntField(m_texts.value(keys[i]));
        // Only an unreadable text stops the build; a readable one without a number passes on as an
        // unset limit.
        if (read.isUnreadable())
            return std::nullopt;
        limits[i] = read.number();
    }
    in.minOrderToman = limits[0];
    in.maxDiscountToman = limits[1];
    in.usageLimit = limits[2];
    in.perUserLimit = limits[3];
    in.scope = m_scope;
    in.productIds = couponFormIds(m_products);
    in.excludedProductIds = couponFormIds(m_excluded);
    in.startsAt = m_startsAt;
    in.endsAt = m_endsAt;
    in.isActive = m_active;
    in.isPublic = m_public;
    in.firstOrderOnly = m_firstOrderOnly;
    in.excludeDiscounted = m_excludeDiscounted;
    return in;
}

void CouponFormView::setErrors(FieldErrors errors, QMap<QString, QString> local)
{
    m_errors = std::move(errors);
    m_localErrors = std::move(local);
    emit errorsChanged();
}

void CouponFormView::save()
{
    // saveTask() tests the same again, because it can also be started directly.
    if (!m_saving && m_view && scope())
        runDetached(saveTask());
}

QCoro::Task<void> CouponFormView::saveTask()
{
    if (m_saving || !m_view || !scope())
        co_return;
    // Every field that cannot be sent shows its message; nothing is sent.
    QMap<QString, QString> local;
    if (const std::optional<QString> e = CouponFormRules::codeError(m_texts.value(QStringLiteral("code"))))
        local.insert(QStringLiteral("code"), *e);
    if (const std::optional<QString> e = CouponFormRules::valueError(m_type, m_texts.value(QStringLiteral("value"))))
        local.insert(QStringLiteral("value"), *e);
    // All fields are checked before anything is shown, so the user sees every problem at once. A
    // max_discount_toman that cannot be read is let through here for an amount or free-shipping
    // coupon and dealt with after input().
    for (const QString &key : CouponFormRules::limitKeys())
        if (const std::optional<QString> e = CouponFormRules::limitError(m_texts.value(key)))
            // A cap the type does not send is not asked about.
            if (key != u"max_discount_toman" || m_type == u"percent")
                local.insert(key, *e);
    if (!local.isEmpty()) {
        // The server's messages are passed back in, so those on other fields stay visible next to
        // the new ones.
        setErrors(m_errors, std::move(local));
        co_return;
    }
    // Every field has passed by now, so the messages of an earlier attempt go before the checks
    // below, which answer with a toast and not on a field.
    if (m_localErrors.size())
        setErrors(m_errors);
    if (m_scope == u"products" && m_products.isEmpty()) {
        Toast::warning(m_view, CouponFormTexts::productsRequired());
        co_return;
    }
    if (CouponFormRules::rangeWrong(m_startsAt, m_endsAt)) {
        Toast::warning(m_view, CouponFormTexts::endBeforeStart());
        co_return;
    }
    std::optional<CouponInput> in = input();
    if (!in && m_type != u"percent") {
        // Only the cap of a percent coupon is unreadable: it is not sent for this type.
        QMap<QString, QString> texts = m_texts;
        // input() reads m_texts, so the cap is emptied for one call and the typed texts are put
        // back after it. Nothing is awaited in between, and the user finds the text again after
        // switching back to percent.
        m_texts[QStringLiteral("max_discount_toman")].clear();
        in = input();
        m_texts = texts;
    }
    if (!in)
        co_return;
    QPointer<CouponFormView> self(this);
    QPointer<SellerMarketingRepository> repository = sellerMarketingRepositoryProvider(*scope());
    // Copied because setCoupon() may change m_original during the request; the choice between
    // creating and updating, and the toast afterwards, must follow the coupon the save began with.
    const std::optional<SellerCoupon> original = m_original;
    // No wait lies between the test at the top and this line, so a second save cannot slip in.
    m_saving = true;
    emit savingChanged();
    setErrors(FieldErrors());
    std::exception_ptr failure;
    SellerCoupon result;
    try {
        // Thrown inside the try, so a missing repository takes the same way out as a failed
        // request and the saving flag is cleared.
        if (!repository)
            throw ApiException::ofCode(QStringLiteral("cancelled"));
        if (!original)
            result = co_await repository->createCoupon(std::move(*in));
        else
            result = co_await repository->updateCoupon(original->id, in->toJson());
    } catch (...) {
        failure = std::current_exception();
    }
    // The form may be gone after the wait; up to here only local variables have been touched.
    if (!self || !m_view)
        co_return;
    // Cleared before the saved signal, so whoever handles that signal finds the form no longer
    // saving.
    m_saving = false;
    emit savingChanged();
    if (!failure) {
        Toast::success(m_view, original ? CouponFormTexts::saved() : CouponFormTexts::created());
        // Carries the server's coupon and not the form's input; the form itself is not reset.
        emit saved(QVariant::fromValue(result));
        co_return;
    }
    const ApiException error = ApiException::wrap(failure);
    FieldErrors fields = FieldErrors::of(error);
    // Read before the move below, after which fields must not be asked any more.
    const bool hasFields = !fields.isEmpty();
    setErrors(std::move(fields));
    // With messages on the fields the toast only points to the form; otherwise it has to carry the
    // error itself.
    if (hasFields)
        Toast::error(m_view, QVariant(CouponFormTexts::checkForm()));
    else
        Toast::error(m_view, error);
}
