#include "network_image.h"

#include "core/scope/scope.h"
#include "core/utils/memory_relief.h"
#include "core/storage/preferences.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMetaMethod>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>

namespace {
constexpr qint64 kDiskCacheBytes = 200LL * 1024 * 1024;
// Pictures larger than this are scaled down while decoding, whatever was asked.
constexpr int kLargestSide = 4096;

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

// A picture bundled with the program (":/assets/logo.svg" or "qrc:/assets/logo.svg");
// nothing else on this machine is read.
QString bundledPath(const QString &source)
{
    if (source.startsWith(QLatin1String(":/")))
        return source;
    const QUrl url(source);
    if (url.scheme().compare(QLatin1String("qrc"), Qt::CaseInsensitive) == 0 && url.path().startsWith(QLatin1Char('/')))
        return QLatin1Char(':') + url.path();
    return {};
}

// A bundled picture, read at once: vector pictures are drawn at exactly `width`
// pixels wide (when given), others decoded as web pictures are.
QImage readBundled(const QString &path, int width)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (!path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return ImageLoader::decode(file.readAll(), width);
    QImageReader reader(&file, QByteArrayLiteral("svg"));
    const QSize size = reader.size();
    if (width > 0 && size.isValid() && size.width() > 0)
        reader.setScaledSize(QSize(width, qMax(1, qRound(qreal(size.height()) * width / size.width()))));
    return reader.read();
}
} // namespace

ImageLoader::ImageLoader(const QString &cacheDirectory, QObject *parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this))
{
    auto *cache = new QNetworkDiskCache(m_network);
    cache->setCacheDirectory(cacheDirectory);
    cache->setMaximumCacheSize(kDiskCacheBytes);
    m_network->setCache(cache);
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    m_decoded.setMaxCost(memoryBudgetKiB);
}

ImageLoader::~ImageLoader()
{
    for (auto &pending : m_pending) {
        if (pending.reply)
            pending.reply->abort();
    }
}

QImage ImageLoader::decode(const QByteArray &bytes, int maxWidth)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (size.isValid()) {
        QSize target = size;
        if (maxWidth > 0 && target.width() > maxWidth)
            target = QSize(maxWidth, qMax(1, qRound(qreal(size.height()) * maxWidth / size.width())));
        if (target.width() > kLargestSide || target.height() > kLargestSide)
            target = target.scaled(kLargestSide, kLargestSide, Qt::KeepAspectRatio);
        if (target != size)
            reader.setScaledSize(target);
    }
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (maxWidth > 0 && image.width() > maxWidth)
        image = image.scaledToWidth(maxWidth, Qt::SmoothTransformation);
    return image;
}

ImageJob *ImageLoader::load(const QUrl &url, int maxWidth)
{
    auto *job = new ImageJob(this);
    const QString address = url.toString(QUrl::FullyEncoded);
    const QString key = address + QLatin1Char('@') + QString::number(maxWidth);
    if (!isWebAddress(url)) {
        QMetaObject::invokeMethod(job, [job] {
            emit job->failed(QStringLiteral("not a web address"));
            job->deleteLater();
        }, Qt::QueuedConnection);
        return job;
    }
    if (const QImage *cached = m_decoded.object(key)) {
        const QImage copy = *cached;
        QMetaObject::invokeMethod(job, [job, copy] {
            emit job->done(copy);
            job->deleteLater();
        }, Qt::QueuedConnection);
        return job;
    }
    Pending &pending = m_pending[address];
    pending.waiting.append({job, maxWidth});
    if (!pending.reply) {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        request.setRawHeader("Accept", "image/*");
        QNetworkReply *reply = m_network->get(request);
        pending.reply = reply;
        connect(reply, &QNetworkReply::finished, this, [this, address] { finished(address); });
    }
    return job;
}

