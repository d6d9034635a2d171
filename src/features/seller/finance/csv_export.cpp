/*
 * Carries one CSV download from the fetch to the hand-over, telling the page of each step by toast
 * and the caller by outcome. The fetch is the only point where the coroutine waits, so the page
 * and the scope are checked again right after it.
 */
#include "features/seller/finance/csv_export.h"

#include "core/api/api_exception.h"
#include "core/platform/platform_registry.h"
#include "core/platform/platform_services.h"
#include "core/scope/scope.h"
#include "core/widgets/toast.h"
#include "features/seller/finance/fin_common.h"
#include "features/seller/finance/finance_texts.h"
#include "shared/files/private_download.h"

QCoro::Task<CsvOutcome> exportCsv(QPointer<QQuickItem> view, Scope &scope, CsvFetch fetch, QString fileName)
{
    // The reference may dangle after the wait; the guarded pointer tells whether the scope still
    // exists.
    QPointer<Scope> scopeAlive(&scope);
    if (view)
        Toast::info(view, FinanceTexts::preparingFile());
    QByteArray bytes;
    std::exception_ptr failure;
    try {
        bytes = co_await fetch();
    } catch (...) {
        // Kept for later, so that a fetch that fails after the page has gone ends as "gone",
        // without a toast.
        failure = std::current_exception();
    }
    if (!view || !scopeAlive)
        co_return CsvOutcome::gone;
    if (failure) {
        Toast::error(view, ApiException::wrap(failure));
        co_return CsvOutcome::failed;
    }
    if (bytes.isEmpty()) {
        Toast::warning(view, FinanceTexts::noFile());
        co_return CsvOutcome::empty;
    }
    const QString name = finCleanFileName(fileName);
    PlatformRegistry *platform = scopeAlive->platform();
    SharingService *sharing = platform ? platform->sharing() : nullptr;
    PrivateDownload download(QStringLiteral("kelvaro-csv"));
    // Without a sharing service nothing is written and the path stays empty; past the check below,
    // `sharing` is therefore not null.
    const QString path = sharing ? download.write(name, bytes) : QString();
    if (path.isEmpty()) {
        Toast::error(view, FinanceTexts::fileNotWritten());
        co_return CsvOutcome::failed;
    }
    if (ToastState *toasts = ToastState::of(view))
        toasts->dismiss();
    sharing->shareFile(path, name);
    // The folder goes with `download` here, whatever became of the page meanwhile.
    co_return CsvOutcome::offered;
}
