#pragma once
// The product editor's whole state for its screen: loads the options and the product,
// holds the form being edited, its baseline, the shown errors, the current step, the
// offered local draft and the saving flag; writes the draft 800 ms after the last
// change (at once when the editor goes while a write waits); saves a new product in
// full and a saved one as a change-only body, and routes field errors to their steps.
//
//   ProductEditorView { id: editor; productId: 0; page: root }
//   // editor.status, editor.steps, editor.main.name, editor.setText("name", text),
//   // editor.savePrimary(); onCloseRequested: Router.pop(true)
#include "core/api/json.h"
#include "core/scope/scope_element.h"
#include "features/seller/products/editor/editor_errors.h"
#include "features/seller/products/editor/product_drafts.h"
#include "features/seller/products/models/sp_form_options.h"
#include "features/seller/products/models/sp_product_form.h"

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class Debouncer;

class ProductEditorView : public ScopeElement {
    Q_OBJECT
    QML_ELEMENT
    // 0: a new product.
    Q_PROPERTY(int productId READ productId WRITE setProductId NOTIFY productIdChanged)
    // The item sheets and toasts are shown over.
    Q_PROPERTY(QQuickItem *page READ page WRITE setPage NOTIFY pageChanged)

    // "loading", "error" (the load failed), "offer" (an offer row, edited elsewhere), "ready".
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // The product's address on the web site; empty when it has none.
    Q_PROPERTY(QString siteUrl READ siteUrl NOTIFY changed)
    // False: the save bar is not shown and a note says why.
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY changed)
    Q_PROPERTY(QString rejectionReason READ rejectionReason NOTIFY changed)
    // The catalogue item of an offer row; 0 for none.
    Q_PROPERTY(int offerMasterId READ offerMasterId NOTIFY changed)

    // [{name, label, number (Persian digits), hasErrors}]
    Q_PROPERTY(QVariantList steps READ steps NOTIFY changed)
    Q_PROPERTY(QString currentStep READ currentStep NOTIFY changed)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY changed)
    // {name, label}, or an empty map at either end.
    Q_PROPERTY(QVariantMap previousStep READ previousStep NOTIFY changed)
    Q_PROPERTY(QVariantMap nextStep READ nextStep NOTIFY changed)
    // The current step's messages that no field shows.
    Q_PROPERTY(QStringList summary READ summary NOTIFY changed)

    Q_PROPERTY(bool draftOffered READ draftOffered NOTIFY changed)
    Q_PROPERTY(QString draftText READ draftText NOTIFY changed)
    Q_PROPERTY(QString secondaryLabel READ secondaryLabel NOTIFY changed)
    Q_PROPERTY(QString primaryLabel READ primaryLabel NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)

    // The main step: {name, nameEn, categoryPath, extraCategories, brand, tags, tagsEnabled,
    // summary, highlights, canAddHighlight, descriptionAsText, descriptionText,
    // descriptionHtml, hasHtml, previewHtml, errors {...}}.
    Q_PROPERTY(QVariantMap main READ mainStep NOTIFY changed)
    // The pricing step of a simple product: {type, sku, barcode, price, comparePrice, cost,
    // stock (null or a number), isDigital, stockHelp, variantNote, variableOffered, errors {...}}.
    Q_PROPERTY(QVariantMap pricing READ pricingStep NOTIFY changed)
    // The shipping step: {weight, length, width, height, minQty, maxQty, preparationDays
    // (null or a number each), warranty, country, gtin, isDigital, preparationHelp,
    // warranties, countries, errors {weight, length, width, height, minQty, maxQty,
    // preparationDays, warranty, country, gtin}}.
    Q_PROPERTY(QVariantMap shipping READ shippingStep NOTIFY changed)
    // The search-engine step: {slug, metaTitle, metaDescription, descriptionCount, status,
    // statuses [{key, label, checked}], reviewNote, allowReviews, errors {slug, metaTitle,
    // metaDescription, status, allowReviews}}.
    Q_PROPERTY(QVariantMap seo READ seoStep NOTIFY changed)

