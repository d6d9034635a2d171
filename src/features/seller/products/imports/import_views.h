#pragma once
// The states of the bulk import and export screen ("/s/import") and of an import's
// report ("/s/import/:id").
//
//   ImportExportState { view: root }
//   ImportDetailState { view: root; importId: 42 }
//
// The import and export screen runs one action at a time: the products' export or
// the template, each saved where the seller says in the system's save dialog (written
// beside the chosen file first, then put in its place, so a failed write never leaves
// half a file), or the upload of a CSV of products or a ZIP of pictures, whose new
// import goes first in the list of past imports and whose report opens.
//
// The report loads once and, while the import runs, again every 3 seconds on the
// scope's clock. One load at a time: a tick that finds the previous load still on its
// way lets it be. Once the report has shown the import finished it never shows it
// running again, and the product lists reload once, when the import finished while
// its report was open.
#include "core/scope/scope_element.h"
#include "features/seller/products/models/sp_catalog_models.h"
#include "shared/paged_notifier/paged_list_model.h"

#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class ClockTimer;
class SpImportsController;

// What the two screens show, worked out from the values alone.
struct ImportRules {
    // The name the save dialog suggests: "products-template.csv", or for the export
    // "products-" + the local yyyyMMddHHmm of `localNow` + ".csv".
    static QString suggestedName(bool templateFile, const QDateTime &localNow);
    // A past import's tile: {id, csv, title, subtitle, counts (empty while it runs),
    // statusLabel, statusColor}.
    static QVariantMap tile(const SpImport &import);
    static QString tileKey(const SpImport &import);
    // "جدید ۳ · به‌روز ۱ · خطا ۰".
    static QString counts(const SpImport &import);
    // The report's summary: {id, title, typeLabel, statusLabel, statusColor, finished,
    // progress (-1 when unknown), progressLine, created, updated, errors, message,
    // failed, createdAt, finishedAt} (texts empty when unknown).
    static QVariantMap summary(const SpImport &import);
    // The report's rows, all or only the errors: {row, sku, statusLabel, tone, error, messages}.
    static QVariantList rows(const SpImport &import, bool errorsOnly);
    // The report's subtitle: "#" and the id in Persian digits.
    static QString subtitle(qint64 id);
};

class ImportExportView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(ImportExportState)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(PagedListModel *model READ model CONSTANT)
    // "export", "template", "csv", "zip", or empty when idle.
    Q_PROPERTY(QString busy READ busy NOTIFY busyChanged)
    // The running upload's sent fraction, 0 until its first report.
    Q_PROPERTY(double progress READ progress NOTIFY busyChanged)
public:
    explicit ImportExportView(QObject *parent = nullptr);
    ~ImportExportView() override;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    PagedListModel *model() const { return m_model; }
    QString busy() const { return m_busy; }
    double progress() const { return m_progress; }

    // The export (false) or the template (true) through the save dialog.
    Q_INVOKABLE void download(bool templateFile);
    // A CSV of products (false) or a ZIP of pictures (true) picked on the device.
    Q_INVOKABLE void upload(bool images);
    // Opens the report of a past import.
    Q_INVOKABLE void open(qint64 id);

    QCoro::Task<void> downloadFile(bool templateFile);
    QCoro::Task<void> uploadFile(bool images);

signals:
    void viewChanged();
    void busyChanged();

protected:
    void attached(Scope &scope) override;

private:
    void setBusy(const QString &key);

    QPointer<QQuickItem> m_view;
    PagedListModel *m_model;
    std::shared_ptr<SpImportsController> m_list;
    QString m_busy;
    double m_progress = 0;
};

class ImportDetailView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(ImportDetailState)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(qint64 importId READ importId WRITE setImportId NOTIFY importIdChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // The failure of the first load (shown with a retry); null otherwise.
    Q_PROPERTY(QVariant error READ error NOTIFY changed)
    Q_PROPERTY(QVariantMap summary READ summary NOTIFY changed)
    Q_PROPERTY(bool hasReport READ hasReport NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool errorsOnly READ errorsOnly WRITE setErrorsOnly NOTIFY changed)
    Q_PROPERTY(bool polling READ polling NOTIFY changed)
public:
    static constexpr int pollMs = 3000;

    explicit ImportDetailView(QObject *parent = nullptr);
    ~ImportDetailView() override;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    qint64 importId() const { return m_id; }
    void setImportId(qint64 id);
    QString subtitle() const { return m_import ? ImportRules::subtitle(m_id) : QString(); }
    bool loaded() const { return m_import.has_value(); }
    bool loading() const { return m_inFlight; }
    QVariant error() const { return m_error; }
    QVariantMap summary() const { return m_import ? ImportRules::summary(*m_import) : QVariantMap(); }
    bool hasReport() const { return m_import && !m_import->report.isEmpty(); }
    QVariantList rows() const { return m_import ? ImportRules::rows(*m_import, m_errorsOnly) : QVariantList(); }
    bool errorsOnly() const { return m_errorsOnly; }
    void setErrorsOnly(bool on);
    bool polling() const;
    std::optional<SpImport> shown() const { return m_import; }

    // Loads the import again; nothing while a load is on its way.
    Q_INVOKABLE void load();

signals:
    void viewChanged();
    void importIdChanged();
    void changed();
    void loadingChanged();

protected:
    void attached(Scope &scope) override;

private:
    QCoro::Task<void> loadOnce();
    void took(const SpImport &answer);
    void stopPolling();

    QPointer<QQuickItem> m_view;
    qint64 m_id = 0;
    std::optional<SpImport> m_import;
    QVariant m_error;
    std::unique_ptr<ClockTimer> m_timer;
    bool m_inFlight = false;
    bool m_errorsOnly = false;
    bool m_started = false;
};
