#include "network_image.h"

#include "core/scope/scope.h"
#include "core/utils/memory_relief.h"
#include "core/storage/device_info.h"
#include "core/storage/preferences.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLinearGradient>
#include <QMetaMethod>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QThreadPool>
#include <QTimer>
#include <QtMath>
#include <utility>

namespace {
constexpr qint64 kDiskCacheBytes = 200LL * 1024 * 1024;
// Pictures larger than this are scaled down while decoding, whatever was asked.
constexpr int kLargestSide = 4096;
// What a picture's reply holds that was not taken yet: Qt's network thread stops
// reading from the connection until it is. That thread takes the size only through a
// queued call that follows the one starting the request: a redirect's request, which
// Qt starts without it, is given it again right after it starts, and a reply that
// holds more than the limit all the same (a thread that reached the answer before the
// size; the answer may then come faster than this thread takes it, and Qt holds back
// readyRead and downloadProgress until it stops) is ended by the watch.
constexpr qint64 kPictureReadBuffer = 256 * 1024;
// How often the downloads under way are looked at for a reply holding more than the limit.
constexpr int kPictureWatchMs = 20;

// The format of a picture from its first bytes, for the formats the marketplace serves;
// empty for anything else, which the reader then works out for itself.
QByteArray formatOf(const QByteArray &bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return QByteArrayLiteral("png");
    if (bytes.startsWith("\xff\xd8\xff"))
        return QByteArrayLiteral("jpeg");
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return QByteArrayLiteral("gif");
    if (bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return QByteArrayLiteral("webp");
    return {};
}

// Holds `reader` to `format`, so that only that format's plugin is loaded: a reader
// free to work the format out (even with one given) loads every format plugin to ask
// each of them. If `format` cannot read the picture, the reader is left free again.
void readAs(QImageReader &reader, const QByteArray &format)
{
    if (format.isEmpty())
        return;
    reader.setFormat(format);
    reader.setAutoDetectImageFormat(false);
    if (reader.canRead())
        return;
    reader.device()->seek(0);
    reader.setFormat({});
    reader.setAutoDetectImageFormat(true);
}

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
    QImageReader reader(&file);
    readAs(reader, QByteArrayLiteral("svg"));
    const QSize size = reader.size();
    if (width > 0 && size.isValid() && size.width() > 0)
        reader.setScaledSize(QSize(width, qMax(1, qRound(qreal(size.height()) * width / size.width()))));
    return reader.read();
}
} // namespace

ImageLoader::ImageLoader(const QString &cacheDirectory, QObject *parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)), m_watch(new QTimer(this))
{
    auto *cache = new QNetworkDiskCache(m_network);
    cache->setCacheDirectory(cacheDirectory);
    cache->setMaximumCacheSize(kDiskCacheBytes);
    m_network->setCache(cache);
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    m_decoded.setMaxCost(memoryBudgetKiB);
    m_downloads.setMaxCost(downloadsBudgetKiB);
    m_watch->setInterval(kPictureWatchMs);
    connect(m_watch, &QTimer::timeout, this, &ImageLoader::watchDownloads);
}

ImageLoader::~ImageLoader()
{
    // An aborted reply finishes at once, and its finish takes its entry out of
    // m_pending: the entries are taken out first.
    const QHash<QString, Pending> pending = std::exchange(m_pending, {});
    for (const Pending &entry : pending) {
        if (entry.reply)
            entry.reply->abort();
    }
}

QImage ImageLoader::decode(const QByteArray &bytes, int maxWidth)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    readAs(reader, formatOf(bytes));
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

void ImageShape::place(QSizeF size, QSizeF box, ImageFit fit, QRectF *source, QRectF *target)
{
    *source = QRectF(QPointF(0, 0), size);
    *target = QRectF(QPointF(0, 0), box);
    if (size.isEmpty() || box.isEmpty())
        return;
    if (fit == ImageFit::Cover) {
        const QSizeF scaled = size.scaled(box, Qt::KeepAspectRatioByExpanding);
        const QSizeF visible(box.width() * size.width() / scaled.width(), box.height() * size.height() / scaled.height());
        *source = QRectF(QPointF((size.width() - visible.width()) / 2, (size.height() - visible.height()) / 2), visible);
    } else if (fit == ImageFit::Contain) {
        const QSizeF scaled = size.scaled(box, Qt::KeepAspectRatio);
        *target = QRectF(QPointF((box.width() - scaled.width()) / 2, (box.height() - scaled.height()) / 2), scaled);
    }
}