void ImageLoader::finished(const QString &address)
{
    Pending pending = m_pending.take(address);
    if (!pending.reply)
        return;
    QNetworkReply *reply = pending.reply;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = reply->error() == QNetworkReply::NoError && (status == 0 || (status >= 200 && status < 300));
    const QByteArray bytes = ok ? reply->readAll() : QByteArray();
    QString reason;
    if (!ok)
        reason = reply->errorString();
    QHash<int, QImage> byWidth;
    for (const auto &[job, width] : std::as_const(pending.waiting)) {
        if (!job)
            continue;
        if (ok && !byWidth.contains(width)) {
            const QImage image = decode(bytes, width);
            byWidth.insert(width, image);
            if (!image.isNull()) {
                const int cost = qMax<qsizetype>(1, image.sizeInBytes() / 1024);
                m_decoded.insert(address + QLatin1Char('@') + QString::number(width), new QImage(image), cost);
            }
        }
        const QImage image = byWidth.value(width);
        if (image.isNull()) {
            if (ok)
                reason = QStringLiteral("not a picture");
            qDebug().noquote() << "Images: cannot load" << reply->url().toString(QUrl::RemoveQuery) << "(" << reason << ")";
            emit job->failed(reason);
        } else {
            emit job->done(image);
        }
        job->deleteLater();
    }
}

void ImageLoader::shrink()
{
    // Setting a smaller budget drops the least recently used pictures at once.
    m_decoded.setMaxCost(relievedBudgetKiB);
    m_decoded.setMaxCost(memoryBudgetKiB);
}

ImageLoader *imageLoaderProvider(Scope &scope)
{
    return scope.kept<ImageLoader>(QStringLiteral("imageLoader"), [](Scope &s) {
        auto *loader = new ImageLoader(QDir(Preferences::dataDirectory()).filePath(QStringLiteral("image_cache")));
        QObject::connect(memoryReliefProvider(s), &MemoryRelief::relieved, loader, &ImageLoader::shrink);
        return loader;
    });
}

QString ImageChoice::pick(const QVariant &image, const QString &url, qreal pixelWidth)
{
    QString chosen;
    if (image.typeId() == QMetaType::QString) {
        chosen = image.toString();
    } else if (QObject *object = image.value<QObject *>()) {
        QString answer;
        if (QMetaObject::invokeMethod(object, "urlForWidth", Q_RETURN_ARG(QString, answer), Q_ARG(double, pixelWidth)))
            chosen = answer;
    } else if (const QMetaObject *meta = image.metaType().metaObject()) {
        const int index = meta->indexOfMethod("urlForWidth(double)");
        if (index >= 0) {
            QString answer;
            const QMetaMethod method = meta->method(index);
            if (method.invokeOnGadget(const_cast<void *>(image.constData()), Q_RETURN_ARG(QString, answer),
                                      Q_ARG(double, pixelWidth)))
                chosen = answer;
        }
    }
    return chosen.trimmed().isEmpty() ? url.trimmed() : chosen;
}

namespace {
class LoaderResponse : public QQuickImageResponse {
public:
    void answer(const QImage &image, const QString &error)
    {
        m_image = image;
        m_error = error;
        emit finished();
    }
    QQuickTextureFactory *textureFactory() const override
    {
        return QQuickTextureFactory::textureFactoryForImage(m_image);
    }
    QString errorString() const override { return m_error; }

private:
    QImage m_image;
    QString m_error;
};
} // namespace

