#pragma once
// The product and variant pickers of the marketing forms (coupons, promotions and
// their items). From QML:
//
//   ProductScopeField {                  // "all" or "products", with the picker under it
//       scope: form.productScope; products: form.products; errorText: ...
//       onScopeActivated: value => form.setProductScope(value)
//       onProductsEdited: list => form.setProducts(list)
//   }
//   ProductPickerField {                 // a heading, the chosen products as chips
//       label: "..."; emptyText: "..."; products: [...]; errorText: ...
//       onProductsEdited: list => ...
//   }
//   ProductPickers.pickProducts(context, chosen, title).then(list => ...)
//       // the chosen products, those chosen before first (an empty list when the
//       // seller confirmed none); undefined when the sheet was dismissed
//   ProductPickers.pickVariant(context).then(row => ...)
//       // the inventory row clicked; undefined when dismissed
//
// A product travels as {id, name, image} (image: an address, or ""); a variant row as
// {variantId, productName, variantLabel, sku, image, price (rials), priceText,
// subtitle}. From C++: showProductMultiSelectSheet and showVariantSearchSheet below.
//
// The sheet searches the shop's own products ("/seller/products") or inventory
// ("/seller/inventory") page by page: a search 400 ms after the last keystroke (Enter
// at once), the next page when the list nears its end, and only the newest load may
// change what is shown: an older answer that comes late is dropped, with its flags.
#include "core/scope/scope_element.h"
#include "features/seller/marketing/marketing_types.h"
#include "features/seller/models/inventory_row.h"
#include "features/seller/models/seller_product.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QJSValue>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class Debouncer;

struct ProductPickerRules {
    static constexpr int searchDelayMs = 400;

    // A chosen product as QML holds it, and back. Entries without an id above 0 are
    // dropped, and an id given twice is kept once, where it first stood.
    static QVariantMap productMap(const MarketingProductRef &product);
    static QVariantList productMaps(const QList<MarketingProductRef> &products);
    static QList<MarketingProductRef> productsOf(const QVariant &value);
    // A product row as chosen in the sheet: its id, name and picture, not an offer, no
    // category, in stock.
    static MarketingProductRef refOf(const SellerProductRow &row);
    // A chip's text: the name, or "#" and the id in Persian digits without one.
    static QString chipLabel(const MarketingProductRef &product);
    // The field's button: "انتخاب کالا" while nothing is chosen, else "ویرایش (n)".
    static QString fieldButtonLabel(qsizetype count);
    // A variant row's second line: the label, the SKU (kept left to right) and the
    // price in toman, those there, joined by " · ", laid out right to left.
    static QString variantSubtitle(const InventoryRow &row);
    static QVariantMap variantMap(const InventoryRow &row);
    static InventoryRow variantOf(const QVariantMap &map);
    // The list with the product taken out when it is in it (by id), else put at the end.
    static QList<MarketingProductRef> toggled(QList<MarketingProductRef> list, const MarketingProductRef &product);
};

// The sheet's rows: "modelData" (the row's map) and "chosen" (its product is chosen).
class ProductPickerRows : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { DataRole = Qt::UserRole + 1, ChosenRole };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void replace(QList<QVariantMap> rows, QList<bool> chosen);
    void append(QList<QVariantMap> rows, QList<bool> chosen);
    // Marks every row of the id (rows carry it under "id").
    void mark(qint64 id, bool chosen);
    void markAll(bool chosen);
    QVariantMap at(int row) const { return m_rows.value(row); }

private:
    QList<QVariantMap> m_rows;
    QList<bool> m_chosen;
};

