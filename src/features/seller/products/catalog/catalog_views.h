#pragma once
// The catalogue search ("/s/catalog") and the offer form ("/s/catalog/:masterId/offer").
//
//   CatalogState { view: root }
//   OfferFormState { view: root; masterId: root.masterId }
//
// The search watches its filter, the paged catalogue and the editor's options while it
// lives (each visit starts with the empty filter and page 1). The query is applied on
// submit; the brand and category choices wait for the options and open their pickers
// (the picker's "no brand" entry clears the brand). An item opens its offer form, and
// the list is read again only when that form closed with true (a save).
//
// The offer form loads the seller's offer on one catalogue item, edits it in place and
// saves it. Only the newest load's answer is taken: a load started later (another
// warehouse, a retry) makes the answers of those before it void. A reload that fails
// while a form is shown leaves that form and its warehouse as they were and says so by
// an error toast with a retry; only a first load's failure takes the whole page.
#include "core/scope/scope_element.h"
#include "features/seller/products/models/sp_catalog_models.h"
#include "shared/paged_notifier/paged_list_model.h"

#include <QCoroTask>
#include <QMap>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class SpCatalogController;
class SpCatalogFilterController;
class SpFormOptionsHolder;

// What the catalogue shows, worked out from the values alone.
struct CatalogRules {
    // A card: {id, name, image, line (brand · category), price, sellers, variants, offer}.
    // price, variants and offer are empty when they are not shown.
    static QVariantMap row(const SpCatalogItem &item);
    static QString key(const SpCatalogItem &item);
    // The brand's and the category's names joined by " · ", whichever exist.
    static QString line(const std::optional<SpIdName> &brand, const std::optional<SpIdName> &category);
};

class CatalogView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(CatalogState)
    // The item over whose window pickers open; work stops once it is gone.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(PagedListModel *model READ model CONSTANT)
    // The stored query (trimmed).
    Q_PROPERTY(QString query READ query NOTIFY filterChanged)
    Q_PROPERTY(bool brandChosen READ brandChosen NOTIFY filterChanged)
    Q_PROPERTY(QString brandLabel READ brandLabel NOTIFY filterChanged)
    Q_PROPERTY(bool categoryChosen READ categoryChosen NOTIFY filterChanged)
    Q_PROPERTY(QString categoryLabel READ categoryLabel NOTIFY filterChanged)
    // The options have loaded and say that offers are off for the shop.
    Q_PROPERTY(bool offersOff READ offersOff NOTIFY optionsChanged)
public:
    explicit CatalogView(QObject *parent = nullptr);
    ~CatalogView() override;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    PagedListModel *model() const { return m_model; }
    QString query() const;
    bool brandChosen() const;
    QString brandLabel() const;
    bool categoryChosen() const;
    QString categoryLabel() const;
    bool offersOff() const;

    // The submitted text becomes the query (trimmed); the list starts again.
    Q_INVOKABLE void search(const QString &text);
    Q_INVOKABLE void clearBrand();
    Q_INVOKABLE void clearCategory();
    Q_INVOKABLE void pickBrand();
    Q_INVOKABLE void pickCategory();
    // Opens the offer form of the listed item of that id.
    Q_INVOKABLE void open(qint64 id);

    // The flows themselves, done when they ended.
    QCoro::Task<void> pickBrandTask();
    QCoro::Task<void> pickCategoryTask();
    QCoro::Task<void> openTask(qint64 id);
    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void viewChanged();
    void filterChanged();
    void optionsChanged();

protected:
    void attached(Scope &scope) override;

private:
    QPointer<QQuickItem> m_view;
    PagedListModel *m_model;
    std::shared_ptr<SpCatalogFilterController> m_filter;
    std::shared_ptr<SpCatalogController> m_list;
    std::shared_ptr<SpFormOptionsHolder> m_options;
    bool m_opening = false;
};

