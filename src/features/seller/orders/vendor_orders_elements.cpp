/*
 * Connects QML to the seller's order controllers: each element fetches its controllers from the
 * scope once attached, and turns their state into properties and maps that bindings can read.
 * Changes flow from controller to element through signals, or through the paged model for a tab's
 * list; the user's actions go the other way, as coroutine tasks handed to QML as promises. A tab
 * or order number may be set before or after attachment, so both paths end in watch(), which does
 * nothing until the element is ready.
 */
#include "features/seller/orders/vendor_orders_elements.h"

#include "core/async/qml_promise.h"
#include "core/platform/platform_registry.h"
#include "core/platform/platform_services.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"
#include "core/widgets/link_opener.h"
#include "features/seller/data/seller_repository.h"
#include "features/seller/orders/vendor_order_rules.h"
#include "features/seller/orders/vendor_order_texts.h"
#include "features/seller/state/vendor_orders_state.h"
#include "shared/pdf/pdf_preview.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

namespace {
// Identifies a row of the paged model by its order number; watch() passes it to follow() beside
// the row builder.
QString orderKey(const VendorOrder &o)
{
    return o.number;
}

// A free coroutine that owns its share of the controller, so a load still running when the element
// is destroyed keeps a live object. The scope is held weakly and tested after the wait, because
// the preview cannot open without it.
QCoro::Task<void> showDocumentOf(std::shared_ptr<VendorOrderDetailController> holder, QPointer<Scope> scope,
                                 bool invoice)
{
    QCoro::Task<JsonValue> load = invoice ? holder->invoice() : holder->packingSlip();
    const JsonValue document = co_await std::move(load);
    if (!scope)
        co_return;
    const auto builder = PdfPreview::builderOf(invoice ? QStringLiteral("parcel-invoice") : QStringLiteral("packing-slip"));
    // The builder and the document are captured by value, so the callback stays usable whenever
    // the preview calls it.
    PdfBuildCallback build = [builder, document] { return builder(document); };
    // File names get Latin digits: an invoice for number ۱۲ is called invoice-12.
    const QString latinNumber = Persian::toLatinDigits(holder->number());
    QString fileName = (invoice ? QStringLiteral("invoice-") : QStringLiteral("packing-slip-")) + latinNumber;
    QString title = invoice ? VendorOrderTexts::invoice() : VendorOrderTexts::packingSlip();
    const PdfPageFormat format = invoice ? PdfPageFormat::a4() : PdfPageFormat::a5();
    co_await showPdfPreview(*scope, std::move(build), std::move(fileName), std::move(title), format);
}

// Takes the controller by value so that it lives in the coroutine frame until the refresh ends,
// even if the element moves on to another order.
QCoro::Task<void> refreshOf(std::shared_ptr<VendorOrderDetailController> holder)
{
    co_await holder->refresh();
}
} // namespace

// ------------------------------------------------------------------ filter and counts

VendorOrderFilterElement::VendorOrderFilterElement(QObject *parent) : ScopeElement(parent) {}

// Bindings read before this point got empty values, so both signals are emitted once the
// controllers are connected, to have them read again.
void VendorOrderFilterElement::attached(Scope &scope)
{
    m_filter = vendorOrderFilterProvider(scope);
    m_counts = vendorOrderCountsProvider(scope);
    connect(m_filter, &VendorOrderFilterController::changed, this, &VendorOrderFilterElement::changed);
    connect(m_counts, &VendorOrderCountsController::changed, this, &VendorOrderFilterElement::countsChanged);
    emit changed();
    emit countsChanged();
}

QString VendorOrderFilterElement::query() const
{
    return m_filter ? m_filter->state().query : QString();
}

bool VendorOrderFilterElement::late() const
{
    return m_filter && m_filter->state().late;
}

// Builds a new map on every read; it is empty until the counts controller is there.
QVariantMap VendorOrderFilterElement::counts() const
{
    QVariantMap out;
    if (m_counts)
        for (const auto &entry : m_counts->state())
            out.insert(entry.first, entry.second);
    return out;
}

void VendorOrderFilterElement::setQuery(const QString &text)
{
    if (m_filter)
        m_filter->setQuery(text);
}

void VendorOrderFilterElement::toggleLate()
{
    if (m_filter)
        m_filter->toggleLate();
}

// ------------------------------------------------------------------ one tab

VendorOrderListElement::VendorOrderListElement(QObject *parent) : ScopeElement(parent), m_model(new PagedListModel(this)) {}

void VendorOrderListElement::setTab(const QString &tab)
{
    if (tab == m_tab)
        return;
    m_tab = tab;
    emit tabChanged();
    watch();
}

void VendorOrderListElement::attached(Scope &)
{
    watch();
}

// Called from setTab() and attached(), whichever comes first; the earlier call returns because the
// scope or the tab is still lacking. A later tab change makes the same model follow another list.
void VendorOrderListElement::watch()
{
    if (!isReady() || m_tab.isEmpty())
        return;
    m_list = vendorOrdersProvider(*scope(), m_tab);
    m_model->follow<VendorOrder>(m_list, &VendorOrderRules::row, &orderKey);
}

// ------------------------------------------------------------------ one order

VendorOrderDetailElement::VendorOrderDetailElement(QObject *parent) : ScopeElement(parent) {}

void VendorOrderDetailElement::setNumber(const QString &number)
{
    if (number == m_number)
        return;
    m_number = number;
    emit numberChanged();
    watch();
}

