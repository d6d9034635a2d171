#pragma once
// The CSV download of the money pages: fetches the file, writes it into a private
// folder of its own (PrivateDownload), hands it to the save dialog and removes the
// folder once the dialog has closed. Nothing is written once the page has gone, and
// the folder never outlives the download (also when the page closes while the dialog
// is open). Failures are toasts, never thrown.
#include <QByteArray>
#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <functional>

class Scope;

using CsvFetch = std::function<QCoro::Task<QByteArray>()>;

// What a download came to (tests).
enum class CsvOutcome { offered, empty, failed, gone };

// `view` is the page (its toasts and its life); `fileName` is cleaned by
// finCleanFileName before use.
QCoro::Task<CsvOutcome> exportCsv(QPointer<QQuickItem> view, Scope &scope, CsvFetch fetch, QString fileName);