// What the offer form shows, worked out from the values alone.
struct OfferFormRules {
    // The first message of exactly that key; empty without one.
    static QString first(const QMap<QString, QStringList> &errors, const QString &key);
    // "variants.{index}." + name.
    static QString variantKey(int index, const char *name);
    // Whether any key starts with the variant's prefix "variants.{index}.".
    static bool variantHasErrors(const QMap<QString, QStringList> &errors, int index);
    // A variant card: {label, image, sitePrice, isActive, price, comparePrice, stock,
    // reservedNote, priceError, compareError, stockError, rowError, hasErrors}; a price
    // that is none is null.
    static QVariantMap variant(const SpOfferVariant &v, int index, const QMap<QString, QStringList> &errors);
    // The name of the first warehouse whose id is the form's; empty when none matches.
    static QString warehouseName(const SpOfferForm &form);
    // The warehouse sheet's options: {value, label, subtitle, icon}, in the form's order.
    static QVariantList warehouseOptions(const SpOfferForm &form);
};

class OfferFormView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(OfferFormState)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(qint64 masterId READ masterId WRITE setMasterId NOTIFY masterIdChanged)
    // "loading" (nothing loaded yet), "error" (the first load failed), "ready".
    Q_PROPERTY(QString status READ status NOTIFY changed)
    // A load runs (the first one, or a reload over the shown form).
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool edited READ edited NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString saveLabel READ saveLabel NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    // The form's own fields: {image, name, line, offer, refusal, requiresApproval,
    // isActive, preparationDays, warranty, showWarehouse, warehouseName,
    // preparationError, warrantyError, variantsError}.
    Q_PROPERTY(QVariantMap form READ form NOTIFY changed)
    // How many variant cards; changes only with a load.
    Q_PROPERTY(int variantCount READ variantCount NOTIFY variantCountChanged)
    // Grows with every change, for the cards that read variant(i).
    Q_PROPERTY(int revision READ revision NOTIFY changed)
public:
    explicit OfferFormView(QObject *parent = nullptr);
    ~OfferFormView() override;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    qint64 masterId() const { return m_masterId; }
    void setMasterId(qint64 id);
    QString status() const;
    bool loading() const { return m_loading; }
    bool saving() const { return m_saving; }
    bool edited() const { return m_changed; }
    QVariantMap error() const { return m_loadError; }
    QString title() const;
    QString subtitle() const;
    QString saveLabel() const;
    bool canSave() const { return m_form && m_form->canSave && !m_loading; }
    QVariantMap form() const;
    int variantCount() const { return m_form ? int(m_form->variants.size()) : 0; }
    int revision() const { return m_revision; }
    const std::optional<SpOfferForm> &offerForm() const { return m_form; }
    QMap<QString, QStringList> fieldErrors() const { return m_errors; }

    Q_INVOKABLE QVariantMap variant(int index) const;
    Q_INVOKABLE void setActive(bool on);
    // null (or an empty field) stores none.
    Q_INVOKABLE void setPreparationDays(const QVariant &days);
    Q_INVOKABLE void setWarranty(const QString &text);
    Q_INVOKABLE void setVariantActive(int index, bool on);
    // null stores none.
    Q_INVOKABLE void setVariantPrice(int index, const QVariant &toman);
    Q_INVOKABLE void setVariantComparePrice(int index, const QVariant &toman);
    // null stores 0.
    Q_INVOKABLE void setVariantStock(int index, const QVariant &count);
    // The first load again, without a warehouse (the error view's retry).
    Q_INVOKABLE void retry();
    Q_INVOKABLE void pickWarehouse();
    Q_INVOKABLE void save();

    // The flows themselves, done when they ended.
    QCoro::Task<void> load(std::optional<qint64> warehouseId);
    // The warehouse of that id, as if chosen in the sheet.
    QCoro::Task<void> chooseWarehouse(qint64 id);
    QCoro::Task<void> pickWarehouseTask();
    QCoro::Task<void> saveTask();
    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void viewChanged();
    void masterIdChanged();
    void changed();
    void variantCountChanged();

protected:
    void attached(Scope &scope) override;

private:
    void touched();
    void republish();
    bool shown() const { return m_view != nullptr; }
    // The warehouse the newest load asks for, else the form's.
    std::optional<qint64> heading() const;

    QPointer<QQuickItem> m_view;
    qint64 m_masterId = 0;
    bool m_started = false;
    std::optional<SpOfferForm> m_form;
    QVariantMap m_loadError;
    bool m_loading = true;
    bool m_saving = false;
    bool m_changed = false;
    bool m_asking = false;
    QMap<QString, QStringList> m_errors;
    // The number of the newest load; an answer of any other is void.
    quint64 m_loadNumber = 0;
    std::optional<qint64> m_loadingWarehouse;
    int m_revision = 0;
    bool m_closing = false;
};
