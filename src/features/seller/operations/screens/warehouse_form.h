#pragma once
// The warehouse form ("/s/warehouses/form") as QML reaches it:
//
//   WarehouseForm { view: root; warehouse: root.warehouse }
//
// The route's extra is the warehouse to edit (any other value, or none, makes a new
// one). The form keeps what is typed and chosen; saving checks the name and the code,
// sends a new warehouse whole and an edited one as its changes only (nothing at all
// when nothing changed), shows the server's field messages under their fields, and
// reports `saved` once the server took it, for the page to close with true.
#include "core/scope/scope_element.h"
#include "features/seller/operations/models/seller_warehouse.h"
#include "features/seller/operations/models/warehouse_input.h"
#include "features/seller/widgets/field_errors.h"

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

struct WarehouseFormRules {
    // "نام انبار را وارد کنید." for a name that is empty after trimming.
    static std::optional<QString> nameError(const QString &text);
    // A code that is not blank must be ASCII letters, digits, "-" and "_" once trimmed.
    static std::optional<QString> codeError(const QString &text);
    // The priority as sent: 0 for an empty field, at most WarehouseInput::maxPriority;
    // none when the text cannot be read as a whole number.
    static std::optional<qint64> priority(const QString &text);
    // The server's fields whose first message shows under a control.
    static QStringList fieldKeys();
};

class WarehouseFormView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(WarehouseForm)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(QVariant warehouse READ warehouse WRITE setWarehouse NOTIFY warehouseChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY warehouseChanged)
    Q_PROPERTY(QString title READ title NOTIFY warehouseChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY warehouseChanged)
    // The starting texts: name, code, address, phone, manager, priority.
    Q_PROPERTY(QVariantMap start READ start NOTIFY warehouseChanged)
    Q_PROPERTY(QVariant provinceId READ provinceId NOTIFY placeChanged)
    Q_PROPERTY(QString provinceName READ provinceName NOTIFY placeChanged)
    Q_PROPERTY(QVariant cityId READ cityId NOTIFY placeChanged)
    Q_PROPERTY(QString cityName READ cityName NOTIFY placeChanged)
    Q_PROPERTY(bool active READ active NOTIFY flagsChanged)
    Q_PROPERTY(bool isDefault READ isDefault NOTIFY flagsChanged)
    Q_PROPERTY(bool pickup READ pickup NOTIFY flagsChanged)
    // The warehouse being edited is the default: its default switch shows on, fixed.
    Q_PROPERTY(bool defaultFixed READ defaultFixed NOTIFY warehouseChanged)
    Q_PROPERTY(bool defaultEnabled READ defaultEnabled NOTIFY flagsChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    // Field -> the message under it: the server's first message of each field (and a
    // priority that cannot be read); "switches" holds the one of "is_default", else
    // of "is_active".
    Q_PROPERTY(QVariantMap errors READ errors NOTIFY errorsChanged)
    Q_PROPERTY(QVariantMap texts READ texts CONSTANT)
public:
    explicit WarehouseFormView(QObject *parent = nullptr);
    ~WarehouseFormView() override;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    QVariant warehouse() const;
    void setWarehouse(const QVariant &value);
    bool editing() const { return m_original.has_value(); }
    QString title() const;
    QString subtitle() const;
    QVariantMap start() const;
    QVariant provinceId() const { return m_provinceId ? QVariant(*m_provinceId) : QVariant(); }
    QString provinceName() const { return m_provinceName; }
    QVariant cityId() const { return m_cityId ? QVariant(*m_cityId) : QVariant(); }
    QString cityName() const { return m_cityName; }
    bool active() const { return m_active; }
    bool isDefault() const { return m_default; }
    bool pickup() const { return m_pickup; }
    bool defaultFixed() const { return m_original && m_original->isDefault; }
    bool defaultEnabled() const { return m_active && !defaultFixed(); }
    bool saving() const { return m_saving; }
    QVariantMap errors() const;
    QVariantMap texts() const;

    // A typed text: "name", "code", "address", "phone", "manager" or "priority".
    Q_INVOKABLE void setText(const QString &field, const QString &text);
    // Another province clears the city.
    Q_INVOKABLE void setProvince(qint64 id, const QString &name);
    Q_INVOKABLE void setCity(qint64 id, const QString &name);
    // Off also turns the default off, unless the warehouse is the default already.
    Q_INVOKABLE void setActive(bool on);
    // Only while active and not the default already.
    Q_INVOKABLE void setDefault(bool on);
    Q_INVOKABLE void setPickup(bool on);
    // The field validators: the message, or an empty text.
    Q_INVOKABLE QString nameError(const QString &text) const;
    Q_INVOKABLE QString codeError(const QString &text) const;
    // What would be sent now (the priority as it would be read).
    WarehouseInput input() const;
    Q_INVOKABLE void save();
    QCoro::Task<void> saveTask();
    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void viewChanged();
    void warehouseChanged();
    void placeChanged();
    void flagsChanged();
    void savingChanged();
    void errorsChanged();
    // The server took the form: the page closes with true.
    void saved();

protected:
    void attached(Scope &) override {}

private:
    void reset();
    void setErrors(FieldErrors errors, std::optional<QString> priorityError = std::nullopt);

    QPointer<QQuickItem> m_view;
    std::optional<SellerWarehouse> m_original;
    QString m_name, m_code, m_address, m_phone, m_manager, m_priority = QStringLiteral("0");
    std::optional<qint64> m_provinceId, m_cityId;
    QString m_provinceName, m_cityName;
    bool m_active = true;
    bool m_default = false;
    bool m_pickup = false;
    bool m_saving = false;
    FieldErrors m_errors;
    std::optional<QString> m_priorityError;
};
