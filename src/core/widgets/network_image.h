#pragma once
#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQuickAsyncImageProvider>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QNetworkAccessManager;
class QNetworkReply;
class Scope;

// One pending picture of the image loader.
class ImageJob : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void done(const QImage &image);
    void failed(const QString &reason);
};

// The one image loader of the application: http(s) pictures through a network access
// manager with a disk cache under the data directory, decoded no wider than asked and
// kept decoded in a small memory cache. Requests for the same address share one
// download.
class ImageLoader : public QObject {
    Q_OBJECT
public:
    explicit ImageLoader(const QString &cacheDirectory, QObject *parent = nullptr);
    ~ImageLoader() override;

    // maxWidth 0: the picture's own size. The job is owned by the loader and deletes
    // itself after answering; a caller that loses interest disconnects from it.
    ImageJob *load(const QUrl &url, int maxWidth = 0);
    QNetworkAccessManager *network() const { return m_network; }
    // Decodes bytes, scaled down (never up) to at most maxWidth pixels wide.
    static QImage decode(const QByteArray &bytes, int maxWidth);
    // Budgets of the decoded pictures kept for showing again, in KiB: while browsing,
    // and what is left after pages close (the least recently used go first; pictures
    // on screen are held by their views, not by this cache).
    static constexpr int memoryBudgetKiB = 32 * 1024;
    static constexpr int relievedBudgetKiB = 8 * 1024;
    void shrink();
    int decodedKiB() const { return int(m_decoded.totalCost()); }

private:
    struct Pending {
        QPointer<QNetworkReply> reply;
        QList<QPair<QPointer<ImageJob>, int>> waiting;
    };
    void finished(const QString &key);
    QNetworkAccessManager *m_network;
    QHash<QString, Pending> m_pending;
    QCache<QString, QImage> m_decoded;
};

ImageLoader *imageLoaderProvider(Scope &scope);

// The picture chosen for an image reference: `image` is anything that answers
// urlForWidth(width) (an image reference with its size variants) or a plain address;
// when it gives none, `url` is used.
struct ImageChoice {
    static QString pick(const QVariant &image, const QString &url, qreal pixelWidth);
};

// QML's access: ImageTools.pick(image, url, width * devicePixelRatio).
class ImageTools : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QString pick(const QVariant &image, const QString &url, qreal pixelWidth) const
    {
        return ImageChoice::pick(image, url, pixelWidth);
    }
};

// Pictures inside rich text: image://kelvaro-images/<maxWidth>/<encoded address>.
class NetworkImageProvider : public QQuickAsyncImageProvider {
public:
    explicit NetworkImageProvider(ImageLoader *loader) : m_loader(loader) {}
    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;
    static QString providerId() { return QStringLiteral("kelvaro-images"); }
    // Adds the provider to an engine run in a scope, once.
    static void installOn(QQmlEngine *engine);

private:
    QPointer<ImageLoader> m_loader;
};

// A network picture drawn into its box (cover, contain or stretch), with rounded
// corners when `radius` is above 0. A picture bundled with the program ("qrc:/...")
// is read at once; vector ones are drawn at `decodeWidth`.
class NetworkImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(Fit fit READ fit WRITE setFit NOTIFY fitChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(int decodeWidth READ decodeWidth WRITE setDecodeWidth NOTIFY decodeWidthChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QSize imageSize READ imageSize NOTIFY statusChanged)
    // The picture has no transparent pixels (nothing under it shows through).
    Q_PROPERTY(bool opaque READ opaque NOTIFY statusChanged)
public:
    enum Fit { Cover, Contain, Fill };
    Q_ENUM(Fit)
    enum Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)

    explicit NetworkImage(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;

    QString source() const { return m_source; }
    void setSource(const QString &source);
    Fit fit() const { return m_fit; }
    void setFit(Fit fit);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    int decodeWidth() const { return m_decodeWidth; }
    void setDecodeWidth(int width);
    Status status() const { return m_status; }
    QSize imageSize() const { return m_image.size(); }
    bool opaque() const { return !m_image.isNull() && !m_image.hasAlphaChannel(); }

signals:
    void sourceChanged();
    void fitChanged();
    void radiusChanged();
    void decodeWidthChanged();
    void statusChanged();

protected:
    void componentComplete() override;

private:
    void reload();
    void setStatus(Status status);
    QString m_source;
    Fit m_fit = Cover;
    qreal m_radius = 0;
    int m_decodeWidth = 0;
    Status m_status = Null;
    QImage m_image;
    QPointer<ImageJob> m_job;
};