public:
    static constexpr int draftDelayMs = 800;
    static constexpr int highlightsMax = 20;

    explicit ProductEditorView(QObject *parent = nullptr);
    ~ProductEditorView() override;

    int productId() const { return m_productId; }
    void setProductId(int id);
    QQuickItem *page() const { return m_page; }
    void setPage(QQuickItem *page);

    QString status() const;
    QVariantMap error() const { return m_error; }
    QString title() const;
    QString subtitle() const;
    QString siteUrl() const;
    bool canEdit() const { return !m_form || m_form->canEdit; }
    QString rejectionReason() const;
    int offerMasterId() const;
    QVariantList steps() const;
    QString currentStep() const { return stepName(m_step); }
    int currentIndex() const;
    QVariantMap previousStep() const;
    QVariantMap nextStep() const;
    QStringList summary() const { return m_errors.summaryFor(m_step); }
    bool draftOffered() const { return m_offer.has_value(); }
    QString draftText() const;
    QString secondaryLabel() const;
    QString primaryLabel() const;
    bool saving() const { return m_saving; }
    QVariantMap mainStep() const;
    QVariantMap pricingStep() const;
    QVariantMap shippingStep() const;
    QVariantMap seoStep() const;

    Q_INVOKABLE void retry();
    Q_INVOKABLE void goTo(const QString &name);
    // name, name_en, summary, description_text, sku, barcode, warranty,
    // country_of_origin, gtin, slug, meta_title, meta_description.
    Q_INVOKABLE void setText(const QString &key, const QString &text);
    // price_toman, compare_price_toman, cost_toman, stock, weight, length, width, height,
    // min_qty, max_qty, preparation_days; null or undefined for none.
    Q_INVOKABLE void setNumber(const QString &key, const QVariant &value);
    // "simple" or "variable".
    Q_INVOKABLE void setType(const QString &type);
    // One of the statuses the search-engine step offers.
    Q_INVOKABLE void setStatus(const QString &key);
    Q_INVOKABLE void setAllowReviews(bool allow);
    Q_INVOKABLE void setHighlight(int index, const QString &text);
    Q_INVOKABLE void addHighlight();
    Q_INVOKABLE void removeHighlight(int index);
    Q_INVOKABLE void editDescriptionAsText();
    Q_INVOKABLE void useHtmlDescription();
    Q_INVOKABLE void pickCategory();
    Q_INVOKABLE void pickExtraCategories();
    Q_INVOKABLE void pickBrand();
    Q_INVOKABLE void pickTags();
    Q_INVOKABLE void clearExtraCategories();
    Q_INVOKABLE void clearBrand();
    Q_INVOKABLE void clearTags();
    // A code from the scanner for "sku" or "barcode": trimmed, digits made Latin; a
    // blank code changes nothing.
    Q_INVOKABLE void scanned(const QString &key, const QString &code);
    // Drops the errors of a key and of the keys below it.
    Q_INVOKABLE void clearErrors(const QString &prefix);
    Q_INVOKABLE void restoreDraft();
    Q_INVOKABLE void discardDraft();
    // The secondary button: saves with the form's status; the primary: with its own.
    Q_INVOKABLE void saveSecondary();
    Q_INVOKABLE void savePrimary();
    Q_INVOKABLE void openSite();
    Q_INVOKABLE void openOffer();

    // For C++ callers and tests.
    QCoro::Task<void> load();
    QCoro::Task<void> save(QString status);
    void attachToScope(Scope *scope) { attachTo(scope); }
    const std::optional<SpProductForm> &form() const { return m_form; }
    const std::optional<SpFormOptions> &options() const { return m_options; }
    // The road of steps written in C++: changes the loaded form in place, then counts
    // as an edit (the offer goes, the draft write waits). Nothing happens before loading.
    void edit(const std::function<void(SpProductForm &)> &change);
    const EditorErrors &errors() const { return m_errors; }
    EditorStep step() const { return m_step; }
    bool draftWritePending() const;
    // Shows errors: the first failing step of the product becomes current.
    void showErrors(EditorErrors errors);

signals:
    void changed();
    void productIdChanged();
    void pageChanged();
    // A save succeeded and its outcome was shown: the screen closes with true.
    void closeRequested();
    // The step body goes back to its top (a step chosen, errors shown).
    void scrollToTop();

protected:
    void attached(Scope &scope) override;

private:
    std::optional<qint64> formId() const;
    std::optional<qint64> screenId() const;
    QList<EditorStep> currentSteps() const;
    // After every edit of a step: the offer goes, the draft write waits 800 ms.
    void edited();
    // The current step falls back to seo when the product's steps no longer hold it.
    void keepStepInList();
    void persist();
    void startLoad();
    void runSave(const QString &status);
    QCoro::Task<void> pickCategoryTask();
    QCoro::Task<void> pickExtraCategoriesTask();
    QCoro::Task<void> pickBrandTask();
    QCoro::Task<void> pickTagsTask();

    int m_productId = 0;
    QPointer<QQuickItem> m_page;
    std::unique_ptr<ProductDraftStore> m_drafts;
    std::unique_ptr<Debouncer> m_debouncer;
    std::optional<SpFormOptions> m_options;
    std::optional<SpProductForm> m_form;
    JsonValue m_baseline = JsonValue::object();
    QVariantMap m_error;
    bool m_loading = true;
    bool m_saving = false;
    bool m_picking = false;
    EditorStep m_step = EditorStep::main;
    EditorErrors m_errors;
    std::optional<LocalProductDraft> m_offer;
    int m_loadGeneration = 0;
};
