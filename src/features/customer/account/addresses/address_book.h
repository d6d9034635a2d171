#pragma once
// The address book and the address form for QML: the saved addresses with their
// delete and default actions and the form's own checks and its request body (the
// form's province list is ProvinceList of shared/geo).
//
//   AddressBook { id: book }          // .items, .loading, .failed, .remove(id), .save(inputs, id)
#include "core/api/json.h"
#include "core/scope/scope_element.h"

#include <QCoroTask>
#include <QJSValue>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

struct Address;
class AddressesController;

// Every user text of the address book and the address form.
struct AddressTexts {
    static QString bookTitle() { return QStringLiteral("آدرس‌های من"); }
    static QString newAddress() { return QStringLiteral("آدرس جدید"); }
    static QString editAddress() { return QStringLiteral("ویرایش آدرس"); }
    static QString emptyTitle() { return QStringLiteral("هنوز آدرسی ثبت نکرده‌اید"); }
    static QString emptyMessage() { return QStringLiteral("برای ارسال سفارش‌ها یک آدرس اضافه کنید."); }
    static QString addAddress() { return QStringLiteral("افزودن آدرس"); }
    static QString defaultBadge() { return QStringLiteral("پیش‌فرض"); }
    static QString edit() { return QStringLiteral("ویرایش"); }
    static QString remove() { return QStringLiteral("حذف"); }
    static QString makeDefault() { return QStringLiteral("انتخاب پیش‌فرض"); }
    static QString removeQuestion() { return QStringLiteral("آدرس حذف شود؟"); }
    static QString removed() { return QStringLiteral("آدرس حذف شد."); }
    static QString created() { return QStringLiteral("آدرس ذخیره شد."); }
    static QString updated() { return QStringLiteral("آدرس ویرایش شد."); }
    static QString titleLabel() { return QStringLiteral("عنوان آدرس (مثلاً خانه)"); }
    static QString receiverName() { return QStringLiteral("نام گیرنده"); }
    static QString receiverMobile() { return QStringLiteral("موبایل گیرنده"); }
    static QString province() { return QStringLiteral("استان"); }
    static QString city() { return QStringLiteral("شهر"); }
    static QString addressLine() { return QStringLiteral("نشانی کامل"); }
    static QString addressLineName() { return QStringLiteral("نشانی"); }
    static QString plaque() { return QStringLiteral("پلاک"); }
    static QString unit() { return QStringLiteral("واحد"); }
    static QString postalCode() { return QStringLiteral("کد پستی"); }
    static QString defaultSwitch() { return QStringLiteral("آدرس پیش‌فرض"); }
    static QString defaultSwitchHint() { return QStringLiteral("در تسویه حساب به‌صورت خودکار انتخاب می‌شود."); }
    static QString submitNew() { return QStringLiteral("ثبت آدرس"); }
    static QString submitEdit() { return QStringLiteral("ذخیره تغییرات"); }
    static QString chooseProvinceCity() { return QStringLiteral("استان و شهر را انتخاب کنید."); }
    static QString filledFromMap() { return QStringLiteral("نشانی از روی نقشه تکمیل شد؛ لطفاً بررسی و در صورت نیاز اصلاح کنید."); }
    // "علی رضایی · ۰۹۱۲ ۰۰۰ ۰۰۰۱ · کد پستی ۱۴۳۶۷۴۳۷۱۱" (without the postal part when empty).
    static QString receiverLine(const Address &address);
};

class AddressTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AddressTexts)
    QML_SINGLETON
