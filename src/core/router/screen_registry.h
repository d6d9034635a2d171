#pragma once
#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

// Where each screen's QML lives, by the screen's name as the route table names it
// ("ProductScreen" -> qrc:/Kelvaro/features/customer/product/ProductScreen.qml).
// Every QML file of the module is found by its file name (QML file names are unique),
// so a feature registers its screen by adding the file; add() registers one
// explicitly (tests, or a screen whose file is named otherwise). A screen that is
// not there yet is shown by the placeholder page.
class ScreenRegistry : public QObject {
    Q_OBJECT
public:
    explicit ScreenRegistry(QObject *parent = nullptr);

    // Reads the QML files of the module under a resource folder (":/Kelvaro").
    void scan(const QString &resourceRoot = QStringLiteral(":/Kelvaro"));
    void add(const QString &screen, const QUrl &url);

    bool has(const QString &screen) const { return m_urls.contains(screen); }
    QUrl urlFor(const QString &screen) const;

    static QUrl placeholderPage();
    static QUrl placeholderShellFrame();

private:
    // A screen's resource path (":/Kelvaro/...") or, when added, its address.
    QHash<QString, QString> m_urls;
};

class Scope;
ScreenRegistry *screenRegistryProvider(Scope &scope);
