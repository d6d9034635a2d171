/*
 * Feeds the commission report: pages of sold lines for one range of days and the sums from that
 * list's meta, both turned into maps of display values for QML. When a scope is attached, or a
 * different range is set, the view takes the list of that range from the provider, lets the model
 * follow it and announces the meta. The list loads its pages through the repository, and the model
 * gets its rows and their keys from CommissionRules. The sums are not stored in the view: they are
 * read from the meta of the current list at each call.
 */
#include "features/seller/finance/commissions_view.h"

#include "core/api/api_exception.h"
#include "core/errors/error_reporter.h"
#include "core/scope/scope.h"
#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "features/seller/finance/commission_texts.h"
#include "features/seller/finance/seller_finance_repository.h"
#include "features/seller/widgets/jalali_day_picker.h"

#include <cmath>

CommissionsController::CommissionsController(SellerFinanceRepository *repository, FinDateRange range, QObject *parent)
    : FinPagedNotifier<FinCommissionLine>(parent), m_repository(repository), m_range(std::move(range))
{
}

QCoro::Task<PagedList<FinCommissionLine>> CommissionsController::fetchPage(int page)
{
    // The QPointer is null once the repository has been destroyed, which can happen while the list
    // is still held. Since this is a coroutine, the exception reaches whoever awaits the task.
    if (!m_repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    co_return co_await m_repository->commissions(page, m_range);
}

std::shared_ptr<CommissionsController> commissionsProvider(Scope &scope, const FinDateRange &range)
{
    // The family key is the range's text, so equal day keys lead to the same controller. The
    // builder holds its own copy of the range and does not depend on the caller's reference.
    return scope.watchFamily<CommissionsController>(QStringLiteral("commissions"), range.key(),
                                                    [range](Scope &s, const QString &) {
                                                        return new CommissionsController(sellerFinanceRepositoryProvider(s), range);
                                                    });
}

// ------------------------------------------------------------------ rules

QString CommissionRules::rateText(double rate)
{
    // A whole rate such as 9.0 goes to formatPercent as it is; 7.5 takes the path below.
    if (std::floor(rate) == rate)
        return formatPercent(rate);
    // One decimal, rounded: 7.5 gives "7.5", then the Arabic decimal separator replaces the point,
    // then the digits turn Persian. A rate of 7.04 is not whole, so it keeps its decimal and shows
    // as 7.0 in Persian digits.
    QString text = QString::number(rate, 'f', 1);
    text.replace(QLatin1Char('.'), QChar(0x066B));
    return QStringLiteral("٪") + Persian::toPersianDigits(text);
}

QVariantMap CommissionRules::row(const FinCommissionLine &l)
{
    QString title = l.name;
    if (l.variantLabel)
        title += QStringLiteral(" — ") + *l.variantLabel;
    // The server's own label wins; the flag only chooses between the two local texts when that
    // label is empty.
    const QString badge = !l.settledLabel.isEmpty() ? l.settledLabel
                          : l.settled              ? CommissionTexts::settled()
                                                   : CommissionTexts::unsettled();
    // A missing or invalid timestamp falls back to the server's Jalali text, and to a dash when
    // that is blank too.
    const QString date = l.createdAt && l.createdAt->isValid() ? JalaliFormat::formatDate(*l.createdAt)
                                                               : finJalaliText(l.createdAtJalali);
    // The order number runs left to right inside the line.
    const QString meta = Persian::ltr(Persian::toPersianDigits(l.orderNumber)) + QStringLiteral(" • ")
                         + Persian::formatInteger(l.quantity) + CommissionTexts::quantitySuffix() + date;
    return {{QStringLiteral("title"), title},
            {QStringLiteral("badge"), badge},
            {QStringLiteral("settled"), l.settled},
            {QStringLiteral("meta"), meta},
            {QStringLiteral("total"), l.total.formatToman()},
            {QStringLiteral("rate"), rateText(l.commissionRate)},
            {QStringLiteral("commission"), l.commissionAmount.formatToman()},
            {QStringLiteral("seller"), l.sellerAmount.formatToman()},
            {QStringLiteral("reversed"),
             l.sellerReversedAmount.amount == 0 ? QString() : l.sellerReversedAmount.formatToman()}};
}

QString CommissionRules::key(const FinCommissionLine &l)
{
    // Identifies a line by order, name, variant and time, leaving out amounts and settlement, so a
    // line that gets settled keeps its key. A missing variant leaves its place empty, as in
    // "A-1|Shirt||1403-01-05" for a line with only a Jalali date.
    return l.orderNumber + QLatin1Char('|') + l.name + QLatin1Char('|') + l.variantLabel.value_or(QString()) + QLatin1Char('|')
           + (l.createdAt ? l.createdAt->toString(Qt::ISODate) : l.createdAtJalali.value_or(QString()));
}

QVariantMap CommissionRules::totals(const FinCommissionSummary &s)
{
    return {{QStringLiteral("sales"), s.sales.formatCompact()},
            {QStringLiteral("items"), Persian::formatInteger(s.items) + CommissionTexts::itemsSuffix()},
            {QStringLiteral("commission"), s.commission.formatCompact()},
            {QStringLiteral("net"), s.net.formatCompact()}};
}

QVariantMap CommissionRules::month(const FinCommissionSummary &s)
{
    // The label comes first, then the month key, then an empty text; the digits turn Persian in
    // either case.
    return {{QStringLiteral("label"), Persian::toPersianDigits(s.label.value_or(s.month.value_or(QString())))},
            {QStringLiteral("sales"), s.sales.formatCompact()},
            {QStringLiteral("commission"), s.commission.formatCompact()},
            {QStringLiteral("net"), s.net.formatCompact()}};
}

// ------------------------------------------------------------------ the page

CommissionsView::CommissionsView(QObject *parent) : ScopeElement(parent), m_model(new PagedListModel(this)) {}

void CommissionsView::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

void CommissionsView::attached(Scope &)
{
    // The range is open until setRange gives another, so the first list normally holds every line.
    follow();
}

void CommissionsView::follow()
{
    // A range set before the scope is attached is only stored; attached() follows it later.
    if (!scope())
        return;
    std::shared_ptr<CommissionsController> list = commissionsProvider(*scope(), m_range);
    // The list is shared and can outlive this view, so its callback holds a guarded pointer
    // instead of a bare one.
    QPointer<CommissionsView> self(this);
    list->onMeta = [self] {
        if (self)
            emit self->metaChanged();
    };
    // The previous range's list goes once nothing else watches it.
    m_list = std::move(list);
    // The model moves to the new list only after m_list holds it, so both refer to the same range.
    m_model->follow<FinCommissionLine>(m_list, &CommissionRules::row, &CommissionRules::key);
    // The totals and months now come from another list's meta, so QML has to read them again even
    // before that list reports any.
    emit metaChanged();
}

void CommissionsView::setRange(const QString &fromKey, const QString &toKey)
{
    FinDateRange range;
    range.from = JalaliDayPicker::parseKey(fromKey);
    range.to = JalaliDayPicker::parseKey(toKey);
    // Ranges compare by day keys, so choosing the same days again loads nothing; refresh() is the
    // way to reload them.
    if (range == m_range)
        return;
    m_range = range;
    emit rangeChanged();
    follow();
}

void CommissionsView::refresh()
{
    if (m_list)
        runDetached(m_list->refresh());
}

QVariantMap CommissionsView::totals() const
{
    if (!m_list)
        return {};
    // The key is checked before it is read. Absent totals give an empty map, while totals that are
    // present but not an object are read as an empty object and give sums of zero.
    const JsonValue &meta = m_list->meta();
    if (!meta.is_object() || !meta.contains("totals"))
        return {};
    const JsonValue &t = meta["totals"];
    return CommissionRules::totals(FinCommissionSummary::fromJson(t.is_object() ? t : JsonValue::object()));
}

QVariantList CommissionsView::monthly() const
{
    QVariantList out;
    if (m_list)
        for (const FinCommissionSummary &s : FinCommissionSummary::listOf(Json::at(m_list->meta(), "monthly")))
            out.append(CommissionRules::month(s));
    return out;
}
