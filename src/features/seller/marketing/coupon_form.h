#pragma once
// The coupon form ("/s/coupons/form") as QML reaches it:
//
//   CouponForm { view: root; coupon: root.coupon }
//
// The route's extra is the coupon to edit (any other value makes a new one). The form
// keeps what is typed and chosen; saving checks the code, the value and the four limits
// (an empty limit is "no limit", a number is sent, 0 as 0, and text that cannot be read
// as a whole number stops the save under its field), the products of a "products"
// scope and the order of the two instants, then creates the coupon or sends the edit
// (without "code" when the code was left as it was), shows the server's field messages
// under their fields and reports `saved` with the coupon the server returned.
#include "core/scope/scope_element.h"
#include "features/seller/marketing/seller_coupon.h"
#include "features/seller/widgets/field_errors.h"

#include <QCoroTask>
#include <QMap>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

struct CouponFormRules {
    // The code as typed into its field: only A-Z, a-z, digits, "_" and "-", upper-cased,
    // 40 characters at most.
    static QString filterCode(const QString &text);
    static std::optional<QString> codeError(const QString &text);
    // The value field of a type: percent 1..100, amount 1 or more; none for free shipping.
    static std::optional<QString> valueError(const QString &type, const QString &text);
    // A limit field's message: only for text that cannot be read as a whole number.
    static std::optional<QString> limitError(const QString &text);
    // The end not after the start, both being set.
    static bool rangeWrong(const std::optional<QDateTime> &start, const std::optional<QDateTime> &end);
    // The typed texts of the limit fields, by their keys in the body.
    static QStringList limitKeys();
};

class CouponFormView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(CouponForm)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(QVariant coupon READ coupon WRITE setCoupon NOTIFY couponChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY couponChanged)
    Q_PROPERTY(QString title READ title NOTIFY couponChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY couponChanged)
    // The starting texts: code, name, value, min_order_toman, max_discount_toman,
    // usage_limit, per_user_limit.
    Q_PROPERTY(QVariantMap start READ start NOTIFY couponChanged)
    Q_PROPERTY(QString type READ type NOTIFY typeChanged)
    Q_PROPERTY(QString productScope READ productScope NOTIFY scopeChanged)
    // [{id, name}] of the covered and of the excluded products.
    Q_PROPERTY(QVariantList products READ products NOTIFY productsChanged)
    Q_PROPERTY(QVariantList excluded READ excluded NOTIFY productsChanged)
    // UTC texts, empty for none (the date-time field's form).
    Q_PROPERTY(QString startsAt READ startsAt NOTIFY validityChanged)
    Q_PROPERTY(QString endsAt READ endsAt NOTIFY validityChanged)
    Q_PROPERTY(bool rangeWrong READ rangeWrong NOTIFY validityChanged)
    Q_PROPERTY(bool active READ active NOTIFY flagsChanged)
    Q_PROPERTY(bool isPublic READ isPublic NOTIFY flagsChanged)
    Q_PROPERTY(bool firstOrderOnly READ firstOrderOnly NOTIFY flagsChanged)
    Q_PROPERTY(bool excludeDiscounted READ excludeDiscounted NOTIFY flagsChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    // Control -> the message under it: "code", "name", "type", "value" (the server's
    // "value" or "value_toman" by type), the four limits by their keys, "scope" (of
    // "product_ids", else of "scope"), "exclude_product_ids", "starts_at", "ends_at".
    Q_PROPERTY(QVariantMap errors READ errors NOTIFY errorsChanged)
    Q_PROPERTY(QVariantMap texts READ texts CONSTANT)
public:
    explicit CouponFormView(QObject *parent = nullptr);
    ~CouponFormView() override;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    QVariant coupon() const;
    void setCoupon(const QVariant &value);
    bool editing() const { return m_original.has_value(); }
    QString title() const;
    QString subtitle() const;
    QVariantMap start() const;
    QString type() const { return m_type; }
    QString productScope() const { return m_scope; }
    QVariantList products() const;
    QVariantList excluded() const;
    QString startsAt() const;
    QString endsAt() const;
    bool rangeWrong() const { return CouponFormRules::rangeWrong(m_startsAt, m_endsAt); }
    bool active() const { return m_active; }
    bool isPublic() const { return m_public; }
    bool firstOrderOnly() const { return m_firstOrderOnly; }
    bool excludeDiscounted() const { return m_excludeDiscounted; }
    bool saving() const { return m_saving; }
    QVariantMap errors() const;
    QVariantMap texts() const;

    // A typed text: "code", "name", "value" or a limit's key.
    Q_INVOKABLE void setText(const QString &field, const QString &text);
    // The text kept for a field (a field made anew starts from it).
    Q_INVOKABLE QString textOf(const QString &field) const { return m_texts.value(field); }
    // Another type empties the value.
    Q_INVOKABLE void setType(const QString &type);
    Q_INVOKABLE void setProductScope(const QString &scope);
    // [{id, name}] as the picker gives them.
    Q_INVOKABLE void setProducts(const QVariantList &list);
    Q_INVOKABLE void setExcluded(const QVariantList &list);
    Q_INVOKABLE void removeProduct(qint64 id);
    Q_INVOKABLE void removeExcluded(qint64 id);
    Q_INVOKABLE void setStartsAt(const QString &instant);
    Q_INVOKABLE void setEndsAt(const QString &instant);
    // "active", "public", "firstOrderOnly" or "excludeDiscounted".
    Q_INVOKABLE void setFlag(const QString &flag, bool on);
    Q_INVOKABLE QString filterCode(const QString &text) const { return CouponFormRules::filterCode(text); }
    // The field validators: the message, or an empty text.
    Q_INVOKABLE QString codeError(const QString &text) const;
    Q_INVOKABLE QString valueError(const QString &text) const;
    Q_INVOKABLE QString limitError(const QString &text) const;
    // What would be sent now; none while a field cannot be read.
    std::optional<CouponInput> input() const;
    Q_INVOKABLE void save();
    QCoro::Task<void> saveTask();
    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void viewChanged();
    void couponChanged();
    void typeChanged();
    void scopeChanged();
    void productsChanged();
    void validityChanged();
    void flagsChanged();
    void savingChanged();
    void errorsChanged();
    // The server took the form; the page closes with the coupon.
    void saved(const QVariant &coupon);

protected:
    void attached(Scope &) override {}

private:
    void reset();
    void setErrors(FieldErrors errors, QMap<QString, QString> local = {});

    QPointer<QQuickItem> m_view;
    std::optional<SellerCoupon> m_original;
    QMap<QString, QString> m_texts;
    QString m_type = QStringLiteral("percent");
    QString m_scope = QStringLiteral("all");
    QList<MarketingProductRef> m_products, m_excluded;
    std::optional<QDateTime> m_startsAt, m_endsAt;
    bool m_active = true;
    bool m_public = false;
    bool m_firstOrderOnly = false;
    bool m_excludeDiscounted = false;
    bool m_saving = false;
    FieldErrors m_errors;
    QMap<QString, QString> m_localErrors;
};