#define ADDRESS_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return AddressTexts::name(); } \
private:
    ADDRESS_TEXT(bookTitle)
    ADDRESS_TEXT(newAddress)
    ADDRESS_TEXT(editAddress)
    ADDRESS_TEXT(emptyTitle)
    ADDRESS_TEXT(emptyMessage)
    ADDRESS_TEXT(addAddress)
    ADDRESS_TEXT(defaultBadge)
    ADDRESS_TEXT(edit)
    ADDRESS_TEXT(remove)
    ADDRESS_TEXT(makeDefault)
    ADDRESS_TEXT(removeQuestion)
    ADDRESS_TEXT(removed)
    ADDRESS_TEXT(created)
    ADDRESS_TEXT(updated)
    ADDRESS_TEXT(titleLabel)
    ADDRESS_TEXT(receiverName)
    ADDRESS_TEXT(receiverMobile)
    ADDRESS_TEXT(province)
    ADDRESS_TEXT(city)
    ADDRESS_TEXT(addressLine)
    ADDRESS_TEXT(plaque)
    ADDRESS_TEXT(unit)
    ADDRESS_TEXT(postalCode)
    ADDRESS_TEXT(defaultSwitch)
    ADDRESS_TEXT(defaultSwitchHint)
    ADDRESS_TEXT(submitNew)
    ADDRESS_TEXT(submitEdit)
    ADDRESS_TEXT(chooseProvinceCity)
    ADDRESS_TEXT(filledFromMap)
#undef ADDRESS_TEXT
public:
    using QObject::QObject;
};

// The form's rules, without a server. The inputs are the form's values under the
// names "title", "receiverName", "receiverMobile", "postalCode", "address",
// "plaque", "unit", "provinceId", "cityId" (numbers, or absent/null for none),
// "point" ({lat, lng} or null) and "isDefault".
namespace AddressFormRules {
// The message of one input ("receiverName", "receiverMobile", "address",
// "postalCode"); empty when it passes.
QString check(const QString &input, const QString &text);
// The failing inputs of the whole form: input -> message.
QVariantMap checkAll(const QVariantMap &inputs);
// The request body: the twelve keys in the server's order.
JsonValue body(const QVariantMap &inputs);
// The inputs a picked place fills: only "address", "postalCode" and "plaque" that are
// blank, from the place's label, 10-digit postal code and plaque of at most 20
// characters (with ASCII digits). Gives the new values of the filled inputs only.
QVariantMap fillFromMap(const QVariantMap &inputs, const QVariantMap &place);
// The stored address as form inputs (a point only when both coordinates are on Earth).
QVariantMap inputsOf(const Address &address);
} // namespace AddressFormRules

class AddressBookElement : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(AddressBook)
    // Nothing is held yet and a load is on its way.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // The load failed and nothing is held.
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    // {id, title, fullText, receiverLine, isDefault, inputs}
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)
public:
    explicit AddressBookElement(QObject *parent = nullptr);
    ~AddressBookElement() override;

    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    QVariantMap error() const { return m_error; }
    QVariantList items() const { return m_items; }

    // The form inputs of the address with that id, or an empty map.
    Q_INVOKABLE QVariantMap find(qint64 id) const;
    Q_INVOKABLE QJSValue refresh();
    Q_INVOKABLE void retry();
    Q_INVOKABLE QJSValue remove(qint64 id);
    Q_INVOKABLE QJSValue setDefault(qint64 id);
    // Sends the form (an id below 1 or null creates); resolves with the saved id.
    Q_INVOKABLE QJSValue save(const QVariantMap &inputs, const QVariant &id);

    Q_INVOKABLE QVariantMap checkAll(const QVariantMap &inputs) const { return AddressFormRules::checkAll(inputs); }
    Q_INVOKABLE QString check(const QString &input, const QString &text) const { return AddressFormRules::check(input, text); }
    Q_INVOKABLE QVariantMap fillFromMap(const QVariantMap &inputs, const QVariantMap &place) const
    {
        return AddressFormRules::fillFromMap(inputs, place);
    }

    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void changed();

protected:
    void attached(Scope &scope) override;

private:
    void watch();
    void show();
    QCoro::Task<QVariant> send(JsonValue body, std::optional<qint64> id);

    std::shared_ptr<AddressesController> m_holder;
    QMetaObject::Connection m_link;
    bool m_loading = true;
    bool m_failed = false;
    QVariantMap m_error;
    QVariantList m_items;
};
