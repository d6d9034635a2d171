#pragma once
// The comparison screen's data: the full records of the listed products, fetched in
// one request keyed by their sorted ids, and the table built from the summaries and
// whatever full records are there.
//
//   CompareTable { id: table }   // .headers, .rows, .loading, .failed, .retry()
#include "core/async/async_value.h"
#include "core/scope/scope_element.h"
#include "features/customer/catalog/product_models.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class Scope;

struct CompareTexts {
    static QString title() { return QStringLiteral("مقایسه"); }
    static QString clearTooltip() { return QStringLiteral("پاک کردن فهرست"); }
    static QString clearQuestion() { return QStringLiteral("پاک کردن فهرست مقایسه؟"); }
    static QString clearConfirm() { return QStringLiteral("پاک کن"); }
    static QString emptyTitle() { return QStringLiteral("فهرست مقایسه خالی است"); }
    static QString emptyMessage();
    static QString browseProducts() { return QStringLiteral("مشاهدهٔ محصولات"); }
    static QString detailsFailed() { return QStringLiteral("دریافت مشخصات کامل ممکن نشد؛ فقط اطلاعات پایه نمایش داده می‌شود."); }
    static QString view() { return QStringLiteral("مشاهده"); }
    static QString remove() { return QStringLiteral("حذف از مقایسه"); }
};

class CompareTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(CompareTexts)
    QML_SINGLETON
#define COMPARE_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return CompareTexts::name(); } \
private:
    COMPARE_TEXT(clearTooltip)
    COMPARE_TEXT(clearQuestion)
    COMPARE_TEXT(clearConfirm)
    COMPARE_TEXT(emptyTitle)
    COMPARE_TEXT(emptyMessage)
    COMPARE_TEXT(browseProducts)
    COMPARE_TEXT(detailsFailed)
    COMPARE_TEXT(view)
    COMPARE_TEXT(remove)
#undef COMPARE_TEXT
public:
    using QObject::QObject;
};

// One row of the table: its label and one value per listed product, in list order.
struct CompareRow {
    QString label;
    QStringList values;
    bool operator==(const CompareRow &) const = default;
};

struct CompareRules {
    // The ids sorted ascending and joined with "," ("3,7,12").
    static QString detailsKey(const QList<ProductCard> &cards);
    // The integers of a key, in its order; pieces that are not integers are dropped.
    static QList<qint64> idsOfKey(const QString &key);
    // The fixed rows and then one row per attribute name, first met first.
    static QList<CompareRow> rows(const QList<ProductCard> &cards, const QList<Product> &details);
    // "می‌توانید ۳ کالای دیگر اضافه کنید." below four products, else empty.
    static QString moreLine(int count);
    static QVariantMap header(const ProductCard &card);
};

// The full records of a details key, while a screen watches it.
std::shared_ptr<AsyncValue<QList<Product>>> compareDetailsProvider(Scope &scope, const QString &key);

class CompareTable : public ScopeElement {
    Q_OBJECT
    QML_ELEMENT
    // The listed products as headers: {id, name, slug, imageUrl, price, comparePrice,
    // percent, inStock, ratingAverage, ratingCount}.
    Q_PROPERTY(QVariantList headers READ headers NOTIFY changed)
    // [{label, values: [...]}]
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString moreLine READ moreLine NOTIFY changed)
    // The details are on their way and none are held.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // The details failed and none are held.
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
public:
    explicit CompareTable(QObject *parent = nullptr);
    ~CompareTable() override;

    QVariantList headers() const { return m_headers; }
    QVariantList rows() const { return m_rows; }
    int count() const { return int(m_cards.size()); }
    QString title() const;
    QString moreLine() const { return CompareRules::moreLine(count()); }
    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }

    Q_INVOKABLE void retry();
    Q_INVOKABLE void remove(qint64 id);
    Q_INVOKABLE void clear();

    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void changed();

protected:
    void attached(Scope &scope) override;

private:
    void listChanged();
    void showDetails();

    QList<ProductCard> m_cards;
    QString m_key;
    std::shared_ptr<AsyncValue<QList<Product>>> m_details;
    QMetaObject::Connection m_link;
    QVariantList m_headers;
    QVariantList m_rows;
    bool m_loading = false;
    bool m_failed = false;
};
