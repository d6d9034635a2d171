#pragma once
#include <QCache>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQuickAsyncImageProvider>
#include <QQuickItem>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
class Scope;

// How a picture takes its box: cut to fill it, fitted inside it, or stretched.
enum class ImageFit { Cover, Contain, Fill };

// What a picture is made into before it is shown: the part that shows, scaled to the
// box's size in pixels, its corners rounded, and, when it covers its box, a wash laid
// over it (a gradient across the box from `washLeft` at its left edge to `washRight` at
// its right one, such as keeps texts drawn over the picture readable; none when both
// are transparent). An empty box leaves the picture as decoded.
struct ImageShape {
    QSize box;
    qreal radius = 0;
    ImageFit fit = ImageFit::Cover;
    QColor washLeft = Qt::transparent;
    QColor washRight = Qt::transparent;
    bool washes() const
    {
        return !box.isEmpty() && fit == ImageFit::Cover && (washLeft.alpha() > 0 || washRight.alpha() > 0);
    }
    bool operator==(const ImageShape &) const = default;
    // Where a picture of `size` lies in a box of `box` and which part of it shows, both
    // in the units given.
    static void place(QSizeF size, QSizeF box, ImageFit fit, QRectF *source, QRectF *target);
};

// One pending picture of the image loader. `decodedSize` is the picture's size as
// decoded (before it took its shape); `opaque`: it has no transparent pixels of its own.
class ImageJob : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void done(const QImage &image, QSize decodedSize, bool opaque);
    void failed(const QString &reason);
};

// The one image loader of the application: http(s) pictures through a network access
// manager with a disk cache under the data directory, decoded no wider than asked and
// kept decoded in a small memory cache. Requests for the same address share one
// download. A download is taken in within its limit: a declared length over it, or a
// body that grows past it (streamed without end, also behind a redirect), ends the
// download at once as a failure, and the reply holds only a small buffer of what was
// not taken yet, so an endless picture costs the limit and that buffer (see
// kPictureReadBuffer for the one case Qt's network thread may read on before it has
// the buffer's size).
class ImageLoader : public QObject {
    Q_OBJECT
public:
    explicit ImageLoader(const QString &cacheDirectory, QObject *parent = nullptr);
    ~ImageLoader() override;