QQuickImageResponse *NetworkImageProvider::requestImageResponse(const QString &id, const QSize &)
{
    auto *response = new LoaderResponse;
    const qsizetype slash = id.indexOf(QLatin1Char('/'));
    const int maxWidth = slash > 0 ? id.left(slash).toInt() : 0;
    const QUrl url(QUrl::fromPercentEncoding(id.mid(slash + 1).toUtf8()));
    QPointer<ImageLoader> loader = m_loader;
    QPointer<LoaderResponse> guard(response);
    // The loader lives on the user-interface thread; requests reach it there.
    QMetaObject::invokeMethod(loader ? static_cast<QObject *>(loader.data()) : qApp, [loader, guard, url, maxWidth] {
        if (!guard)
            return;
        if (!loader) {
            guard->answer({}, QStringLiteral("no image loader"));
            return;
        }
        ImageJob *job = loader->load(url, maxWidth);
        QObject::connect(job, &ImageJob::done, guard.data(), [guard](const QImage &image) {
            if (guard)
                guard->answer(image, {});
        });
        QObject::connect(job, &ImageJob::failed, guard.data(), [guard](const QString &reason) {
            if (guard)
                guard->answer({}, reason);
        });
    }, Qt::QueuedConnection);
    return response;
}

void NetworkImageProvider::installOn(QQmlEngine *engine)
{
    if (!engine || engine->imageProvider(providerId()))
        return;
    Scope *scope = Scope::of(engine);
    if (!scope)
        return;
    engine->addImageProvider(providerId(), new NetworkImageProvider(imageLoaderProvider(*scope)));
}

NetworkImage::NetworkImage(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setRenderTarget(QQuickPaintedItem::Image);
}

void NetworkImage::setSource(const QString &source)
{
    if (m_source == source)
        return;
    m_source = source;
    emit sourceChanged();
    if (isComponentComplete())
        reload();
}

void NetworkImage::setFit(Fit fit)
{
    if (m_fit == fit)
        return;
    m_fit = fit;
    emit fitChanged();
    update();
}

void NetworkImage::setRadius(qreal radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    emit radiusChanged();
    update();
}

void NetworkImage::setDecodeWidth(int width)
{
    if (m_decodeWidth == width)
        return;
    m_decodeWidth = width;
    emit decodeWidthChanged();
}

void NetworkImage::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    reload();
}

void NetworkImage::setStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}

void NetworkImage::reload()
{
    if (m_job)
        disconnect(m_job, nullptr, this, nullptr);
    m_job = nullptr;
    m_image = QImage();
    update();
    if (m_source.trimmed().isEmpty()) {
        setStatus(Null);
        return;
    }
    // The program's own pictures are there at once, in the first frame that shows them.
    if (const QString path = bundledPath(m_source); !path.isEmpty()) {
        m_image = readBundled(path, m_decodeWidth);
        setStatus(m_image.isNull() ? Error : Ready);
        return;
    }
    Scope *scope = Scope::of(qmlEngine(this));
    if (!scope) {
        setStatus(Error);
        return;
    }
    setStatus(Loading);
    m_job = imageLoaderProvider(*scope)->load(QUrl(m_source), m_decodeWidth);
    connect(m_job, &ImageJob::done, this, [this](const QImage &image) {
        m_image = image;
        m_job = nullptr;
        update();
        setStatus(Ready);
    });
    connect(m_job, &ImageJob::failed, this, [this](const QString &) {
        m_job = nullptr;
        setStatus(Error);
    });
}

void NetworkImage::paint(QPainter *painter)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(0, 0, width(), height());
    if (m_radius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(box, m_radius, m_radius);
        painter->setClipPath(clip);
    }
    const QSizeF imageSize = m_image.size();
    QRectF source(QPointF(0, 0), imageSize);
    QRectF target = box;
    if (m_fit == Cover) {
        const QSizeF scaled = imageSize.scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        const qreal sx = imageSize.width() / scaled.width();
        const qreal sy = imageSize.height() / scaled.height();
        const QSizeF visible(box.width() * sx, box.height() * sy);
        source = QRectF(QPointF((imageSize.width() - visible.width()) / 2, (imageSize.height() - visible.height()) / 2),
                        visible);
    } else if (m_fit == Contain) {
        const QSizeF scaled = imageSize.scaled(box.size(), Qt::KeepAspectRatio);
        target = QRectF(QPointF((box.width() - scaled.width()) / 2, (box.height() - scaled.height()) / 2), scaled);
    }
    painter->drawImage(target, m_image, source);
}
