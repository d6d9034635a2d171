#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// One piece of server HTML as HtmlView draws it: running text, or a table that a
// rich view scrolls sideways on its own.
struct HtmlBlock {
    enum Kind { Text, Table };
    Kind kind = Text;
    QString html;
    bool operator==(const HtmlBlock &) const = default;
};

// The preparation of server HTML for the rich-text renderer.
struct HtmlContent {
    // Empty or only white space.
    static bool isBlank(const QString &html);
    // Adds the per-element style declarations: quotations, code and table cells in
    // rich views; headings, paragraphs and images always; full-width tables unless
    // nested. The server's own inline declarations come after ours and win.
    static QString styled(const QString &html, bool rich, bool nested, bool dark);
    // Splits out the top-level tables when the view is rich and not nested; otherwise
    // the whole text is one block.
    static QList<HtmlBlock> blocks(const QString &html, bool rich, bool nested);
    // Sends every http(s) image through the image loader (image://<provider>/...),
    // asking it for pictures at most maxWidth wide; relative sources are resolved
    // against `base`; other sources (files, data, other schemes) are dropped.
    static QString routeImages(const QString &html, const QString &provider, int maxWidth, const QUrl &base = {});
};

// QML's access: HtmlTools.blocks(html, rich, nested, dark, maxImageWidth) gives a list
// of {kind: "text"|"table", html}.
class HtmlTools : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    static HtmlTools *create(QQmlEngine *engine, QJSEngine *);
    Q_INVOKABLE bool isBlank(const QString &html) const { return HtmlContent::isBlank(html); }
    Q_INVOKABLE QVariantList blocks(const QString &html, bool rich, bool nested, bool dark, int maxImageWidth) const;

private:
    QUrl m_base;
};
