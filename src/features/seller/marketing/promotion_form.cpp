/*
 * Keeps the state of one promotion being made or edited, checks it and sends it. reset() fills
 * that state from the promotion or from the defaults of a new one, the setters change it as the
 * seller types and chooses, and errors() merges the server's messages with the local ones for
 * display. save() starts saveTask(), which checks the texts, then the products and the dates,
 * builds the request with input() and waits for the repository. The outcome comes back as a toast,
 * new field messages or the saved signal.
 */
#include "features/seller/marketing/promotion_form.h"

#include "core/api/api_exception.h"
#include "core/errors/error_reporter.h"
#include "core/scope/scope.h"
#include "core/widgets/toast.h"
#include "features/seller/marketing/promotion_texts.h"
#include "features/seller/marketing/promotions_view.h"
#include "features/seller/marketing/seller_marketing_repository.h"
#include "features/seller/widgets/int_field.h"
#include "features/seller/widgets/jalali_date_time.h"

// ------------------------------------------------------------------ rules

QStringList PromotionFormRules::swatches()
{
    // The first entry is also the colour a new promotion starts with, because reset() takes it
    // from here; reordering the list changes that default.
    return {QStringLiteral("#e11d48"), QStringLiteral("#dc2626"), QStringLiteral("#ea580c"), QStringLiteral("#d97706"),
            QStringLiteral("#65a30d"), QStringLiteral("#059669"), QStringLiteral("#0891b2"), QStringLiteral("#2563eb"),
            QStringLiteral("#4f46e5"), QStringLiteral("#7c3aed"), QStringLiteral("#c026d3"), QStringLiteral("#1e1b4b")};
}

std::optional<QString> PromotionFormRules::nameError(const QString &text)
{
    // Spaces at either end do not count, so " a " has length 1 and is refused. input() still takes
    // the name as it was typed.
    if (text.trimmed().size() < 2)
        return PromotionTexts::nameMissing();
    return std::nullopt;
}

std::optional<QString> PromotionFormRules::priorityError(const QString &text)
{
    const IntFieldValue read = parseIntField(text);
    // An empty field passes here and input() turns it into 0. 65535 passes and 65536 is refused.
    if (read.isUnreadable() || read.value > maxPriority)
        return PromotionTexts::priorityInvalid();
    return std::nullopt;
}

std::optional<QString> PromotionFormRules::valueError(const QString &type, const QString &text)
{
    // Empty and unreadable text both come out as no number, so both are refused here, unlike in
    // the maximum discount, where empty is allowed. For a percentage 1 and 100 pass while 0 and
    // 101 do not. A type that is neither percent nor amount has no value to check.
    const std::optional<qint64> value = parseIntField(text).number();
    if (type == u"percent" && (!value || *value < 1 || *value > 100))
        return PromotionTexts::percentInvalid();
    if (type == u"amount" && (!value || *value < 1))
        return PromotionTexts::amountInvalid();
    return std::nullopt;
}

std::optional<QString> PromotionFormRules::maxDiscountError(const QString &text)
{
    return intFieldError(parseIntField(text));
}

bool PromotionFormRules::rangeWrong(const std::optional<QDateTime> &start, const std::optional<QDateTime> &end)
{
    // Two equal instants count as wrong, since the end must be later than the start. With either
    // one unset the range is open and passes.
    return start && end && !(*end > *start);
}

// ------------------------------------------------------------------ the form

namespace {
// The value text a promotion opens with: the toman of an amount, the percentage else.
QString promotionFormValueText(const SellerPromotion &p)
{
    // Any type other than these two opens with an empty value. Unless it is free shipping, reset()
    // turns such a promotion into a percentage, and valueError() then refuses the save until a
    // value is typed.
    if (p.type == u"amount")
        return intFieldText(p.amountToman().value_or(0));
    if (p.type == u"percent")
        return intFieldText(p.value);
    return QString();
}
} // namespace

PromotionFormView::PromotionFormView(QObject *parent) : ScopeElement(parent)
{
    // A new promotion's form may never be given a promotion, so the defaults are filled in here.
    // This also creates the keys of m_texts, without which setText() would ignore every field.
    reset();
}

PromotionFormView::~PromotionFormView() = default;

void PromotionFormView::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

QVariant PromotionFormView::promotion() const
{
    return m_original ? QVariant::fromValue(*m_original) : QVariant();
}

void PromotionFormView::setPromotion(const QVariant &value)
{
    std::optional<SellerPromotion> next;
    // Only a variant holding exactly this type counts as a promotion to edit; anything else, such
    // as undefined from QML, leaves next empty and means a new one.
    if (value.metaType() == QMetaType::fromType<SellerPromotion>())
        next = value.value<SellerPromotion>();
    // A form that is already making a new promotion keeps what was typed, because reset() would
    // wipe it. Setting a promotion, even the same one again, does start the form over.
    if (!next && !m_original)
        return;
    m_original = next;
    reset();
}