QImage ImageLoader::shaped(const QImage &image, const ImageShape &shape)
{
    if (image.isNull() || shape.box.isEmpty())
        return image;
    QRectF source, target;
    ImageShape::place(image.size(), shape.box, shape.fit, &source, &target);
    // A picture a little smaller than its box (a variant just below the box's width) is
    // made up to the box, at most twice its pixels, so that it is drawn as it is and not
    // stretched at every frame; a much smaller one (a zoomed gallery) keeps its own
    // pixels and the scene graph stretches it, so that it stays small in memory.
    const qreal grow = qMax(target.width() / source.width(), target.height() / source.height());
    const qreal keep = grow > M_SQRT2 ? 1 / grow : 1;
    const QSize size(qMax(1, qRound(target.width() * keep)), qMax(1, qRound(target.height() * keep)));
    const QRect part = source.toRect() & image.rect();
    QImage out = part == image.rect() ? image : image.copy(part);
    if (out.size() != size)
        out = out.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (shape.washes()) {
        // (An opaque picture stays opaque, in the format it is drawn in.)
        if (out.format() != QImage::Format_RGB32 && out.format() != QImage::Format_ARGB32_Premultiplied)
            out = std::move(out).convertToFormat(out.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                       : QImage::Format_RGB32);
        QLinearGradient wash(QPointF(0, 0), QPointF(out.width(), 0));
        wash.setColorAt(0, shape.washLeft);
        wash.setColorAt(1, shape.washRight);
        QPainter painter(&out);
        painter.fillRect(out.rect(), wash);
    }
    const qreal radius = qMin(shape.radius, qMin(shape.box.width(), shape.box.height()) / 2.0);
    if (radius > 0) {
        out = std::move(out).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Everything outside the rounded box is cleared, its edge smoothed.
        QPainterPath corners;
        corners.setFillRule(Qt::OddEvenFill);
        corners.addRect(QRectF(QPointF(0, 0), target.size()));
        corners.addRoundedRect(QRectF(-target.topLeft(), QSizeF(shape.box)), radius, radius);
        QPainter painter(&out);
        painter.scale(out.width() / target.width(), out.height() / target.height());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillPath(corners, Qt::black);
    }
    return out;
}

QString ImageLoader::keyOf(const QString &address, int maxWidth, const ImageShape &shape)
{
    QString key = address + QLatin1Char('@') + QString::number(maxWidth);
    if (!shape.box.isEmpty())
        key += QStringLiteral("#%1x%2r%3f%4")
                   .arg(shape.box.width())
                   .arg(shape.box.height())
                   .arg(shape.radius)
                   .arg(int(shape.fit));
    if (shape.washes())
        key += QStringLiteral("w%1-%2").arg(shape.washLeft.rgba(), 8, 16).arg(shape.washRight.rgba(), 8, 16);
    return key;
}

ImageLoader::Kept ImageLoader::make(const QByteArray &bytes, int maxWidth, const ImageShape &shape)
{
    const QImage decoded = decode(bytes, maxWidth);
    if (decoded.isNull())
        return {};
    return {shaped(decoded, shape), decoded.size(), !decoded.hasAlphaChannel()};
}

bool ImageLoader::deliver(ImageJob *job, const QString &key, const Kept &made, const QString &reason)
{
    if (made.image.isNull()) {
        emit job->failed(reason);
        return false;
    }
    if (!m_decoded.contains(key))
        m_decoded.insert(key, new Kept(made), qMax<qsizetype>(1, made.image.sizeInBytes() / 1024));
    emit job->done(made.image, made.decodedSize, made.opaque);
    return true;
}