class ProductPickerSearch : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(ProductPickerSearch)
    // "products" (several, ticked and confirmed) or "variants" (one, clicked).
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY modeChanged)
    // The products chosen before the sheet opened; read when the first load starts.
    Q_PROPERTY(QVariant chosenBefore READ chosenBefore WRITE setChosenBefore NOTIFY modeChanged)
    Q_PROPERTY(ProductPickerRows *rows READ rows CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY changed)
    // The first page (of the sheet, a new search or a retry) is on its way.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY changed)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    Q_PROPERTY(int page READ page NOTIFY changed)
    Q_PROPERTY(int chosenCount READ chosenCount NOTIFY chosenChanged)
    Q_PROPERTY(QString confirmLabel READ confirmLabel NOTIFY chosenChanged)
public:
    explicit ProductPickerSearch(QObject *parent = nullptr);
    ~ProductPickerSearch() override;

    QString mode() const { return m_variants ? QStringLiteral("variants") : QStringLiteral("products"); }
    void setMode(const QString &mode);
    QVariant chosenBefore() const { return m_chosenBefore; }
    void setChosenBefore(const QVariant &value);
    ProductPickerRows *rows() const { return m_rows; }
    int count() const { return m_rows->rowCount(); }
    bool loading() const { return m_loading; }
    bool loadingMore() const { return m_loadingMore; }
    bool hasMore() const { return m_hasMore; }
    bool hasError() const { return !m_error.isEmpty(); }
    QVariantMap error() const { return m_error; }
    int page() const { return m_page; }
    int chosenCount() const { return int(m_chosen.size()); }
    QString confirmLabel() const;
    QList<MarketingProductRef> chosen() const { return m_chosen; }

    // The search text changed: page 1 once it has rested for 400 ms.
    Q_INVOKABLE void setQuery(const QString &text);
    // The search key: page 1 at once (a search still waiting runs as well).
    Q_INVOKABLE void searchNow(const QString &text);
    // The list is near its end: the next page, when there is one and nothing loads.
    Q_INVOKABLE void nearEnd();
    Q_INVOKABLE void retry();
    // Products mode: a row ticks its product, or unticks it.
    Q_INVOKABLE void toggle(int row);
    Q_INVOKABLE void clearChosen();
    // The chosen products in the order chosen.
    Q_INVOKABLE QVariantList chosenList() const { return ProductPickerRules::productMaps(m_chosen); }
    // Variants mode: the row's map (empty when out of range).
    Q_INVOKABLE QVariantMap variantAt(int row) const;
    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void modeChanged();
    void changed();
    void chosenChanged();

protected:
    void attached(Scope &scope) override;

private:
    void start();
    void startLoad(int page, bool initial = false);
    QCoro::Task<void> load(int page, bool initial);
    QList<bool> chosenFlags(const QList<QVariantMap> &rows) const;

    bool m_variants = false;
    QVariant m_chosenBefore;
    bool m_started = false;
    ProductPickerRows *m_rows;
    QList<SellerProductRow> m_productRows;
    QList<InventoryRow> m_variantRows;
    QList<MarketingProductRef> m_chosen;
    QString m_query;
    std::unique_ptr<Debouncer> m_debouncer;
    int m_page = 1;
    bool m_hasMore = false;
    bool m_loading = true;
    bool m_loadingMore = false;
    QVariantMap m_error;
    quint64 m_loadNumber = 0;
};

// The sheets, opened from QML; each gives a promise of what the sheet closed with.
class ProductPickers : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // The title is the picker field's label.
    Q_INVOKABLE QJSValue pickProducts(QQuickItem *context, const QVariant &chosen, const QString &title);
    Q_INVOKABLE QJSValue pickVariant(QQuickItem *context);

    static const char *sheetContent();
    static QVariantMap productSheetSettings(const QString &title);
    static QVariantMap variantSheetSettings();
};

// The same from C++: the chosen products (none when dismissed), and the clicked
// inventory row (none when dismissed).
QCoro::Task<std::optional<QList<MarketingProductRef>>> showProductMultiSelectSheet(QQuickItem *context,
                                                                                   QList<MarketingProductRef> chosen,
                                                                                   QString title);
QCoro::Task<std::optional<InventoryRow>> showVariantSearchSheet(QQuickItem *context);