void PromotionFormView::reset()
{
    // For a new promotion a default one stands in, so its fields can be read without a check.
    // Where the form's own default matters, the lines below test m_original instead.
    const SellerPromotion p = m_original.value_or(SellerPromotion());
    // An amount stays an amount and free shipping stays free shipping; anything else
    // is edited as a percentage.
    m_type = m_original && (p.type == u"amount" || p.type == u"free_shipping") ? p.type : QStringLiteral("percent");
    // These six keys are the full set of fields: setText() drops a text for any other key.
    m_texts = {{QStringLiteral("name"), p.name},
               {QStringLiteral("badge"), p.badge.value_or(QString())},
               {QStringLiteral("description"), p.description.value_or(QString())},
               {QStringLiteral("priority"), QString::number(m_original ? p.priority : 0)},
               {QStringLiteral("value"), m_original ? promotionFormValueText(p) : QString()},
               {QStringLiteral("max_discount_toman"), intFieldText(p.maxDiscountToman)}};
    // An edited promotion without a colour stays without one; only a new one gets the first
    // swatch.
    m_color = m_original ? p.color : std::optional<QString>(PromotionFormRules::swatches().first());
    m_scope = m_original ? p.scope : QStringLiteral("all");
    m_products = p.products;
    m_startsAt = p.startsAt;
    m_endsAt = p.endsAt;
    m_flashSale = m_original && p.isFlashSale;
    m_stackable = m_original ? p.stackableWithCoupons : true;
    m_active = m_original ? p.isActive : true;
    m_errors = FieldErrors();
    m_localErrors.clear();
    // The signals come after the whole state is set, so a handler that reads another property
    // never sees a mix of the old and the new promotion.
    emit promotionChanged();
    emit typeChanged();
    emit colorChanged();
    emit scopeChanged();
    emit productsChanged();
    emit scheduleChanged();
    emit flagsChanged();
    emit errorsChanged();
}

QString PromotionFormView::title() const
{
    return m_original ? PromotionTexts::editTitle() : PromotionTexts::newTitle();
}

QString PromotionFormView::subtitle() const
{
    return m_original ? m_original->name : QString();
}

QVariantMap PromotionFormView::start() const
{
    // The texts as the promotion gave them, not as typed since: a field shows its own.
    const SellerPromotion p = m_original.value_or(SellerPromotion());
    // These are the same six texts that reset() puts into m_texts. A change to one must be made in
    // both, or a field would open with a text other than the one that is sent.
    return {{QStringLiteral("name"), p.name},
            {QStringLiteral("badge"), p.badge.value_or(QString())},
            {QStringLiteral("description"), p.description.value_or(QString())},
            {QStringLiteral("priority"), QString::number(m_original ? p.priority : 0)},
            {QStringLiteral("value"), m_original ? promotionFormValueText(p) : QString()},
            {QStringLiteral("max_discount_toman"), intFieldText(p.maxDiscountToman)}};
}

QString PromotionFormView::previewColor() const
{
    return PromotionRules::colorText(parseHexColor(m_color));
}

QVariantList PromotionFormView::products() const
{
    return marketingRefMaps(m_products);
}

QString PromotionFormView::startsAt() const
{
    return JalaliDateTime::write(m_startsAt);
}

QString PromotionFormView::endsAt() const
{
    return JalaliDateTime::write(m_endsAt);
}