void VendorOrderDetailElement::attached(Scope &)
{
    watch();
}

void VendorOrderDetailElement::watch()
{
    if (!isReady())
        return;
    // The previous order's controller may live on elsewhere; without this its changes would still
    // call show() here. A retry begun for that order does not count for the new one either.
    disconnect(m_link);
    m_retrying = false;
    m_holder = vendorOrderDetailProvider(*scope(), m_number);
    m_link = connect(m_holder.get(), &StateHolderBase::stateChanged, this, &VendorOrderDetailElement::show);
    // The controller may already hold an order, in which case no signal would announce it.
    show();
}

// Derives the view's flags from the controller's state. A first load gives loading; if it fails,
// failed and error are set and the record is empty. A retry then loads with no value, so loading
// stays false and the old failure is kept. Once the state stops loading, the flag is dropped and
// the result decides.
void VendorOrderDetailElement::show()
{
    if (!m_holder)
        return;
    const auto &s = m_holder->state();
    // A retry keeps the failure on screen, without a spinner, until its answer is in.
    const bool retrying = m_retrying && s.loading() && !s.hasValue();
    if (!s.loading())
        m_retrying = false;
    m_loading = s.loading() && !s.hasValue() && !retrying;
    if (!retrying) {
        // A failed reload ends in the error view as well.
        m_failed = s.hasError() && !s.loading();
        m_error = s.hasError() ? QmlPromise::errorMap(s.error()) : QVariantMap();
    }
    // A failure wins over a held value, so the record is empty whenever failed is set.
    m_record = s.hasValue() && !m_failed ? VendorOrderRules::detail(*s.value()) : QVariantMap();
    emit changed();
}

QJSValue VendorOrderDetailElement::started(QCoro::Task<void> task)
{
    return QmlPromise::start(this, std::move(task));
}

// Like the other five order actions, this asks the controller's acting() first and returns
// undefined, not a promise, when an action is under way or no order is watched.
QJSValue VendorOrderDetailElement::accept()
{
    if (!m_holder || m_holder->acting())
        return QJSValue();
    return started(m_holder->accept());
}

QJSValue VendorOrderDetailElement::reject(const QString &reason, const QString &note)
{
    if (!m_holder || m_holder->acting())
        return QJSValue();
    return started(m_holder->reject(reason, note));
}

QJSValue VendorOrderDetailElement::ship(const QString &carrier, const QString &trackingCode, const QString &trackingUrl,
                                        const QString &note)
{
    if (!m_holder || m_holder->acting())
        return QJSValue();
    return started(m_holder->ship(carrier, trackingCode, trackingUrl, note));
}

// Reads the repository, not the controller, and renames the JSON keys to those QML uses.
QVariantMap VendorOrderDetailElement::pendingShipment() const
{
    if (m_number.isEmpty() || !scope())
        return {};
    const std::optional<JsonValue> sent = sellerRepositoryProvider(*scope())->pendingShipment(m_number);
    if (!sent)
        return {};
    return {{QStringLiteral("carrier"), Json::string(Json::at(*sent, "carrier"))},
            {QStringLiteral("trackingCode"), Json::string(Json::at(*sent, "tracking_code"))},
            {QStringLiteral("trackingUrl"), Json::string(Json::at(*sent, "tracking_url"))},
            {QStringLiteral("note"), Json::string(Json::at(*sent, "note"))}};
}

QJSValue VendorOrderDetailElement::deliver()
{
    if (!m_holder || m_holder->acting())
        return QJSValue();
    return started(m_holder->deliver());
}

QJSValue VendorOrderDetailElement::archive()
{
    if (!m_holder || m_holder->acting())
        return QJSValue();
    return started(m_holder->archive());
}

QJSValue VendorOrderDetailElement::unarchive()
{
    if (!m_holder || m_holder->acting())
        return QJSValue();
    return started(m_holder->unarchive());
}

// Does not ask acting(), so a document can be opened while an action is running.
QJSValue VendorOrderDetailElement::showDocument(bool invoice)
{
    if (!m_holder)
        return QJSValue();
    return started(showDocumentOf(m_holder, QPointer<Scope>(scope()), invoice));
}

QJSValue VendorOrderDetailElement::refresh()
{
    if (!m_holder)
        return QJSValue();
    return started(refreshOf(m_holder));
}

void VendorOrderDetailElement::retry()
{
    if (!m_holder)
        return;
    // Must be set before reload(), whose state change may call show() at once. Without an earlier
    // failure the flag stays false and this is an ordinary reload.
    m_retrying = m_failed;
    m_holder->reload();
}

void VendorOrderDetailElement::copy(const QString &text) const
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

// Returns false when no number can be dialled from the text, or when the platform or its launcher
// is missing.
bool VendorOrderDetailElement::call(const QString &mobile) const
{
    const QString number = VendorOrderRules::dialNumber(mobile);
    if (number.isEmpty() || !scope() || !scope()->platform())
        return false;
    UrlLauncherService *launcher = scope()->platform()->urlLauncher();
    const QUrl url(QStringLiteral("tel:") + number);
    return launcher && launcher->launch(url);
}

bool VendorOrderDetailElement::openTracking(const QString &url) const
{
    // Strict parsing rejects stray spaces, so those around the address are trimmed first.
    return scope() && linkOpenerProvider(*scope())->openWeb(QUrl(url.trimmed(), QUrl::StrictMode));
}
