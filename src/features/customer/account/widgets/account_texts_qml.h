#pragma once
// The account's shared view texts for QML (AccountTexts.noMessagesYet, ...).
#include "features/customer/account/models/account_texts.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class AccountTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AccountTexts)
    QML_SINGLETON
#define ACCOUNT_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return AccountTexts::name(); } \
private:
    ACCOUNT_TEXT(noMessagesYet)
    ACCOUNT_TEXT(you)
    ACCOUNT_TEXT(fileFallbackName)
    ACCOUNT_TEXT(attachImage)
    ACCOUNT_TEXT(attach)
    ACCOUNT_TEXT(of)
    ACCOUNT_TEXT(writeYourMessage)
    ACCOUNT_TEXT(loadMoreFailed)
#undef ACCOUNT_TEXT
public:
    using QObject::QObject;
};