ImageJob *ImageLoader::load(const QUrl &url, int maxWidth, const ImageShape &shape)
{
    auto *job = new ImageJob(this);
    const QString address = url.toString(QUrl::FullyEncoded);
    if (!isWebAddress(url)) {
        QMetaObject::invokeMethod(job, [job] {
            emit job->failed(QStringLiteral("not a web address"));
            job->deleteLater();
        }, Qt::QueuedConnection);
        return job;
    }
    const QString key = keyOf(address, maxWidth, shape);
    const Kept *kept = m_decoded.object(key);
    const QByteArray *download = kept || m_pending.contains(address) ? nullptr : m_downloads.object(address);
    if (kept) {
        QMetaObject::invokeMethod(job, [this, job, key, made = *kept] {
            deliver(job, key, made, QStringLiteral("not a picture"));
            job->deleteLater();
        }, Qt::QueuedConnection);
        return job;
    }
    if (download) {
        makeAway(address, *download, {{job, maxWidth, shape}}, QStringLiteral("not a picture"));
        return job;
    }
    Pending &pending = m_pending[address];
    pending.waiting.append({job, maxWidth, shape});
    if (!pending.reply) {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        request.setRawHeader("Accept", "image/*");
        QNetworkReply *reply = m_network->get(request);
        reply->setReadBufferSize(kPictureReadBuffer);
        // A redirect's request is started from this thread's next events, without the
        // size: it is given it again right after.
        connect(reply, &QNetworkReply::redirected, reply, [reply] {
            QMetaObject::invokeMethod(reply, [reply] { reply->setReadBufferSize(kPictureReadBuffer); },
                                      Qt::QueuedConnection);
        });
        pending.reply = reply;
        m_watch->start();
        // The headers only tell the declared length: the body is taken as it is offered.
        // (A reply from the disk cache finishes only once it has offered its body; a
        // body taken before that is never offered, and the reply never finishes.)
        connect(reply, &QNetworkReply::metaDataChanged, this, [this, address] { take(address, false); });
        connect(reply, &QNetworkReply::readyRead, this, [this, address] { take(address, true); });
        connect(reply, &QNetworkReply::finished, this, [this, address] { finished(address); });
    }
    return job;
}

// Up to `room` bytes of what the reply holds, in a buffer of that size (a read asks
// for a buffer as large as it may fill).
static QByteArray readPictureBytes(QNetworkReply *reply, qint64 room)
{
    const qint64 n = qMin(room, reply->bytesAvailable());
    return n > 0 ? reply->read(n) : QByteArray();
}

void ImageLoader::take(const QString &address, bool body)
{
    const auto it = m_pending.find(address);
    if (it == m_pending.end() || !it->reply || it->tooLarge)
        return;
    QNetworkReply *reply = it->reply;
    const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
    if (body)
        it->body.append(readPictureBytes(reply, m_downloadLimit + 1 - it->body.size()));
    if ((declared.isValid() && declared.toLongLong() > m_downloadLimit) || it->body.size() > m_downloadLimit
        || (body && reply->bytesAvailable() > 0)) {
        it->tooLarge = true;
        it->body = QByteArray();
        reply->abort(); // finishes at once: the entry is gone after this
    }
}

void ImageLoader::watchDownloads()
{
    // Nothing is read here: a reply from the disk cache must offer its body itself.
    QStringList over;
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        if (it->reply && !it->tooLarge && it->body.size() + it->reply->bytesAvailable() > m_downloadLimit)
            over.append(it.key());
    }
    for (const QString &address : std::as_const(over)) {
        const auto it = m_pending.find(address);
        if (it == m_pending.end() || !it->reply)
            continue;
        it->tooLarge = true;
        it->body = QByteArray();
        it->reply->abort(); // finishes at once: the entry is gone after this
    }
}

void ImageLoader::finished(const QString &address)
{
    Pending pending = m_pending.take(address);
    if (m_pending.isEmpty())
        m_watch->stop();
    if (!pending.reply)
        return;
    QNetworkReply *reply = pending.reply;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QByteArray bytes;
    if (!pending.tooLarge) {
        bytes = std::move(pending.body);
        bytes.append(readPictureBytes(reply, m_downloadLimit + 1 - bytes.size()));
    }
    const bool tooLarge = pending.tooLarge || bytes.size() > m_downloadLimit;
    const bool ok = !tooLarge && reply->error() == QNetworkReply::NoError
        && (status == 0 || (status >= 200 && status < 300));
    if (!ok)
        bytes = QByteArray();
    const QString reason = tooLarge ? QStringLiteral("larger than %1 bytes").arg(m_downloadLimit)
        : ok                        ? QStringLiteral("not a picture")
                                    : reply->errorString();
    if (ok && !bytes.isEmpty())
        m_downloads.insert(address, new QByteArray(bytes), qMax<qsizetype>(1, bytes.size() / 1024));
    QList<Waiting> toMake;
    for (const Waiting &waiting : std::as_const(pending.waiting)) {
        if (!waiting.job)
            continue;
        const QString key = keyOf(address, waiting.maxWidth, waiting.shape);
        if (const Kept *kept = m_decoded.object(key)) {
            deliver(waiting.job, key, *kept, reason);
            waiting.job->deleteLater();
        } else if (ok) {
            toMake.append(waiting);
        } else {
            deliver(waiting.job, key, Kept{}, reason);
            qDebug().noquote() << "Images: cannot load" << reply->url().toString(QUrl::RemoveQuery) << "(" << reason << ")";
            waiting.job->deleteLater();
        }
    }
    if (!toMake.isEmpty())
        makeAway(address, bytes, toMake, reason);
}

