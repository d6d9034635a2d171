#pragma once
// The two outcomes every product and offer save shares: the save's outcome (a toast,
// or a sheet when the server sent warnings) and the sheet of a save refused because
// the shop's plan is full. C++ callers await the tasks; QML reaches the same through
// the SpOutcome singleton:
//
//   editor.save().then(result => SpOutcome.showSaveOutcome(root, result.meta, fallback))
//                .catch(error => SpOutcome.isPlanLimitError(error)
//                                ? SpOutcome.showPlanLimitSheet(root, error) : Toast.error(root, error))
#include "features/seller/products/models/sp_save.h"

#include <QCoroTask>
#include <QJSValue>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <optional>

class QQuickItem;

struct SaveOutcome {
    // The notice; else the caller's fallback; else "ثبت شد." for a created object and
    // "تغییرات ذخیره شد." otherwise. A blank fallback counts as none.
    static QString headline(const SpSaveMeta &meta, const std::optional<QString> &fallback);
    // "used از limit محصول و پیشنهاد" in Persian digits; empty without a plan or a limit.
    static QString planUsage(const std::optional<SpPlan> &plan);

    // The meta as QML hands it over and as page elements give it to QML:
    // {warnings: [text], notice: text or undefined, created: bool}.
    static SpSaveMeta metaOf(const QVariant &meta);
    static QVariantMap metaMap(const SpSaveMeta &meta);
    // A failure as QML holds it (QmlPromise::errorMap, its "extra" included; a text is
    // its own message) back as an ApiException.
    static ApiException errorOf(const QVariant &error);
};

// Without warnings a success toast with the headline (done once it shows); with
// warnings the sheet "ذخیره شد، با چند هشدار", done when it closes. Nothing happens
// when the context has no window.
QCoro::Task<void> showSaveOutcome(QQuickItem *context, SpSaveMeta meta, std::optional<QString> fallback);
// The plan-limit sheet with the error's message and, when the error carries a plan
// with a limit, its usage; its upgrade button closes it and then pushes the plans page
// (unless the context is gone by then). Done when the sheet closes.
QCoro::Task<void> showPlanLimitSheet(QQuickItem *context, std::exception_ptr error);
QCoro::Task<void> showPlanLimitSheet(QQuickItem *context, ApiException error);

// QML's access; each show* returns a promise resolved (without a value) when done.
class SpOutcome : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // meta: {warnings, notice, created}; fallback: a text, or undefined / empty for none.
    Q_INVOKABLE QJSValue showSaveOutcome(QQuickItem *context, const QVariant &meta,
                                         const QVariant &fallback = QVariant());
    // error: a failure as a promise of a page element rejects with.
    Q_INVOKABLE QJSValue showPlanLimitSheet(QQuickItem *context, const QVariant &error);
    Q_INVOKABLE bool isPlanLimitError(const QVariant &error) const;
};
