#include "features/seller/products/widgets/save_outcome.h"

#include "core/api/json_variant.h"
#include "core/async/qml_promise.h"
#include "core/router/router.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"
#include "core/widgets/sheet_wait.h"
#include "core/widgets/toast.h"
#include "features/seller/products/products_texts.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <memory>

namespace {
const char kSaveOutcomeContent[] = "qrc:/Kelvaro/features/seller/products/widgets/SaveOutcomeSheetContent.qml";
const char kPlanLimitContent[] = "qrc:/Kelvaro/features/seller/products/widgets/PlanLimitSheetContent.qml";
const char kPlansLocation[] = "/s/plans";

std::optional<QString> outcomeTextOrNone(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    const QString text = value.toString();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}
} // namespace

QString SaveOutcome::headline(const SpSaveMeta &meta, const std::optional<QString> &fallback)
{
    if (meta.notice && !meta.notice->isEmpty())
        return *meta.notice;
    if (fallback && !fallback->trimmed().isEmpty())
        return *fallback;
    return meta.created ? ProductsTexts::created() : ProductsTexts::changesSaved();
}

QString SaveOutcome::planUsage(const std::optional<SpPlan> &plan)
{
    if (!plan || !plan->limit)
        return QString();
    return ProductsTexts::planUsage(Persian::formatNumber(plan->used), Persian::formatNumber(*plan->limit));
}

SpSaveMeta SaveOutcome::metaOf(const QVariant &value)
{
    const QVariantMap map = value.toMap();
    SpSaveMeta meta;
    for (const QVariant &warning : map.value(QStringLiteral("warnings")).toList())
        meta.warnings << warning.toString();
    meta.notice = outcomeTextOrNone(map.value(QStringLiteral("notice")));
    meta.created = map.value(QStringLiteral("created")).toBool();
    return meta;
}

QVariantMap SaveOutcome::metaMap(const SpSaveMeta &meta)
{
    return {{QStringLiteral("warnings"), meta.warnings},
            {QStringLiteral("notice"), meta.notice ? QVariant(*meta.notice) : QVariant()},
            {QStringLiteral("created"), meta.created}};
}

ApiException SaveOutcome::errorOf(const QVariant &value)
{
    QVariant error = value;
    if (error.typeId() == qMetaTypeId<QJSValue>())
        error = error.value<QJSValue>().toVariant();
    if (error.typeId() == QMetaType::QString)
        return ApiException(QStringLiteral("unknown"), error.toString());
    const QVariantMap map = error.toMap();
    const QVariant status = map.value(QStringLiteral("statusCode"));
    ApiException exception(map.value(QStringLiteral("code"), QStringLiteral("unknown")).toString(),
                           map.value(QStringLiteral("message")).toString(),
                           status.isValid() && !status.isNull() ? std::optional<int>(status.toInt()) : std::nullopt);
    const JsonValue extra = variantToJson(map.value(QStringLiteral("extra")));
    if (extra.is_object())
        exception.extra = extra;
    return exception;
}

QCoro::Task<void> showSaveOutcome(QQuickItem *context, SpSaveMeta meta, std::optional<QString> fallback)
{
    const QString headline = SaveOutcome::headline(meta, fallback);
    if (meta.warnings.isEmpty()) {
        Toast::success(context, headline);
        co_return;
    }
    QVariantMap settings{{QStringLiteral("title"), ProductsTexts::savedWithWarnings()},
                         {QStringLiteral("objectName"), QStringLiteral("saveOutcomeSheet")}};
    QVariantMap properties{{QStringLiteral("headline"), headline}, {QStringLiteral("warnings"), meta.warnings}};
    co_await showSheetAndWait(context, QUrl(QString::fromLatin1(kSaveOutcomeContent)), std::move(settings),
                              std::move(properties));
}

QCoro::Task<void> showPlanLimitSheet(QQuickItem *context, ApiException error)
{
    QPointer<QQuickItem> page(context);
    QVariantMap settings{{QStringLiteral("title"), ProductsTexts::planLimitTitle()},
                         {QStringLiteral("scrollable"), false},
                         {QStringLiteral("objectName"), QStringLiteral("planLimitSheet")}};
    QVariantMap properties{{QStringLiteral("message"), error.displayMessage()},
                           {QStringLiteral("usage"), SaveOutcome::planUsage(planOfError(error))}};
    const QVariant answer = co_await showSheetAndWait(context, QUrl(QString::fromLatin1(kPlanLimitContent)),
                                                      std::move(settings), std::move(properties));
    // The plans open over the page that asked, while it is still shown.
    if (answer.toString() != QLatin1String("upgrade") || !page || !page->window() || !page->window()->isVisible())
        co_return;
    Scope *scope = Scope::of(qmlEngine(page));
    if (!scope)
        co_return;
    appRouterProvider(*scope)->pushForResult(QString::fromLatin1(kPlansLocation));
}

QCoro::Task<void> showPlanLimitSheet(QQuickItem *context, std::exception_ptr error)
{
    ApiException wrapped = ApiException::wrap(error);
    co_await showPlanLimitSheet(context, std::move(wrapped));
}

QJSValue SpOutcome::showSaveOutcome(QQuickItem *context, const QVariant &meta, const QVariant &fallback)
{
    SpSaveMeta read = SaveOutcome::metaOf(meta);
    return QmlPromise::start(this, ::showSaveOutcome(context, std::move(read), outcomeTextOrNone(fallback)));
}

QJSValue SpOutcome::showPlanLimitSheet(QQuickItem *context, const QVariant &error)
{
    ApiException read = SaveOutcome::errorOf(error);
    return QmlPromise::start(this, ::showPlanLimitSheet(context, std::move(read)));
}

bool SpOutcome::isPlanLimitError(const QVariant &error) const
{
    return ::isPlanLimitError(SaveOutcome::errorOf(error));
}

