/*
 * Drives the API tokens page and the form inside its creation sheet. The page holds the shared
 * tokens value, computes its map from it on every read, and reloads it after a token is made or
 * revoked. To create one, the page hands abilities and lifetimes to the sheet, the form sends the
 * request, and the new token's map returns as the sheet's answer. The tasks are coroutines that
 * their object may not outlive, so after each wait they test a QPointer to themselves before
 * touching members.
 */
#include "features/seller/account/api_tokens_view.h"

#include "core/api/api_exception.h"
#include "core/async/clock.h"
#include "core/async/qml_promise.h"
#include "core/errors/error_reporter.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"
#include "core/widgets/sheet_wait.h"
#include "core/widgets/toast.h"
#include "features/seller/account/api_token_texts.h"
#include "features/seller/account/seller_account_repository.h"
#include "features/seller/finance/fin_secrets.h"

#include <QUrl>

namespace {
const char kTokenCreateContent[] = "qrc:/Kelvaro/features/seller/account/ApiTokenCreateContent.qml";

// The pointer is taken by value, so the coroutine frame holds its own copy. A repository already
// deleted when the fetch starts ends it with a "cancelled" error.
QCoro::Task<FinApiTokens> fetchApiTokens(QPointer<SellerAccountRepository> repository)
{
    if (!repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    co_return co_await repository->apiTokens();
}
} // namespace

std::shared_ptr<ApiTokensValue> apiTokensProvider(Scope &scope)
{
    return scope.watch<ApiTokensValue>(QStringLiteral("apiTokens"), [](Scope &s) {
        QPointer<SellerAccountRepository> repository = sellerAccountRepositoryProvider(s);
        return new ApiTokensValue([repository]() { return fetchApiTokens(repository); });
    });
}

// ------------------------------------------------------------------ the page

ApiTokensView::ApiTokensView(QObject *parent) : ScopeElement(parent) {}

void ApiTokensView::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

void ApiTokensView::attached(Scope &scope)
{
    m_tokens = apiTokensProvider(scope);
    connect(m_tokens.get(), &StateHolderBase::stateChanged, this, &ApiTokensView::pageChanged);
    // Sent once by hand, because page() answered "loading" until m_tokens was set and a shared
    // value that is already loaded may bring no further state change.
    emit pageChanged();
}

QVariantMap ApiTokensView::page() const
{
    if (!m_tokens)
        return {{QStringLiteral("state"), QStringLiteral("loading")}};
    const auto &s = m_tokens->state();
    // The value is tested first, so cards stay on screen whenever one is held, even during a
    // reload. The error state needs both no value and no load running, so a retry after a failure
    // shows "loading" again.
    if (s.hasValue()) {
        const FinApiTokens &t = *s.value();
        // One moment is taken for the whole list, so the relative times on all cards are measured
        // from the same instant.
        const QDateTime now = scope() ? clockProvider(*scope())->nowUtc() : QDateTime::currentDateTimeUtc();
        QVariantList cards;
        for (const FinApiToken &token : t.tokens)
            cards.append(ApiTokenRules::card(token, now));
        return {{QStringLiteral("state"), QStringLiteral("data")},
                {QStringLiteral("enabled"), t.enabled},
                {QStringLiteral("baseUrl"), t.baseUrl.value_or(QString())},
                {QStringLiteral("rateLimit"),
                 t.rateLimitPerMinute ? Persian::formatNumber(*t.rateLimitPerMinute) + ApiTokenTexts::perMinute() : QString()},
                {QStringLiteral("maxTokens"), t.maxTokens ? Persian::formatNumber(*t.maxTokens) : QString()},
                {QStringLiteral("tokens"), cards},
                {QStringLiteral("canCreate"), t.enabled && !t.atLimit()}};
    }
    if (s.hasError() && !s.loading())
        return {{QStringLiteral("state"), QStringLiteral("error")}, {QStringLiteral("error"), QmlPromise::errorMap(s.error())}};
    return {{QStringLiteral("state"), QStringLiteral("loading")}};
}

QVariantList ApiTokensView::working() const
{
    QVariantList out;
    for (qint64 id : m_working)
        out.append(id);
    return out;
}

void ApiTokensView::reload()
{
    if (m_tokens)
        m_tokens->reload();
}

void ApiTokensView::copyBaseUrl()
{
    if (!m_tokens || !m_tokens->value() || !m_tokens->value()->baseUrl || !m_view || !scope())
        return;
    FinSecrets(scope()).copy(m_view, *m_tokens->value()->baseUrl);
}

void ApiTokensView::create()
{
    if (!m_creating && m_view)
        runDetached(createTask());
}

void ApiTokensView::revoke(qint64 id)
{
    if (!m_working.contains(id) && m_view)
        runDetached(revokeTask(id));
}

QCoro::Task<void> ApiTokensView::createTask()
{
    // These guards repeat create()'s because the task is public and can be started without it.
    if (m_creating || !m_view || !scope() || !m_tokens || !m_tokens->value())
        co_return;
    const FinApiTokens tokens = *m_tokens->value();
    // canCreate in page() only informs the page; this test is what stops a creation when the API
    // is off or the limit is reached.
    if (!tokens.enabled || tokens.atLimit())
        co_return;
    QPointer<ApiTokensView> self(this);
    // Set before the first wait, so another create() is ignored until the sheet has been answered.
    m_creating = true;
    emit creatingChanged();
    QVariantList abilities;
    for (const FinOption &a : tokens.abilities)
        abilities.append(QVariantMap{{QStringLiteral("key"), a.key}, {QStringLiteral("label"), a.label}});
    QVariantList options;
    // No expiry travels through the QML map as -1, and submitTask turns a negative number back
    // into nullopt: {30, nullopt} becomes 30 and -1.
    for (const std::optional<int> &days : tokens.expiryOptions)
        options.append(QVariantMap{{QStringLiteral("label"), ApiTokenRules::expiryLabel(days)},
                                   {QStringLiteral("days"), days ? *days : -1}});
    const std::optional<int> initial = ApiTokenRules::initialExpiry(tokens.expiryOptions);
    QVariantMap settings{{QStringLiteral("title"), ApiTokenTexts::newToken()},
                         {QStringLiteral("objectName"), QStringLiteral("apiTokenSheet")}};
    // initialExpiry picks an entry of any non-empty list, and fromResponse never leaves the list
    // empty, so indexOf finds it: for {30, 90, 180} the index is 1.
    QVariantMap properties{{QStringLiteral("abilities"), abilities},
                           {QStringLiteral("expiryOptions"), options},
                           {QStringLiteral("expiryIndex"), int(tokens.expiryOptions.indexOf(initial))}};
    QVariant answer = co_await showSheetAndWait(m_view, QUrl(QString::fromLatin1(kTokenCreateContent)),
                                                std::move(settings), std::move(properties));
    if (!self)
        co_return;
    m_creating = false;
    emit creatingChanged();
    QVariantMap made = answer.toMap();
    // The answer can carry the secret, so it is dropped as soon as its map is taken; the map is
    // cleared in turn after the dialog call.
    answer.clear();
    // An empty map means the sheet was closed without a new token, so there is nothing to reload
    // or show.
    if (made.isEmpty() || !m_view || !scope())
        co_return;
    // The reload does not depend on the secret: the token exists by now, even if its answer held
    // no text to show.
    reload();
    const QString secret = made.value(QStringLiteral("token")).toString();
    if (!secret.isEmpty())
        FinSecrets::showSecretOnce(m_view, secret, ApiTokenTexts::secretTitle(made.value(QStringLiteral("name")).toString()),
                                   made.value(QStringLiteral("notice")).toString());
    made.clear();
}

QCoro::Task<void> ApiTokensView::revokeTask(qint64 id)
{
    if (!m_view || !scope() || !m_tokens || !m_tokens->value() || m_working.contains(id))
        co_return;
    // The name serves only the question's title. An id that is not in the list leaves it empty and
    // the question is still asked.
    QString name;
    for (const FinApiToken &t : m_tokens->value()->tokens)
        if (t.id == id)
            name = t.name;
    QPointer<ApiTokensView> self(this);
    // Marked before the question is asked, so a second revoke of the same id is ignored while the
    // sheet is open as well as during the request. Each later exit with the view alive has to
    // remove the id, or revoke() would go on ignoring it.
    m_working.insert(id);
    emit workingChanged();
    const bool confirmed = co_await askToConfirm(m_view, ApiTokenTexts::revokeTitle(name), ApiTokenTexts::revokeMessage(),
                                                 ApiTokenTexts::revokeConfirm(), QStringLiteral("block"), true);
    if (!self)
        co_return;
    if (!confirmed || !m_view || !scope()) {
        if (m_working.remove(id))
            emit workingChanged();
        co_return;
    }
    // The exception is stored rather than handled in the catch block, so that the self test and
    // the unmarking below run the same way after success and failure.
    std::exception_ptr failure;
    try {
        QPointer<SellerAccountRepository> repository = sellerAccountRepositoryProvider(*scope());
        co_await repository->revokeApiToken(id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (m_working.remove(id))
        emit workingChanged();
    if (!m_view)
        co_return;
    if (failure) {
        Toast::error(m_view, ApiException::wrap(failure));
        co_return;
    }
    Toast::success(m_view, ApiTokenTexts::revoked());
    reload();
}

// ------------------------------------------------------------------ the form

ApiTokenForm::ApiTokenForm(QObject *parent) : ScopeElement(parent) {}

void ApiTokenForm::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

void ApiTokenForm::setAbilities(const QVariantList &list)
{
    m_abilities = list;
    emit optionsChanged();
}

void ApiTokenForm::setExpiryOptions(const QVariantList &list)
{
    m_expiryOptions = list;
    emit optionsChanged();
}

void ApiTokenForm::setExpiryIndex(int index)
{
    if (m_expiryIndex == index)
        return;
    m_expiryIndex = index;
    emit changed();
}

void ApiTokenForm::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit changed();
}

void ApiTokenForm::toggle(const QString &key, bool on)
{
    // While a submit runs, the ticked abilities stay as they were when it was sent.
    if (m_busy)
        return;
    if (on && !m_selected.contains(key))
        m_selected.append(key);
    else if (!on)
        m_selected.removeAll(key);
    emit changed();
}

void ApiTokenForm::submit()
{
    if (!m_busy)
        runDetached(submitTask());
}

QCoro::Task<void> ApiTokenForm::submitTask()
{
    if (m_busy || !scope())
        co_return;
    // Checked before anything is sent: a name made only of spaces counts as empty, and at least
    // one ability must be ticked.
    if (m_name.trimmed().isEmpty() || m_selected.isEmpty()) {
        m_error = ApiTokenTexts::nameAndAbility();
        emit changed();
        co_return;
    }
    // The abilities came in as QML maps; they are rebuilt as options so that the keys go out in
    // the offered order, whatever order they were ticked in.
    QList<FinOption> order;
    for (const QVariant &v : std::as_const(m_abilities)) {
        const QVariantMap m = v.toMap();
        order.append(FinOption{m.value(QStringLiteral("key")).toString(), m.value(QStringLiteral("label")).toString()});
    }
    const QStringList keys = ApiTokenRules::orderedAbilities(order, m_selected);
    std::optional<int> days;
    // An index outside the list, such as the initial -1, yields an empty map and so -1, which
    // leaves days unset just as the no-expiry option does.
    const int chosen = m_expiryOptions.value(m_expiryIndex).toMap().value(QStringLiteral("days"), -1).toInt();
    if (chosen >= 0)
        days = chosen;
    QPointer<ApiTokenForm> self(this);
    m_busy = true;
    m_error.clear();
    emit changed();
    std::optional<FinApiToken> made;
    std::exception_ptr failure;
    try {
        QPointer<SellerAccountRepository> repository = sellerAccountRepositoryProvider(*scope());
        made = co_await repository->createApiToken(m_name, keys, days);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_busy = false;
    if (failure) {
        const ApiException error = ApiException::wrap(failure);
        QString message;
        // One message is shown: the first found in this order. With errors on both abilities and
        // expires_in_days, the one on abilities wins; value(0) gives an empty text for a field
        // without errors, so the search goes on.
        for (const char *field : {"name", "abilities", "expires_in_days"})
            if (message.isEmpty())
                message = error.fields.value(QString::fromLatin1(field)).value(0);
        m_error = message.isEmpty() ? error.displayMessage() : message;
        emit changed();
        co_return;
    }
    emit changed();
    QVariantMap token{{QStringLiteral("id"), made->id},
                      {QStringLiteral("name"), made->name},
                      {QStringLiteral("token"), made->token.value_or(QString())},
                      {QStringLiteral("notice"), made->notice.value_or(QString())}};
    // The parsed token is dropped before the signal, leaving the map to carry the secret on. The
    // signal comes last because its receiver may close the sheet and this form with it.
    made.reset();
    emit finished(token);
}
