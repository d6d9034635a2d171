/*
 * Exposes a selection of the ThreadTexts functions to QML as constant string properties of a
 * singleton; the macro writes each property with its getter, which calls the function of the same
 * name.
 */
#pragma once
// The conversation's view texts for QML (ThreadTexts.noMessagesYet, ...).
#include "shared/thread/thread_texts.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class ThreadTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ThreadTexts)
    QML_SINGLETON
#define THREAD_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return ThreadTexts::name(); } \
private:
    THREAD_TEXT(noMessagesYet)
    THREAD_TEXT(you)
    THREAD_TEXT(fileFallbackName)
    THREAD_TEXT(attachImage)
    THREAD_TEXT(attach)
    THREAD_TEXT(of)
    THREAD_TEXT(writeYourMessage)
#undef THREAD_TEXT
public:
    using QObject::QObject;
};
