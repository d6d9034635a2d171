/*
 * Forwards someUser() to a QML singleton; the property is CONSTANT, so bindings read it without
 * watching for changes.
 */
#pragma once
// The account's view texts for QML (AccountTexts.someUser, ...).
#include "features/customer/account/models/account_texts.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class AccountTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AccountTexts)
    QML_SINGLETON
    Q_PROPERTY(QString someUser READ someUser CONSTANT)
public:
    using QObject::QObject;
    QString someUser() const { return AccountTexts::someUser(); }
};
