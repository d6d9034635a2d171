/*
 * Offers one set of texts to both C++ and QML. The struct is the source, and the QML singleton
 * stores nothing: its getters forward to the struct, so both sides read the same wording. The
 * singleton is registered under the struct's name, which is why its C++ class needs another one. A
 * new fixed text for QML needs a function in the struct plus a property and a getter in the class.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The Persian texts of the splash and update-required pages.
struct StartupTexts {
    static QString productName();
    static QString latinProductName();
    static QString tagline();
    static QString updateBadge();
    static QString updateTitle();
    // Both versions are shown with Persian digits.
    static QString updateExplanation(const QString &installed, const QString &minimum);
    static QString downloadButton();
    static QString checkAgainButton();
    static QString openFailed();
};

// The same texts for QML (StartupTexts.tagline, ...).
class StartupTextsApi : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(StartupTexts)
    QML_SINGLETON
    Q_PROPERTY(QString productName READ productName CONSTANT)
    Q_PROPERTY(QString latinProductName READ latinProductName CONSTANT)
    Q_PROPERTY(QString tagline READ tagline CONSTANT)
    Q_PROPERTY(QString updateBadge READ updateBadge CONSTANT)
    Q_PROPERTY(QString updateTitle READ updateTitle CONSTANT)
    Q_PROPERTY(QString downloadButton READ downloadButton CONSTANT)
    Q_PROPERTY(QString checkAgainButton READ checkAgainButton CONSTANT)
    Q_PROPERTY(QString openFailed READ openFailed CONSTANT)
public:
    using QObject::QObject;
    // Inside this class StartupTexts still means the struct, since the registered name exists only
    // in QML.
    QString productName() const { return StartupTexts::productName(); }
    QString latinProductName() const { return StartupTexts::latinProductName(); }
    QString tagline() const { return StartupTexts::tagline(); }
    QString updateBadge() const { return StartupTexts::updateBadge(); }
    QString updateTitle() const { return StartupTexts::updateTitle(); }
    QString downloadButton() const { return StartupTexts::downloadButton(); }
    QString checkAgainButton() const { return StartupTexts::checkAgainButton(); }
    QString openFailed() const { return StartupTexts::openFailed(); }
    // Invokable because it takes arguments, which a property cannot. A QML binding that passes
    // version properties here is evaluated again when they notify a change.
    Q_INVOKABLE QString updateExplanation(const QString &installed, const QString &minimum) const
    {
        return StartupTexts::updateExplanation(installed, minimum);
    }
};