QVariantMap PromotionFormView::errors() const
{
    QVariantMap out;
    // Adds a message for a control only if the server gave one for the key, so a control without a
    // message is missing from the map.
    const auto put = [&](const QString &control, const QString &key) {
        if (const std::optional<QString> message = m_errors(key))
            out.insert(control, *message);
    };
    for (const char *key : {"name", "badge", "color", "description", "priority", "max_discount_toman", "starts_at", "ends_at"})
        put(QString::fromLatin1(key), QString::fromLatin1(key));
    // The server names the value field by its unit, while the form has one control for both, so
    // the key to look up follows the current type.
    put(QStringLiteral("value"), m_type == u"amount" ? QStringLiteral("value_toman") : QStringLiteral("value"));
    put(QStringLiteral("scope"), QStringLiteral("product_ids"));
    if (!out.contains(QStringLiteral("scope")))
        put(QStringLiteral("scope"), QStringLiteral("scope"));
    // Local messages go in last and replace a server message on the same control.
    for (auto it = m_localErrors.cbegin(); it != m_localErrors.cend(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

void PromotionFormView::setText(const QString &field, const QString &text)
{
    if (!m_texts.contains(field))
        return;
    m_texts[field] = text;
    // Typing clears only the local message of the field. A server message stays until the next
    // save that reaches the server or until reset().
    if (m_localErrors.remove(field))
        emit errorsChanged();
}

void PromotionFormView::setType(const QString &type)
{
    if (freeShipping())
        return;
    // "fixed" is taken as an amount too, and any other text as a percentage, so a new promotion
    // cannot become free shipping through this method.
    const QString next = type == u"amount" || type == u"fixed" ? QStringLiteral("amount") : QStringLiteral("percent");
    if (next == m_type)
        return;
    m_type = next;
    // The number changes its meaning with the type: 50000 typed as toman would otherwise be read
    // as 50000 percent.
    m_texts[QStringLiteral("value")].clear();
    m_localErrors.remove(QStringLiteral("value"));
    emit typeChanged();
    // Sent even when no local message was removed, because errors() picks the server's value key
    // by type.
    emit errorsChanged();
}

void PromotionFormView::setColor(const QString &color)
{
    if (m_color && *m_color == color)
        return;
    m_color = color;
    emit colorChanged();
}

void PromotionFormView::setProductScope(const QString &scope)
{
    // The chosen products are left alone, so turning to "all" and back to "products" shows the
    // same list again.
    const QString next = scope == u"products" ? QStringLiteral("products") : QStringLiteral("all");
    if (next == m_scope)
        return;
    m_scope = next;
    emit scopeChanged();
}

void PromotionFormView::setProducts(const QVariantList &list)
{
    m_products = marketingRefsOf(list);
    emit productsChanged();
}

void PromotionFormView::removeProduct(qint64 id)
{
    m_products.removeIf([id](const MarketingProductRef &p) { return p.id == id; });
    emit productsChanged();
}

void PromotionFormView::setStartsAt(const QString &instant)
{
    // The order of the two instants is not checked here, since they are set one at a time and may
    // pass through a wrong order; saveTask() checks it.
    m_startsAt = JalaliDateTime::read(instant);
    emit scheduleChanged();
}

void PromotionFormView::setEndsAt(const QString &instant)
{
    m_endsAt = JalaliDateTime::read(instant);
    emit scheduleChanged();
}

void PromotionFormView::setFlag(const QString &flag, bool on)
{
    // An unknown name changes nothing and sends no signal.
    if (flag == u"flashSale")
        m_flashSale = on;
    else if (flag == u"stackable")
        m_stackable = on;
    else if (flag == u"active")
        m_active = on;
    else
        return;
    emit flagsChanged();
}

QString PromotionFormView::nameError(const QString &text) const
{
    return PromotionFormRules::nameError(text).value_or(QString());
}

QString PromotionFormView::priorityError(const QString &text) const
{
    return PromotionFormRules::priorityError(text).value_or(QString());
}

QString PromotionFormView::valueError(const QString &text) const
{
    // Judges the text by the type chosen now, so the same text can pass as an amount and fail as a
    // percentage: 500 does.
    return PromotionFormRules::valueError(m_type, text).value_or(QString());
}

QString PromotionFormView::maxDiscountError(const QString &text) const
{
    return freeShipping() ? QString() : PromotionFormRules::maxDiscountError(text).value_or(QString());
}

std::optional<PromotionInput> PromotionFormView::input() const
{
    // Stops only on an unreadable priority or cap and on a priority above the limit. The name and
    // the range of the value are not judged here, so saveTask() runs those checks first.
    PromotionInput in;
    in.name = m_texts.value(QStringLiteral("name"));
    in.badge = m_texts.value(QStringLiteral("badge"));
    in.color = m_color;
    in.description = m_texts.value(QStringLiteral("description"));
    const std::optional<qint64> priority = parseIntField(m_texts.value(QStringLiteral("priority"))).orWhenEmpty(0);
    if (!priority || *priority > PromotionFormRules::maxPriority)
        return std::nullopt;
    in.priority = *priority;
    in.type = m_type;
    // For free shipping the value and the cap stay unset, whatever m_texts holds for them.
    if (!freeShipping()) {
        const std::optional<qint64> value = parseIntField(m_texts.value(QStringLiteral("value"))).number();
        // One of the two is filled and the other stays empty, which keeps toman and percent apart
        // in the request.
        if (m_type == u"amount")
            in.valueToman = value;
        else
            in.value = value;
        const IntFieldValue cap = parseIntField(m_texts.value(QStringLiteral("max_discount_toman")));
        // An unreadable cap must not pass as none, because none means that the discount has no
        // limit.
        if (cap.isUnreadable())
            return std::nullopt;
        in.maxDiscountToman = cap.number();
    }
    in.scope = m_scope;
    // The ids are copied under either scope, so with "all" the input can still carry products
    // chosen earlier.
    for (const MarketingProductRef &p : m_products)
        in.productIds << p.id;
    in.startsAt = m_startsAt;
    in.endsAt = m_endsAt;
    in.isFlashSale = m_flashSale;
    in.stackableWithCoupons = m_stackable;
    in.isActive = m_active;
    return in;
}

void PromotionFormView::setErrors(FieldErrors errors, QMap<QString, QString> local)
{
    m_errors = std::move(errors);
    m_localErrors = std::move(local);
    emit errorsChanged();
}

void PromotionFormView::save()
{
    if (!m_saving && m_view && scope())
        runDetached(saveTask());
}

QCoro::Task<void> PromotionFormView::saveTask()
{
    // The same guard as in save(), repeated because this task is public and can be awaited
    // directly. The scope is needed further down to find the repository.
    if (m_saving || !m_view || !scope())
        co_return;
    // Every field that cannot be sent shows its message; nothing is sent.
    QMap<QString, QString> local;
    if (const std::optional<QString> e = PromotionFormRules::nameError(m_texts.value(QStringLiteral("name"))))
        local.insert(QStringLiteral("name"), *e);
    if (const std::optional<QString> e = PromotionFormRules::priorityError(m_texts.value(QStringLiteral("priority"))))
        local.insert(QStringLiteral("priority"), *e);
    if (const std::optional<QString> e = PromotionFormRules::valueError(m_type, m_texts.value(QStringLiteral("value"))))
        local.insert(QStringLiteral("value"), *e);
    // valueError() lets free shipping through by itself, but maxDiscountError() does not know the
    // type, so the test is made here.
    if (!freeShipping())
        if (const std::optional<QString> e = PromotionFormRules::maxDiscountError(m_texts.value(QStringLiteral("max_discount_toman"))))
            local.insert(QStringLiteral("max_discount_toman"), *e);
    if (!local.isEmpty()) {
        // The server messages of the last attempt are kept, since nothing has been sent that could
        // replace them.
        setErrors(m_errors, std::move(local));
        co_return;
    }
    // Every text passed this time, so local messages left from an earlier attempt go, even if a
    // check below still stops the save.
    if (!m_localErrors.isEmpty())
        setErrors(m_errors);
    if (m_scope == u"products" && m_products.isEmpty()) {
        Toast::warning(m_view, PromotionTexts::chooseProduct());
        co_return;
    }
    if (PromotionFormRules::rangeWrong(m_startsAt, m_endsAt)) {
        Toast::warning(m_view, PromotionTexts::endBeforeStart());
        co_return;
    }
    std::optional<PromotionInput> in = input();
    if (!in)
        co_return;
    // The form or the repository may be destroyed while the request runs, so both are held by
    // pointers that turn null.
    QPointer<PromotionFormView> self(this);
    QPointer<SellerMarketingRepository> repository = sellerMarketingRepositoryProvider(*scope());
    // A copy, because setPromotion() may replace m_original during the wait, and both the id and
    // the final toast must belong to the promotion that was sent.
    const std::optional<SellerPromotion> original = m_original;
    // Set before the first wait, so a second save() in the meantime stops at the guard and does
    // not send the form twice.
    m_saving = true;
    emit savingChanged();
    setErrors(FieldErrors());
    std::exception_ptr failure;
    SellerPromotion result;
    try {
        // A missing repository takes the same road as a failed request, so the saving flag is
        // cleared and the seller sees a message.
        if (!repository)
            throw ApiException::ofCode(QStringLiteral("cancelled"));
        if (!original)
            result = co_await repository->createPromotion(std::move(*in));
        else
            result = co_await repository->updatePromotion(original->id, in->toJson());
    } catch (...) {
        failure = std::current_exception();
    }
    // self has to be tested first: m_view is a member and cannot be read once the form is gone.
    if (!self || !m_view)
        co_return;
    m_saving = false;
    emit savingChanged();
    if (!failure) {
        Toast::success(m_view, original ? PromotionTexts::changesSaved() : PromotionTexts::created());
        emit saved(QVariant::fromValue(result));
        co_return;
    }
    const ApiException error = ApiException::wrap(failure);
    FieldErrors fields = FieldErrors::of(error);
    // Asked before the move on the next line, which gives the messages away.
    const bool hasFields = !fields.isEmpty();
    setErrors(std::move(fields));
    // With messages under the fields the toast only points to the form; without them it is the one
    // place where the failure shows.
    if (hasFields)
        Toast::error(m_view, QVariant(PromotionTexts::checkForm()));
    else
        Toast::error(m_view, error);
}
