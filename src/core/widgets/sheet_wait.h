#pragma once
#include <QCoroTask>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

class QQuickItem;

// The C++ road to a sheet that a coroutine waits on: opens the content over the
// window of `context` (Sheets::open) and completes with the value the sheet closed
// with; an invalid value when it was dismissed, could not open, or went away with its
// window without finishing.
QCoro::Task<QVariant> showSheetAndWait(QQuickItem *context, QUrl content, QVariantMap settings,
                                       QVariantMap properties);

// Asks a question in the shared confirm sheet over the window of `context`; true only
// when the user confirmed it. An empty cancel label keeps the sheet's own.
QCoro::Task<bool> askToConfirm(QQuickItem *context, QString title, QString message, QString confirmLabel, QString icon,
                               bool destructive, QString cancelLabel = QString());
