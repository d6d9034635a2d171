/*
 * Turns seller support records into maps for QML and connects QML elements to the holders of those
 * records. The queue element picks a paged list by kind and lets a list model follow it with a row
 * mapper and a key function. The detail element picks one holder by kind and key, and copies its
 * state into plain properties at each change. Both wait until their scope is ready and choose
 * again when an input changes. Actions return a promise to QML, or undefined when no fitting
 * record is held.
 */
#include "features/seller/support/seller_support_elements.h"

#include "core/async/qml_promise.h"
#include "core/scope/scope.h"
#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "core/utils/separator.h"
#include "features/seller/support/seller_support_state.h"
#include "features/seller/support/seller_support_texts.h"
#include "shared/thread/thread_maps.h"

namespace {
// QML receives an empty string for a missing value, so the maps keep the same keys and text types
// for every record.
QString opt(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

QString digits(const QString &text)
{
    return Persian::toPersianDigits(text);
}

// A number or code (often Latin letters and dashes) kept in its own order inside Persian text.
QString code(const QString &text)
{
    return Persian::ltr(digits(text));
}

// A missing time gives an empty string, which joined then leaves out together with its separator.
QString ago(const std::optional<QDateTime> &instant)
{
    return instant ? JalaliFormat::relative(*instant) : QString();
}

// The parts that are there, joined by the separator.
QString joined(const QStringList &parts)
{
    QStringList kept;
    for (const QString &part : parts)
        if (!part.isEmpty())
            kept << part;
    return kept.join(Separator::text());
}

// Without a number the prefix goes too, so a row does not show a label with nothing after it.
QString prefixed(const QString &prefix, const std::optional<QString> &number)
{
    return number ? prefix + code(*number) : QString();
}

QString imageUrl(const std::optional<ApiImage> &image)
{
    return image ? image->thumb() : QString();
}

QVariantMap row(const char *key, const QString &label, const QString &value, bool bold = false)
{
    return {{QStringLiteral("key"), QLatin1String(key)},
            {QStringLiteral("label"), label},
            {QStringLiteral("value"), value},
            {QStringLiteral("bold"), bold}};
}

QString ticketKey(const Ticket &t)
{
    return t.number;
}
QString disputeKey(const SellerDispute &d)
{
    return d.number;
}
// Combines both identifiers: id 12 with number "R-7" gives "12/R-7".
QString returnKey(const SellerReturn &r)
{
    return QString::number(r.id) + QLatin1Char('/') + r.number;
}
QString questionKey(const SellerQuestion &q)
{
    return QString::number(q.id);
}

// The coroutine's own shared pointer keeps the list alive until the answer is sent, even if the
// element switches to another kind or is destroyed meanwhile. The question is a copy, so a change
// to the list's items cannot invalidate it.
QCoro::Task<void> answerWith(std::shared_ptr<SellerQuestionsController> list, SellerQuestion question, QString text)
{
    co_await list->answer(std::move(question), std::move(text));
}
} // namespace

namespace SellerSupportMaps {
// The time shown is that of the last update, or of the creation when there was no update. Optional
// parts that are missing vanish from the meta line.
QVariantMap ticketRow(const Ticket &t)
{
    using T = SellerSupportTexts;
    return {{QStringLiteral("number"), t.number},
            {QStringLiteral("title"), t.subject},
            {QStringLiteral("statusLabel"), t.statusLabel},
            {QStringLiteral("statusColor"), opt(t.statusColor)},
            {QStringLiteral("meta"), joined({code(t.number), opt(t.counterpartName), prefixed(T::orderPrefix(), t.orderNumber),
                                             SellerTicketReader::priorityWord(t.priority),
                                             ago(t.updatedAt ? t.updatedAt : t.createdAt)})}};
}

QVariantMap disputeRow(const SellerDispute &d)
{
    using T = SellerSupportTexts;
    // An empty subject falls back to a title made from the dispute's number, so the row still has
    // a heading.
    return {{QStringLiteral("number"), d.number},
            {QStringLiteral("title"), d.subject.isEmpty() ? T::disputeTitlePrefix() + code(d.number) : d.subject},
            {QStringLiteral("statusLabel"), d.statusLabel},
            {QStringLiteral("statusColor"), d.statusColor},
            {QStringLiteral("meta"), joined({code(d.number), opt(d.customerName),
                                             prefixed(T::parcelPrefix(), d.vendorOrderNumber), ago(d.createdAt)})}};
}

QVariantMap returnRow(const SellerReturn &r)
{
    using T = SellerSupportTexts;
    // The fallback title applies only when the name is absent; a name that is present but empty is
    // shown as it is.
    return {{QStringLiteral("id"), r.id},
            {QStringLiteral("title"), r.itemName.value_or(T::returnTitlePrefix() + code(r.number))},
            {QStringLiteral("image"), imageUrl(r.itemImage)},
            {QStringLiteral("statusLabel"), r.statusLabel},
            {QStringLiteral("statusColor"), r.statusColor},
            {QStringLiteral("meta"), joined({Persian::formatInteger(r.quantity) + T::pieces(),
                                             r.reasonLabel ? *r.reasonLabel : opt(r.reason),
                                             prefixed(T::parcelPrefix(), r.vendorOrderNumber), ago(r.createdAt)})},
            {QStringLiteral("needsAction"), r.needsAction()}};
}

QVariantMap questionRow(const SellerQuestion &q)
{
    return {{QStringLiteral("id"), q.id},
            {QStringLiteral("productName"), q.productName},
            {QStringLiteral("image"), imageUrl(q.productImage)},
            {QStringLiteral("meta"), joined({opt(q.askerName), ago(q.createdAt)})},
            {QStringLiteral("body"), q.body},
            {QStringLiteral("answered"), q.isAnswered()},
            {QStringLiteral("answer"), opt(q.answer)},
            {QStringLiteral("mayAnswer"), q.mayAnswer}};
}

QVariantMap ticket(const Ticket &t)
{
    return {{QStringLiteral("number"), t.number},
            {QStringLiteral("subject"), t.subject},
            {QStringLiteral("statusLabel"), t.statusLabel},
            {QStringLiteral("statusColor"), opt(t.statusColor)},
            {QStringLiteral("customerName"), opt(t.counterpartName)},
            {QStringLiteral("mayReply"), t.mayReply},
            {QStringLiteral("mayClose"), t.mayClose},
            {QStringLiteral("mayReopen"), t.mayReopen}};
}

QVariantMap dispute(const SellerDispute &d)
{
    return {{QStringLiteral("number"), d.number},
            {QStringLiteral("subject"), d.subject},
            {QStringLiteral("description"), opt(d.description)},
            {QStringLiteral("statusLabel"), d.statusLabel},
            {QStringLiteral("statusColor"), d.statusColor},
            {QStringLiteral("customerName"), opt(d.customerName)},
            {QStringLiteral("vendorOrderNumber"), opt(d.vendorOrderNumber)},
            {QStringLiteral("mayReply"), d.mayReply}};
}

// Month and day are padded to two digits before the digits become Persian: year 1403, month 5, day
// 9 is built as 1403/05/09. A time that has no Jalali date gives an empty string.
QString historyDate(const QDateTime &instant)
{
    const auto day = JalaliFormat::toJalali(instant);
    if (!day)
        return QString();
    return digits(QStringLiteral("%1/%2/%3")
                      .arg(day->year)
                      .arg(day->month, 2, 10, QLatin1Char('0'))
                      .arg(day->day, 2, 10, QLatin1Char('0')));
}

// Only the quantity row is unconditional; each other row is added when its value exists, so the
// view can list the rows without testing for gaps. Their order here is the order of the list.
QVariantMap returnDetail(const SellerReturn &r)
{
    using T = SellerSupportTexts;
    QVariantList rows;
    rows << row("quantity", T::quantity(), Persian::formatInteger(r.quantity));
    // This condition is what makes the dereference of reason below valid: without a label, the raw
    // reason must be present. The label wins when both are there.
    if (r.reasonLabel || r.reason)
        rows << row("reason", T::reason(), r.reasonLabel ? *r.reasonLabel : *r.reason);
    if (r.customerName)
        rows << row("customer", T::customer(), *r.customerName);
    if (r.vendorOrderNumber)
        rows << row("parcel", T::parcel(), code(*r.vendorOrderNumber));
    if (r.refundAmount)
        rows << row("refund", T::refundAmount(), r.refundAmount->formatToman(), true);
    if (r.createdAt)
        rows << row("created", T::requestDate(), JalaliFormat::formatDateTime(*r.createdAt));
    QVariantList photos;
    for (const ApiImage &photo : r.photos)
        photos << photo.small();
    QVariantList history;
    for (const ReturnHistory &step : r.history)
        history << QVariantMap{{QStringLiteral("label"), step.label},
                               {QStringLiteral("note"), opt(step.note)},
                               {QStringLiteral("date"), step.at ? historyDate(*step.at) : QString()}};
    return {{QStringLiteral("id"), r.id},
            {QStringLiteral("number"), r.number},
            {QStringLiteral("itemName"), r.itemName.value_or(QStringLiteral("—"))},
            {QStringLiteral("image"), imageUrl(r.itemImage)},
            {QStringLiteral("variantLabel"), opt(r.variantLabel)},
            {QStringLiteral("statusLabel"), r.statusLabel},
            {QStringLiteral("statusColor"), r.statusColor},
            {QStringLiteral("rows"), rows},
            {QStringLiteral("vendorOrderNumber"), opt(r.vendorOrderNumber)},
            {QStringLiteral("description"), opt(r.description)},
            {QStringLiteral("sellerNote"), opt(r.sellerNote)},
            {QStringLiteral("photos"), photos},
            {QStringLiteral("history"), history},
            {QStringLiteral("mayApprove"), r.mayApprove},
            {QStringLiteral("mayReject"), r.mayReject},
            {QStringLiteral("mayReceive"), r.mayReceive}};
}
} // namespace SellerSupportMaps

// ------------------------------------------------------------------ queues

SellerSupportQueueElement::SellerSupportQueueElement(QObject *parent)
    : ScopeElement(parent), m_model(new PagedListModel(this))
{
}

// May run before the scope is ready, as QML sets properties in its own order; watch then returns
// at once and attached calls it later with the kind stored here.
void SellerSupportQueueElement::setKind(const QString &kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    emit kindChanged();
    watch();
}

void SellerSupportQueueElement::attached(Scope &)
{
    watch();
}

// Lets go of the previous kind's extras before following the new one, since only questions have a
// filter and an answer action.
void SellerSupportQueueElement::watch()
{
    if (!isReady())
        return;
    Scope &s = *scope();
    m_questions.reset();
    // Must come before the pointer is cleared. Otherwise, returning to questions would add a
    // second connection to the same filter, and each toggle would be announced twice.
    if (m_filter)
        disconnect(m_filter, nullptr, this, nullptr);
    m_filter = nullptr;
    if (m_kind == u"tickets")
        m_model->follow<Ticket>(sellerTicketsProvider(s), &SellerSupportMaps::ticketRow, &ticketKey);
    else if (m_kind == u"disputes")
        m_model->follow<SellerDispute>(sellerDisputesProvider(s), &SellerSupportMaps::disputeRow, &disputeKey);
    else if (m_kind == u"returns")
        m_model->follow<SellerReturn>(sellerReturnsProvider(s), &SellerSupportMaps::returnRow, &returnKey);
    else if (m_kind == u"questions") {
        // Kept beside the model because toggleFilter and answer need the holders themselves, which
        // the model's rows do not offer.
        m_filter = questionsUnansweredProvider(s);
        connect(m_filter, &QuestionsFilterController::changed, this, &SellerSupportQueueElement::filterChanged);
        m_questions = sellerQuestionsProvider(s);
        m_model->follow<SellerQuestion>(m_questions, &SellerSupportMaps::questionRow, &questionKey);
    }
    // Emitted for every kind, because unansweredOnly reads m_filter, which may just have been set
    // or cleared.
    emit filterChanged();
}

// Reports true while no filter is held, that is, before the scope is ready and for kinds other
// than questions.
bool SellerSupportQueueElement::unansweredOnly() const
{
    return m_filter ? m_filter->unansweredOnly() : true;
}

void SellerSupportQueueElement::toggleFilter()
{
    if (m_filter)
        m_filter->toggle();
}

QJSValue SellerSupportQueueElement::answer(qint64 id, const QString &text)
{
    if (!m_questions)
        return QJSValue();
    // Searches only the items loaded so far; for an id not among them nothing is sent and QML
    // receives undefined.
    for (const SellerQuestion &q : m_questions->state().items)
        if (q.id == id)
            return QmlPromise::start(this, answerWith(m_questions, q, text));
    return QJSValue();
}

// ------------------------------------------------------------------ details

SellerSupportDetailElement::SellerSupportDetailElement(QObject *parent) : ScopeElement(parent) {}

void SellerSupportDetailElement::setKind(const QString &kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    emit changed();
    watch();
}

// Kind and key arrive separately, so each setter starts the watch again; a ticket or dispute is
// not requested until its key is there.
void SellerSupportDetailElement::setKey(const QString &key)
{
    if (key == m_key)
        return;
    m_key = key;
    emit changed();
    watch();
}

void SellerSupportDetailElement::attached(Scope &)
{
    watch();
}

namespace {
// Fits the records that carry a thread. For SellerReturn the plain overload below is an exact
// match, which C++ prefers over a template, so this body is not instantiated for a type without
// messages.
template <class T>
const QList<TicketMessage> *messagesOf(const T &value)
{
    return &value.messages;
}
const QList<TicketMessage> *messagesOf(const SellerReturn &)
{
    return nullptr;
}
} // namespace

// Copies a holder's state into the element's properties, now and at each later change. H is the
// holder type and R its record, which toMap converts for QML.
template <class H, class R>
void SellerSupportDetailElement::follow(H *source, QVariantMap (*toMap)(const R &))
{
    // Drops the link to the previous holder, which other views may keep alive; its changes would
    // otherwise overwrite the record now shown.
    disconnect(m_link);
    auto show = [this, source, toMap] {
        const auto &s = source->state();
        // A retry keeps the failure on screen, without a spinner, until its answer is in.
        const bool retrying = m_retrying && s.loading() && !s.hasValue();
        // Any finished load ends the retry. The local retrying is already false by then, so this
        // same pass also updates the failure fields below.
        if (!s.loading())
            m_retrying = false;
        // The spinner is for a first load only: a reload with a value keeps showing the record,
        // and a retry keeps showing the failure.
        m_loading = s.loading() && !s.hasValue() && !retrying;
        if (!retrying) {
            // Failed means there is nothing to show. If a reload fails over an existing value,
            // m_failed stays false while m_error still carries the details.
            m_failed = s.hasError() && !s.hasValue();
            m_error = s.hasError() ? QmlPromise::errorMap(s.error()) : QVariantMap();
        }
        m_record = s.hasValue() ? toMap(*s.value()) : QVariantMap();
        const QList<TicketMessage> *list = s.hasValue() ? messagesOf(*s.value()) : nullptr;
        m_messages = list ? ThreadMaps::messages(*list) : QVariantList();
        emit changed();
    };
    m_link = connect(source, &StateHolderBase::stateChanged, this, show);
    // The signal reports later changes only, so a holder that already has its value, because
    // another view watches it, must be read once here.
    show();
}

// Releases all three holders before taking one, so at most one is set afterwards; reply and retry
// rely on this when they pick the first they find.
void SellerSupportDetailElement::watch()
{
    if (!isReady() || m_kind.isEmpty())
        return;
    Scope &s = *scope();
    m_ticket.reset();
    m_dispute.reset();
    m_return.reset();
    // A retry belongs to the record that failed; carried over, it would hide the spinner of the
    // next record's first load.
    m_retrying = false;
    if (m_kind == u"ticket" && !m_key.isEmpty()) {
        m_ticket = sellerTicketDetailProvider(s, m_key);
        follow<SellerTicketDetailController, Ticket>(m_ticket.get(), &SellerSupportMaps::ticket);
    } else if (m_kind == u"dispute" && !m_key.isEmpty()) {
        m_dispute = sellerDisputeDetailProvider(s, m_key);
        follow<SellerDisputeDetailController, SellerDispute>(m_dispute.get(), &SellerSupportMaps::dispute);
    } else if (m_kind == u"return") {
        // A path id that is not a number asks for the return of id 0.
        m_return = sellerReturnDetailProvider(s, m_key.toLongLong());
        follow<SellerReturnDetailController, SellerReturn>(m_return.get(), &SellerSupportMaps::returnDetail);
    }
}

// Tickets and disputes have a thread to reply to; for a return, or before anything is held, QML
// receives undefined instead of a promise.
QJSValue SellerSupportDetailElement::reply(const QString &text, const QStringList &paths)
{
    if (m_ticket)
        return QmlPromise::start(this, m_ticket->reply(text, paths));
    if (m_dispute)
        return QmlPromise::start(this, m_dispute->reply(text, paths));
    return QJSValue();
}

QJSValue SellerSupportDetailElement::close()
{
    return m_ticket ? QmlPromise::start(this, m_ticket->close()) : QJSValue();
}

QJSValue SellerSupportDetailElement::reopen()
{
    return m_ticket ? QmlPromise::start(this, m_ticket->reopen()) : QJSValue();
}

// Only a return takes these actions; the action name and the note are passed on unchanged to its
// holder.
QJSValue SellerSupportDetailElement::act(const QString &action, const QString &note)
{
    return m_return ? QmlPromise::start(this, m_return->act(action, note)) : QJSValue();
}

void SellerSupportDetailElement::retry()
{
    // Set before the reload, because the state change it causes runs show, which reads this mark.
    // From a failed first load the sequence is: mark set, loading without spinner and with the old
    // error, then the answer clears the mark. When a record is already shown, m_failed is false
    // and this is an ordinary reload.
    m_retrying = m_failed;
    if (m_ticket)
        m_ticket->reload();
    else if (m_dispute)
        m_dispute->reload();
    else if (m_return)
        m_return->reload();
}
