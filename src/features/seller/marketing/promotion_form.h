#pragma once
// The promotion form ("/s/promotions/form") as QML reaches it:
//
//   PromotionForm { view: root; promotion: root.promotion }
//
// The route's extra is the promotion to edit (any other value makes a new one). The form
// keeps what is typed and chosen; saving checks the name, the priority (empty is 0; text
// that cannot be read as a whole number, or one above 65535, stops the save under its
// field), the value by type and the maximum discount (empty is no cap, unreadable text
// stops the save), the products of a "products" scope and the order of the two instants,
// then creates the promotion or sends the edit, shows the server's field messages under
// their fields and reports `saved` with the promotion the server returned.
//
// A free-shipping promotion keeps its type: the form shows it as a fixed type without
// value and cap fields, and its edit leaves the type, value and cap keys out of the
// body so the server keeps them. New promotions offer percent and amount only.
#include "core/scope/scope_element.h"
#include "features/seller/marketing/seller_promotion.h"
#include "features/seller/widgets/field_errors.h"

#include <QCoroTask>
#include <QMap>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

struct PromotionFormRules {
    static constexpr qint64 maxPriority = 65535;
    // The twelve badge swatches, in order.
    static QStringList swatches();
    static std::optional<QString> nameError(const QString &text);
    // Empty is 0; unreadable text or a number above 65535 is refused.
    static std::optional<QString> priorityError(const QString &text);
    // Percent 1..100, amount 1 or more; none for free shipping.
    static std::optional<QString> valueError(const QString &type, const QString &text);
    // Only text that cannot be read as a whole number (empty is no cap).
    static std::optional<QString> maxDiscountError(const QString &text);
    // The end not after the start, both being set.
    static bool rangeWrong(const std::optional<QDateTime> &start, const std::optional<QDateTime> &end);
};

class PromotionFormView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(PromotionForm)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(QVariant promotion READ promotion WRITE setPromotion NOTIFY promotionChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY promotionChanged)
    Q_PROPERTY(QString title READ title NOTIFY promotionChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY promotionChanged)
    // The starting texts: name, badge, description, priority, value, max_discount_toman.
    Q_PROPERTY(QVariantMap start READ start NOTIFY promotionChanged)
    // "percent" or "amount"; "free_shipping" for a free-shipping promotion being edited.
    Q_PROPERTY(QString type READ type NOTIFY typeChanged)
    Q_PROPERTY(bool freeShipping READ freeShipping NOTIFY typeChanged)
    // The badge colour as chosen ("#e11d48" for a new one; empty for none).
    Q_PROPERTY(QString color READ color NOTIFY colorChanged)
    // The colour for the preview as "#rrggbb"; empty when it cannot be read.
    Q_PROPERTY(QString previewColor READ previewColor NOTIFY colorChanged)
    Q_PROPERTY(QStringList swatches READ swatches CONSTANT)
    Q_PROPERTY(QString productScope READ productScope NOTIFY scopeChanged)
    // [{id, name}] of the chosen products.
    Q_PROPERTY(QVariantList products READ products NOTIFY productsChanged)
    // UTC texts, empty for none (the date-time field's form).
    Q_PROPERTY(QString startsAt READ startsAt NOTIFY scheduleChanged)
    Q_PROPERTY(QString endsAt READ endsAt NOTIFY scheduleChanged)
    Q_PROPERTY(bool flashSale READ flashSale NOTIFY flagsChanged)
    Q_PROPERTY(bool stackable READ stackable NOTIFY flagsChanged)
    Q_PROPERTY(bool active READ active NOTIFY flagsChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    // Control -> the message under it: "name", "badge", "color", "description",
    // "priority", "value" (the server's "value" or "value_toman" by type),
    // "max_discount_toman", "scope" (of "product_ids", else of "scope"), "starts_at",
    // "ends_at"; and the local messages of the fields that cannot be sent.
    Q_PROPERTY(QVariantMap errors READ errors NOTIFY errorsChanged)
public:
    explicit PromotionFormView(QObject *parent = nullptr);
    ~PromotionFormView() override;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    QVariant promotion() const;
    void setPromotion(const QVariant &value);
    bool editing() const { return m_original.has_value(); }
    QString title() const;
    QString subtitle() const;
    QVariantMap start() const;
    QString type() const { return m_type; }
    bool freeShipping() const { return m_type == u"free_shipping"; }
    QString color() const { return m_color.value_or(QString()); }
    QString previewColor() const;
    QStringList swatches() const { return PromotionFormRules::swatches(); }
    QString productScope() const { return m_scope; }
    QVariantList products() const;
    QString startsAt() const;
    QString endsAt() const;
    bool flashSale() const { return m_flashSale; }
    bool stackable() const { return m_stackable; }
    bool active() const { return m_active; }
    bool saving() const { return m_saving; }
    QVariantMap errors() const;

    // A typed text: "name", "badge", "description", "priority", "value" or "max_discount_toman".
    Q_INVOKABLE void setText(const QString &field, const QString &text);
    // The text kept for a field (a field made anew starts from it).
    Q_INVOKABLE QString textOf(const QString &field) const { return m_texts.value(field); }
    // "percent" or "amount"; another type empties the value. A free-shipping promotion
    // keeps its type.
    Q_INVOKABLE void setType(const QString &type);
    Q_INVOKABLE void setColor(const QString &color);
    Q_INVOKABLE void setProductScope(const QString &scope);
    // [{id, name}] as the picker gives them.
    Q_INVOKABLE void setProducts(const QVariantList &list);
    Q_INVOKABLE void removeProduct(qint64 id);
    Q_INVOKABLE void setStartsAt(const QString &instant);
    Q_INVOKABLE void setEndsAt(const QString &instant);
    // "flashSale", "stackable" or "active".
    Q_INVOKABLE void setFlag(const QString &flag, bool on);
    // The field validators: the message, or an empty text.
    Q_INVOKABLE QString nameError(const QString &text) const;
    Q_INVOKABLE QString priorityError(const QString &text) const;
    Q_INVOKABLE QString valueError(const QString &text) const;
    Q_INVOKABLE QString maxDiscountError(const QString &text) const;
    // What would be sent now; none while a field cannot be read.
    std::optional<PromotionInput> input() const;
    Q_INVOKABLE void save();
    QCoro::Task<void> saveTask();
    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void viewChanged();
    void promotionChanged();
    void typeChanged();
    void colorChanged();
    void scopeChanged();
    void productsChanged();
    void scheduleChanged();
    void flagsChanged();
    void savingChanged();
    void errorsChanged();
    // The server took the form; the page closes with the promotion.
    void saved(const QVariant &promotion);

protected:
    void attached(Scope &) override {}

private:
    void reset();
    void setErrors(FieldErrors errors, QMap<QString, QString> local = {});

    QPointer<QQuickItem> m_view;
    std::optional<SellerPromotion> m_original;
    QMap<QString, QString> m_texts;
    QString m_type = QStringLiteral("percent");
    std::optional<QString> m_color;
    QString m_scope = QStringLiteral("all");
    QList<MarketingProductRef> m_products;
    std::optional<QDateTime> m_startsAt, m_endsAt;
    bool m_flashSale = false;
    bool m_stackable = true;
    bool m_active = true;
    bool m_saving = false;
    FieldErrors m_errors;
    QMap<QString, QString> m_localErrors;
};
