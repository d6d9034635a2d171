#pragma once
// The profile form's work: what the fields start with (the signed-in user's record,
// the birth date in the Jalali calendar), the checks of the fields, the Jalali
// choosers' lists, and the save, picture upload and picture removal.
#include "core/scope/scope_element.h"

#include <QCoroTask>
#include <QJSValue>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

struct User;

class ProfileEditor : public ScopeElement {
    Q_OBJECT
    QML_ELEMENT
    // A profile save or a picture upload is on its way (shared by every profile view).
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The server's first message per field of the last refused save.
    Q_PROPERTY(QVariantMap fieldErrors READ fieldErrors NOTIFY changed)
    // The choosers' lists: [{value, label}], years newest first.
    Q_PROPERTY(QVariantList years READ years CONSTANT)
    Q_PROPERTY(QVariantList months READ months CONSTANT)
public:
    struct Input {
        QString name;
        QString nationalCode;
        int year = 0; // 0: not chosen
        int month = 0;
        int day = 0;
        QString gender; // "" for none
        bool newsletter = false;
    };

    explicit ProfileEditor(QObject *parent = nullptr);

    bool busy() const;
    QVariantMap fieldErrors() const { return m_fieldErrors; }
    QVariantList years() const;
    QVariantList months() const;

    // {name, nationalCode, year, month, day, gender, newsletter} of a user record; the
    // birth date's parts are 0 when it is absent or cannot be read.
    static QVariantMap seedOf(const User &user);
    Q_INVOKABLE QVariantMap seed() const;
    // The length of a Jalali month; 31 while year or month is not chosen.
    static int daysIn(int year, int month);
    Q_INVOKABLE int monthLength(int year, int month) const { return daysIn(year, month); }
    Q_INVOKABLE QString checkName(const QString &text) const;
    Q_INVOKABLE QString checkNationalCode(const QString &text) const;
    // The birth date as sent ("1992-05-14"): empty when no part is chosen, none when
    // the date is partial or does not exist.
    static std::optional<QString> birthDateOf(int year, int month, int day);

    // "saved", "invalid" (a field check failed), "badDate" (nothing sent) or "refused".
    QCoro::Task<QString> save(Input input);
    Q_INVOKABLE QJSValue submit(const QString &name, const QString &nationalCode, int year, int month, int day,
                                const QString &gender, bool newsletter);
    Q_INVOKABLE QJSValue uploadAvatar(const QString &path);
    // Takes the answer's user (or the profile read again) into the session.
    QCoro::Task<void> removeAvatar();
    Q_INVOKABLE QJSValue deleteAvatar();

    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void busyChanged();
    void changed();
    // A refusal without field errors.
    void failed(const QVariantMap &error);

protected:
    void attached(Scope &scope) override;

private:
    QVariantMap m_fieldErrors;
};
