#include "features/seller/operations/screens/movements_screen.h"

#include "core/scope/scope.h"
#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "features/seller/operations/operations_texts.h"
#include "features/seller/operations/state/stock_state.h"

namespace {
QString movementsText(const char *text)
{
    return QString::fromUtf8(text);
}

QString movementKey(const StockMovement &m)
{
    return QStringLiteral("%1|%2|%3|%4")
        .arg(m.createdAt ? m.createdAt->toString(Qt::ISODateWithMs) : QString(), m.typeLabel)
        .arg(m.quantity)
        .arg(m.balance);
}
} // namespace

QString MovementTileRules::referenceText(const MovementReference &reference)
{
    QString text = reference.typeLabel();
    if (reference.label && !reference.label->isEmpty())
        text += QLatin1Char(' ') + Persian::ltr(*reference.label);
    else if (reference.id)
        text += QStringLiteral(" #") + QString::number(*reference.id);
    return Persian::toPersianDigits(text);
}

QString MovementTileRules::actor(const StockMovement &m)
{
    if (m.userName && !m.userName->trimmed().isEmpty())
        return *m.userName;
    if (m.by == u"system")
        return movementsText(MovementsTexts::actorSystem);
    if (m.by == u"other")
        return movementsText(MovementsTexts::actorOther);
    return movementsText(MovementsTexts::actorShop);
}

QVariantMap MovementTileRules::row(const StockMovement &m)
{
    const QString sign = m.quantity > 0 ? QStringLiteral("+") : m.quantity < 0 ? QString(QChar(0x2212)) : QString();
    const qint64 amount = m.quantity < 0 ? -m.quantity : m.quantity;
    const QString balance = m.balanceBefore
        ? movementsText(MovementsTexts::balanceFrom) + Persian::formatNumber(*m.balanceBefore)
              + movementsText(MovementsTexts::balanceArrow) + Persian::formatNumber(m.balance)
        : movementsText(MovementsTexts::balanceAfter) + Persian::formatNumber(m.balance);
    const QString note = m.note && !m.note->trimmed().isEmpty() && m.note->trimmed() != m.typeLabel.trimmed()
        ? *m.note : QString();
    return QVariantMap{
        {QStringLiteral("title"), m.typeLabel},
        {QStringLiteral("amount"), Persian::ltr(sign + Persian::formatNumber(amount))},
        {QStringLiteral("tone"), m.quantity > 0 ? QStringLiteral("in") : m.quantity < 0 ? QStringLiteral("out")
                                                                                           : QStringLiteral("none")},
        {QStringLiteral("balance"), balance},
        {QStringLiteral("note"), note},
        {QStringLiteral("reference"), m.reference ? referenceText(*m.reference) : QString()},
        {QStringLiteral("orderNumber"),
         m.reference && m.reference->opensVendorOrder() ? *m.reference->label : QString()},
        {QStringLiteral("actor"), actor(m)},
        {QStringLiteral("when"), m.createdAt ? JalaliFormat::formatDateTime(*m.createdAt) : QString()},
    };
}

QVariantMap MovementTileRules::header(const StockRow &row)
{
    QStringList parts;
    if (row.warehouse && !row.warehouse->name.trimmed().isEmpty())
        parts << row.warehouse->name;
    if (row.binLocation && !row.binLocation->trimmed().isEmpty())
        parts << movementsText(MovementsTexts::shelfPrefix)
                 + Persian::ltr(Persian::toPersianDigits(row.binLocation->trimmed()));
    if (row.threshold)
        parts << movementsText(MovementsTexts::alertPrefix) + Persian::formatNumber(*row.threshold);
    return QVariantMap{
        {QStringLiteral("title"), row.title()},
        {QStringLiteral("details"), parts.join(movementsText(MovementsTexts::headerJoin))},
        {QStringLiteral("quantity"), Persian::formatNumber(row.quantity)},
        {QStringLiteral("image"), row.image ? row.image->thumb() : QString()},
    };
}

// ------------------------------------------------------------------ the element

StockMovementsElement::StockMovementsElement(QObject *parent) : ScopeElement(parent), m_model(new PagedListModel(this)) {}

void StockMovementsElement::setRowId(qint64 id)
{
    if (id == m_rowId)
        return;
    m_rowId = id;
    emit rowIdChanged();
    watch();
}

void StockMovementsElement::setStockRow(const QVariant &value)
{
    std::optional<StockRow> row;
    if (value.metaType() == QMetaType::fromType<StockRow>())
        row = value.value<StockRow>();
    if (row == m_routeRow)
        return;
    m_routeRow = row;
    emit headerChanged();
}

void StockMovementsElement::attached(Scope &)
{
    watch();
}

void StockMovementsElement::watch()
{
    if (!isReady() || m_rowId <= 0)
        return;
    disconnect(m_link);
    m_list = movementsProvider(*scope(), m_rowId);
    m_model->follow<StockMovement>(m_list, &MovementTileRules::row, &movementKey);
    // The row comes with a page: the header follows each publication.
    m_link = connect(m_list.get(), &StateHolderBase::stateChanged, this, &StockMovementsElement::headerChanged);
    emit headerChanged();
}

QVariantMap StockMovementsElement::header() const
{
    if (m_list && m_list->row())
        return MovementTileRules::header(*m_list->row());
    if (m_routeRow)
        return MovementTileRules::header(*m_routeRow);
    return {};
}

QVariantMap StockMovementsElement::texts() const
{
    return QVariantMap{
        {QStringLiteral("emptyTitle"), movementsText(MovementsTexts::emptyTitle)},
        {QStringLiteral("emptyMessage"), movementsText(MovementsTexts::emptyMessage)},
        {QStringLiteral("quantityCaption"), movementsText(MovementsTexts::quantityCaption)},
    };
}