    // maxWidth 0: the picture's own size; with a shape, the picture comes made for its
    // box. The job is owned by the loader and deletes itself after answering; a caller
    // that loses interest disconnects from it.
    ImageJob *load(const QUrl &url, int maxWidth = 0, const ImageShape &shape = {});
    QNetworkAccessManager *network() const { return m_network; }
    // Decodes bytes, scaled down (never up) to at most maxWidth pixels wide.
    static QImage decode(const QByteArray &bytes, int maxWidth);
    // The picture made for its box: what shows of it at the box's pixels (kept at the
    // picture's own pixels when the box would take more than twice as many; the picture
    // itself, shared, when it already is that), the corners outside the rounded box
    // transparent.
    static QImage shaped(const QImage &image, const ImageShape &shape);
    // Budgets of the decoded pictures kept for showing again, in KiB: while browsing,
    // and what is left after pages close (the least recently used go first; pictures
    // on screen are held by their views, not by this cache).
    static constexpr int memoryBudgetKiB = 24 * 1024;
    static constexpr int relievedBudgetKiB = 2 * 1024;
    // The last downloads as they came, so that a picture is made again for a box of
    // another size without the network (the disk cache keeps only what the server
    // lets it); emptied when pages close.
    static constexpr int downloadsBudgetKiB = 2 * 1024;
    // The largest picture taken in, in bytes (the marketplace's pictures are a few
    // hundred KiB, a banner a few MiB).
    static constexpr qint64 defaultDownloadLimit = 16 * 1024 * 1024;
    void setDownloadLimit(qint64 bytes) { m_downloadLimit = bytes; }
    qint64 downloadLimit() const { return m_downloadLimit; }
    void shrink();
    int decodedKiB() const { return int(m_decoded.totalCost()); }

private:
    struct Waiting {
        QPointer<ImageJob> job;
        int maxWidth = 0;
        ImageShape shape;
    };
    struct Pending {
        QPointer<QNetworkReply> reply;
        QList<Waiting> waiting;
        QByteArray body;       // taken out of the reply as it arrives
        bool tooLarge = false; // ended for passing the download limit
    };
    struct Kept {
        QImage image;
        QSize decodedSize;
        bool opaque = false;
    };
    static QString keyOf(const QString &address, int maxWidth, const ImageShape &shape);
    static Kept make(const QByteArray &bytes, int maxWidth, const ImageShape &shape);
    // Answers the job with what was made (failing it with `reason` when nothing was);
    // false when it failed.
    bool deliver(ImageJob *job, const QString &key, const Kept &made, const QString &reason);
    // Takes what arrived of the download of `address` out of its reply (with `body`;
    // else only its headers are looked at), ending it past the limit.
    void take(const QString &address, bool body);
    // Ends the downloads whose replies hold more than the limit, read or not (Qt holds
    // back readyRead while a reply's answers keep coming).
    void watchDownloads();
    void finished(const QString &key);
    // Makes the picture of `bytes` for each waiting job away from this thread, then
    // answers the jobs here (failing them with `reason` when the bytes are no picture).
    void makeAway(const QString &address, const QByteArray &bytes, const QList<Waiting> &waiting, const QString &reason);
    QNetworkAccessManager *m_network;
    QTimer *m_watch; // runs while downloads are under way
    qint64 m_downloadLimit = defaultDownloadLimit;
    QHash<QString, Pending> m_pending;
    QCache<QString, Kept> m_decoded;
    QCache<QString, QByteArray> m_downloads;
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

// A network picture shown in its box (cover, contain or stretch), with rounded corners
// when `radius` is above 0. The picture is made for the box once, at its size in
// pixels, and drawn as it is at every frame; a box that changes size has it made again.
// A picture bundled with the program ("qrc:/...") is read at once; vector ones are
// drawn at `decodeWidth`.
class NetworkImage : public QQuickItem {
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
    // A wash across the box laid over the picture (see ImageShape), from the left edge's
    // colour to the right edge's; only a picture that covers its box takes it.
    Q_PROPERTY(QColor washLeft READ washLeft WRITE setWashLeft NOTIFY washChanged)
    Q_PROPERTY(QColor washRight READ washRight WRITE setWashRight NOTIFY washChanged)
    // The picture shown has the wash laid over it.
    Q_PROPERTY(bool washed READ washed NOTIFY washedChanged)
public:
    enum Fit { Cover = int(ImageFit::Cover), Contain = int(ImageFit::Contain), Fill = int(ImageFit::Fill) };
    Q_ENUM(Fit)
    enum Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)

    explicit NetworkImage(QQuickItem *parent = nullptr);

    QString source() const { return m_source; }
    void setSource(const QString &source);
    Fit fit() const { return m_fit; }
    void setFit(Fit fit);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    int decodeWidth() const { return m_decodeWidth; }
    void setDecodeWidth(int width);
    Status status() const { return m_status; }
    QSize imageSize() const { return m_decodedSize; }
    bool opaque() const { return m_status == Ready && m_opaque; }
    QColor washLeft() const { return m_washLeft; }
    QColor washRight() const { return m_washRight; }
    void setWashLeft(const QColor &color);
    void setWashRight(const QColor &color);
    bool washed() const { return m_washed; }

signals:
    void sourceChanged();
    void fitChanged();
    void radiusChanged();
    void decodeWidthChanged();
    void statusChanged();
    void washChanged();
    void washedChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void releaseResources() override;

private:
    void reload();
    // Asks for the picture made for `shape`; the one shown stays until it comes.
    void request(const ImageShape &shape);
    void show(const QImage &image, const ImageShape &shape, QSize decodedSize, bool opaque);
    ImageShape wantedShape() const;
    void setStatus(Status status);
    void setWashed(bool washed);
    QString m_source;
    Fit m_fit = Cover;
    qreal m_radius = 0;
    int m_decodeWidth = 0;
    Status m_status = Null;
    QImage m_image;          // as shown: made for m_shape, or as decoded when its box is empty
    ImageShape m_shape;
    ImageShape m_asked;      // the shape of the picture asked for last
    QSize m_decodedSize{0, 0};
    bool m_opaque = false;
    QColor m_washLeft = Qt::transparent;
    QColor m_washRight = Qt::transparent;
    bool m_washed = false;
    bool m_newImage = false; // the scene graph has yet to take m_image
    QPointer<ImageJob> m_job;
};