void ImageLoader::makeAway(const QString &address, const QByteArray &bytes, const QList<Waiting> &waiting,
                           const QString &reason)
{
    // Decoding and shaping take milliseconds a picture: they are done on the pool's
    // threads, so that a scroll bringing in a row of pictures keeps its frames. Each
    // shape is made once for all the jobs that asked for it; the jobs are answered
    // back on this thread, in the order they asked.
    QPointer<ImageLoader> self(this);
    QThreadPool::globalInstance()->start([self, address, bytes, waiting, reason] {
        QHash<QString, Kept> made;
        for (const Waiting &w : waiting) {
            const QString key = keyOf(address, w.maxWidth, w.shape);
            if (!made.contains(key))
                made.insert(key, make(bytes, w.maxWidth, w.shape));
        }
        QMetaObject::invokeMethod(QCoreApplication::instance(), [self, address, waiting, made, reason] {
            for (const Waiting &w : waiting) {
                if (!w.job)
                    continue;
                if (self && !self->deliver(w.job, keyOf(address, w.maxWidth, w.shape),
                                           made.value(keyOf(address, w.maxWidth, w.shape)), reason))
                    qDebug().noquote() << "Images: cannot load" << QUrl(address).toString(QUrl::RemoveQuery) << "("
                                       << reason << ")";
                w.job->deleteLater();
            }
        }, Qt::QueuedConnection);
    });
}

void ImageLoader::shrink()
{
    // Setting a smaller budget drops the least recently used pictures at once.
    m_decoded.setMaxCost(relievedBudgetKiB);
    m_decoded.setMaxCost(memoryBudgetKiB);
    m_downloads.clear();
}

ImageLoader *imageLoaderProvider(Scope &scope)
{
    return scope.kept<ImageLoader>(QStringLiteral("imageLoader"), [](Scope &s) {
        // Pictures are kept beside the preferences of the scope (each test's scope has
        // a folder of its own), in the program's data folder otherwise.
        const QString base = s.has(QStringLiteral("prefs"))
            ? QFileInfo(prefsProvider(s)->filePath()).absolutePath()
            : Preferences::dataDirectory();
        auto *loader = new ImageLoader(QDir(base).filePath(QStringLiteral("image_cache")));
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

NetworkImage::NetworkImage(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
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
    polish();
}

void NetworkImage::setRadius(qreal radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    emit radiusChanged();
    polish();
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
    QQuickItem::componentComplete();
    reload();
}

void NetworkImage::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        update();
        polish();
    }
}

void NetworkImage::setStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}

ImageShape NetworkImage::wantedShape() const
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : qGuiApp->devicePixelRatio();
    ImageShape shape;
    if (width() > 0 && height() > 0)
        shape.box = QSize(qCeil(width() * ratio), qCeil(height() * ratio));
    shape.radius = qMax<qreal>(0, m_radius) * ratio;
    shape.fit = ImageFit(m_fit);
    if (shape.fit == ImageFit::Cover) {
        shape.washLeft = m_washLeft;
        shape.washRight = m_washRight;
    }
    return shape;
}

void NetworkImage::setWashLeft(const QColor &color)
{
    if (m_washLeft == color)
        return;
    m_washLeft = color;
    emit washChanged();
    polish();
}

void NetworkImage::setWashRight(const QColor &color)
{
    if (m_washRight == color)
        return;
    m_washRight = color;
    emit washChanged();
    polish();
}

void NetworkImage::setWashed(bool washed)
{
    if (m_washed == washed)
        return;
    m_washed = washed;
    emit washedChanged();
}

