#pragma once
// The brand authorisations page ("/s/brand-authorizations") and its request sheet.
//
//   BrandAuthorizationsState { view: root }      (the page)
//   BrandRequestFormState { view: root; brands: [...] }   (the sheet's form)
//
// The page watches the status filter, the paged list and the requestable brands while
// it lives (each visit starts on every status). Its actions run one at a time under
// the page's busy flag: a request takes the requestable brands (when none are held,
// the editor's options' ones; a failure to read those is told by its own error toast),
// opens the request sheet and, once a request was made, says so and reloads the list;
// a withdrawal asks first, then removes the row from the list without reloading it.
// A document opens outside only when its address is an http or https one.
//
// The form keeps one document at a time: the last picture (made at most 2400 pixels
// wide, JPEG of quality 90) or PDF picked. The program's own copy of a picture is
// removed once it was sent and taken, when another document replaces it, and when the
// sheet goes without sending it; after a failure it stays, so that sending again sends
// the same file (and the same request, under the same idempotency key).
#include "core/scope/scope_element.h"
#include "features/seller/products/models/sp_catalog_models.h"
#include "features/seller/products/models/sp_form_options.h"
#include "shared/paged_notifier/paged_list_model.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class SpBrandAuthController;
class SpTextController;
template <class T>
class StateHolder;

// What the page shows, worked out from the values alone.
struct BrandAuthRules {
    // The status tabs in order: [{key, label}], the empty key for every status.
    static QVariantList tabs();
    // A tile: {id, brand, statusLabel, statusColor, note, reason, validUntil, created,
    // expired, documentUrl (only an http or https address, else empty), documentName,
    // documentIsImage, canWithdraw}.
    static QVariantMap row(const SpBrandAuthorization &authorization);
    static QString key(const SpBrandAuthorization &authorization);
    // Whether an address may be opened outside: http or https with a host.
    static bool isWebAddress(const QString &url);
    // A brand as the sheet carries it: {id, name}.
    static QVariantList brandsToVariant(const QList<SpIdName> &brands);
    static QList<SpIdName> brandsOf(const QVariantList &brands);
};

class BrandAuthorizationsView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(BrandAuthorizationsState)
    // The item over whose window sheets and toasts open; work stops once it is gone.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(PagedListModel *model READ model CONSTANT)
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
    // The status filter (empty: every status).
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    explicit BrandAuthorizationsView(QObject *parent = nullptr);
    ~BrandAuthorizationsView() override;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    PagedListModel *model() const { return m_model; }
    QVariantList tabs() const { return BrandAuthRules::tabs(); }
    QString status() const;
    bool busy() const { return m_busy; }
    bool shown() const { return m_view != nullptr; }

    Q_INVOKABLE void setStatus(const QString &key);
    // The request flow; nothing while another action runs.
    Q_INVOKABLE void request();
    // The withdrawal of the listed request of that id; nothing while another action runs.
    Q_INVOKABLE void withdraw(qint64 id);
    // Opens the document of the listed request of that id outside (web addresses only).
    Q_INVOKABLE void openDocument(qint64 id);

    // The flows themselves, done when they ended.
    QCoro::Task<void> requestTask();
    QCoro::Task<void> withdrawTask(qint64 id);
    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void viewChanged();
    void statusChanged();
    void busyChanged();

protected:
    void attached(Scope &scope) override;

private:
    std::optional<SpBrandAuthorization> find(qint64 id) const;
    void setBusy(bool on);

    QPointer<QQuickItem> m_view;
    PagedListModel *m_model;
    std::shared_ptr<SpTextController> m_status;
    std::shared_ptr<SpBrandAuthController> m_list;
    std::shared_ptr<StateHolder<QList<SpIdName>>> m_requestable;
    bool m_busy = false;
};

class BrandRequestForm : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(BrandRequestFormState)
    // The sheet's content: toasts open over its window; work stops once it is gone.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    // The brands that may be asked for: [{id, name}].
    Q_PROPERTY(QVariantList brands READ brands WRITE setBrands NOTIFY brandsChanged)
    Q_PROPERTY(QString brandName READ brandName NOTIFY changed)
    // The last "/" segment of the document's path; empty without one.
    Q_PROPERTY(QString documentName READ documentName NOTIFY changed)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY noteChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    // The first message of each field the server refused: {brand_id, document, note}.
    Q_PROPERTY(QVariantMap errors READ errors NOTIFY changed)
public:
    static constexpr int imageWidth = 2400;
    static constexpr int imageQuality = 90;

    explicit BrandRequestForm(QObject *parent = nullptr);
    ~BrandRequestForm() override;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    QVariantList brands() const { return BrandAuthRules::brandsToVariant(m_brands); }
    void setBrands(const QVariantList &brands);
    QString brandName() const { return m_brand ? m_brand->name : QString(); }
    QString documentName() const;
    QString documentPath() const { return m_document; }
    QString note() const { return m_note; }
    void setNote(const QString &note);
    bool busy() const { return m_busy; }
    double progress() const { return m_progress; }
    QVariantMap errors() const;
    std::optional<SpIdName> brand() const { return m_brand; }

    // The brand picker over the brands ("برند"); a chosen brand replaces the one held.
    Q_INVOKABLE void pickBrand();
    Q_INVOKABLE void pickImage();
    Q_INVOKABLE void pickPdf();
    // Sends the request; finished(row) once it was made. Nothing while one is on its way.
    Q_INVOKABLE void submit();

    void chooseBrand(const SpIdName &brand);
    // The document at `path` replaces the one held (whose prepared copy goes).
    void chooseDocument(const QString &path);
    QCoro::Task<void> submitTask();
    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void viewChanged();
    void brandsChanged();
    void noteChanged();
    void changed();
    // The request was made: the new authorisation as a tile row.
    void finished(const QVariantMap &authorization);

protected:
    void attached(Scope &) override {}

private:
    QCoro::Task<void> pickBrandTask();

    QPointer<QQuickItem> m_view;
    QList<SpIdName> m_brands;
    std::optional<SpIdName> m_brand;
    QString m_document;
    QString m_note;
    bool m_busy = false;
    double m_progress = 0;
    QMap<QString, QStringList> m_errors;
};