void NetworkImage::show(const QImage &image, const ImageShape &shape, QSize decodedSize, bool opaque)
{
    m_image = image;
    m_shape = shape;
    m_decodedSize = decodedSize;
    m_opaque = opaque;
    m_newImage = true;
    update();
    setStatus(m_image.isNull() ? Error : Ready);
    setWashed(!m_image.isNull() && shape.washes());
    // The box may have changed while the picture was on its way.
    if (!m_image.isNull() && !(wantedShape() == m_shape))
        polish();
}

void NetworkImage::reload()
{
    if (m_job)
        disconnect(m_job, nullptr, this, nullptr);
    m_job = nullptr;
    m_image = QImage();
    m_decodedSize = QSize(0, 0);
    m_opaque = false;
    m_newImage = true;
    update();
    setWashed(false);
    if (m_source.trimmed().isEmpty()) {
        setStatus(Null);
        return;
    }
    setStatus(Loading);
    request(wantedShape());
}

void NetworkImage::request(const ImageShape &shape)
{
    if (m_job)
        disconnect(m_job, nullptr, this, nullptr);
    m_job = nullptr;
    m_asked = shape;
    // The program's own pictures are there at once, in the first frame that shows them.
    if (const QString path = bundledPath(m_source); !path.isEmpty()) {
        const QImage decoded = readBundled(path, m_decodeWidth);
        show(ImageLoader::shaped(decoded, shape), shape, decoded.size(), !decoded.isNull() && !decoded.hasAlphaChannel());
        return;
    }
    Scope *scope = Scope::of(qmlEngine(this));
    if (!scope) {
        setStatus(Error);
        return;
    }
    m_job = imageLoaderProvider(*scope)->load(QUrl(m_source), m_decodeWidth, shape);
    connect(m_job, &ImageJob::done, this, [this, shape](const QImage &image, QSize decodedSize, bool opaque) {
        m_job = nullptr;
        show(image, shape, decodedSize, opaque);
    });
    connect(m_job, &ImageJob::failed, this, [this](const QString &) {
        m_job = nullptr;
        // A picture already shown stays when only its new shape could not be made.
        if (m_image.isNull())
            setStatus(Error);
    });
}

void NetworkImage::updatePolish()
{
    // Made again for a box of another size or other corners, once per frame at most.
    if (m_source.trimmed().isEmpty() || m_status == Error || m_status == Null)
        return;
    const ImageShape wanted = wantedShape();
    if (wanted == m_asked || wanted.box.isEmpty())
        return;
    request(wanted);
}

QSGNode *NetworkImage::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(old);
    if (m_image.isNull() || width() <= 0 || height() <= 0) {
        delete node;
        m_newImage = true;
        return nullptr;
    }
    if (!node || m_newImage) {
        // A new node for a new picture: the node owns its texture and lets it go with it.
        delete node;
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setTexture(window()->createTextureFromImage(
            m_image, m_image.hasAlphaChannel() ? QQuickWindow::TextureHasAlphaChannel : QQuickWindow::CreateTextureOptions()));
        m_newImage = false;
    }
    const QSizeF box(width(), height());
    QRectF source, target;
    if (m_shape.box.isEmpty()) {
        // As decoded: the part that shows is picked here, the corners stay square until
        // the picture made for the box comes.
        ImageShape::place(m_image.size(), box, ImageFit(m_fit), &source, &target);
    } else {
        // Made for a box: shown whole, stretched for the moment if the box has changed.
        ImageShape::place(m_decodedSize, box, ImageFit(m_fit), &source, &target);
        source = QRectF(m_image.rect());
    }
    // A picture drawn at its own pixels looks the same unfiltered, and the software
    // renderer then copies it instead of resampling every pixel at every frame.
    const qreal ratio = window()->effectiveDevicePixelRatio();
    const bool unscaled = qFuzzyCompare(target.width() * ratio, source.width())
                          && qFuzzyCompare(target.height() * ratio, source.height());
    node->setFiltering(smooth() && !unscaled ? QSGTexture::Linear : QSGTexture::Nearest);
    node->setSourceRect(source);
    node->setRect(target);
    return node;
}

void NetworkImage::releaseResources()
{
    // The scene graph goes (the window closes or loses it): a new one takes the picture.
    m_newImage = true;
    QQuickItem::releaseResources();
}
