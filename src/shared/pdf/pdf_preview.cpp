/*
 * Turns a document-building coroutine into pages that can be viewed, printed and shared.
 * PdfPreview picks a builder by kind, opens a controller for it and keeps it in the list of pages
 * until it closes. The controller starts its build in the constructor, loads the bytes into a
 * QPdfDocument and moves its status from "pending" to "shown" or "failed"; print() and share()
 * work from the stored bytes and do nothing in other states. A generation number ties each
 * finished build to the start that asked for it. PdfPageView paints one page of a document it is
 * given, keeping the rendered image until the page, document or pixel size changes.
 */
#include "shared/pdf/pdf_preview.h"

#include "shared/files/private_download.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/api/api_response.h"
#include "core/api/json_variant.h"
#include "core/async/qml_promise.h"
#include "core/async/shared_pending.h"
#include "core/platform/platform_registry.h"
#include "core/platform/platform_services.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"
#include "shared/pdf/pdf_builders.h"

#include <QBuffer>
#include <QCoroSignal>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <QQuickWindow>
#include <QRegularExpression>

// ------------------------------------------------------------------ file names

QString pdfFileName(const QString &name)
{
    // Reduces a free-form title to ASCII letters, digits, dots, underscores and hyphens. "Order
    // #12 (a).PDF" loses its extension, becomes "Order-12-a-" and then "Order-12-a", and returns
    // as "Order-12-a.pdf". The extension is cut first so that it is not doubled at the end.
    QString s = Persian::toLatinDigits(name).trimmed();
    if (s.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        s.chop(4);
    static const QRegularExpression other(QStringLiteral("[^A-Za-z0-9_.-]+"));
    static const QRegularExpression hyphens(QStringLiteral("-{2,}"));
    static const QRegularExpression ends(QStringLiteral("^[-.]+|[-.]+$"));
    s.replace(other, QStringLiteral("-"));
    // Replacing can put a new hyphen beside one already there: "a- b" becomes "a--b", then "a-b".
    // The ends are trimmed last because replaced characters at the edges have turned into hyphens
    // by then. A name with nothing usable in it ends up empty and gets the fallback.
    s.replace(hyphens, QStringLiteral("-"));
    s.remove(ends);
    if (s.isEmpty())
        s = QStringLiteral("document");
    return s + QStringLiteral(".pdf");
}

// ------------------------------------------------------------------ the document page

ShopPdfViewerController::ShopPdfViewerController(PdfBuildCallback build, QString fileName, QString title,
                                                 PdfPageFormat format, PrintingService *printing,
                                                 SharingService *sharing, QObject *parent)
    : QObject(parent), m_build(std::move(build)), m_fileName(pdfFileName(fileName)), m_title(std::move(title)),
      m_format(format), m_printing(printing), m_sharing(sharing)
{
    // The build begins before the caller holds the object, so a caller must read the current
    // status rather than rely on having seen the first changed().
    start();
}

ShopPdfViewerController::~ShopPdfViewerController() = default;

int ShopPdfViewerController::pageCount() const
{
    return m_document ? m_document->pageCount() : 0;
}

QObject *ShopPdfViewerController::documentObject() const
{
    return m_document;
}

bool ShopPdfViewerController::canPrint() const
{
    return m_printing && m_printing->canPrint();
}

bool ShopPdfViewerController::canShare() const
{
    return !m_sharing.isNull();
}

QSizeF ShopPdfViewerController::pageSize(int page) const
{
    // Before a document is loaded, or for an index out of range, the requested format stands in,
    // so a caller gets a page size while the build still runs.
    if (!m_document || page < 0 || page >= m_document->pageCount())
        return QSizeF(m_format.width, m_format.height);
    return m_document->pagePointSize(page);
}

void ShopPdfViewerController::start()
{
    if (m_closed)
        return;
    // Each start takes a new number, which makes a build still running from an earlier start
    // stale.
    const quint64 generation = ++m_generation;
    ++m_builds;
    m_status = QStringLiteral("pending");
    m_error.clear();
    m_displayFailed = false;
    emit changed();
    run(generation);
}

void ShopPdfViewerController::retry()
{
    start();
}

QCoro::Task<void> ShopPdfViewerController::run(quint64 generation)
{
    // The page may be deleted while the build is awaited, so the coroutine needs a guarded pointer
    // to find out before it touches a member.
    QPointer<ShopPdfViewerController> self(this);
    QByteArray bytes;
    std::exception_ptr failure;
    try {
        // Thrown inside the try block so that an empty callback takes the same path as a build
        // that fails.
        if (!m_build)
            throw ApiException::ofCode(QStringLiteral("unknown"));
        bytes = co_await m_build();
    } catch (...) {
        failure = std::current_exception();
    }
    // self is tested first, since the other two tests read members. If retry() is called during
    // build 1, m_generation becomes 2 and the result of build 1, whether bytes or an error, is
    // dropped here.
    if (!self || m_closed || generation != m_generation)
        co_return;
    if (failure) {
        qDebug().noquote() << "ShopPdfViewerController: the document was not built ("
                                  + ApiException::wrap(failure).toString() + ")";
        fail(failure, false);
        co_return;
    }
    show(std::move(bytes));
}

void ShopPdfViewerController::show(QByteArray bytes)
{
    // A build that returns no bytes counts as a failure without an error, which leaves the error
    // map empty.
    if (bytes.isEmpty()) {
        fail(nullptr, false);
        return;
    }
    // The document reads from this buffer, so the buffer has to stay open and alive as long as the
    // document does. Both are children of the controller.
    auto *buffer = new QBuffer(this);
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    auto *document = new QPdfDocument(this);
    document->load(buffer);
    // The new pair is checked before any member changes, so a file that cannot be loaded is thrown
    // away without disturbing the document held so far.
    if (document->status() != QPdfDocument::Status::Ready || document->pageCount() < 1) {
        qDebug().noquote() << "ShopPdfViewerController: the document cannot be shown (error"
                           << int(document->error()) << ")";
        document->deleteLater();
        buffer->deleteLater();
        ApiException error(QStringLiteral("unknown"), QStringLiteral("نمایش فایل PDF انجام نشد."));
        fail(std::make_exception_ptr(error), true);
        return;
    }
    // The members are switched and changed() is emitted before the old pair is released, so
    // listeners can move to the new document first. The old document is queued for deletion ahead
    // of the buffer it reads from.
    QPdfDocument *oldDocument = m_document;
    QBuffer *oldBuffer = m_buffer;
    m_bytes = std::move(bytes);
    m_buffer = buffer;
    m_document = document;
    m_status = QStringLiteral("shown");
    emit changed();
    if (oldDocument)
        oldDocument->deleteLater();
    if (oldBuffer)
        oldBuffer->deleteLater();
}

// `display` is true when bytes were built but could not be loaded, and false when the build itself
// gave nothing to load.
void ShopPdfViewerController::fail(std::exception_ptr error, bool display)
{
    m_status = QStringLiteral("failed");
    m_error = error ? QmlPromise::errorMap(error) : QVariantMap();
    m_displayFailed = display;
    emit changed();
}

bool ShopPdfViewerController::print()
{
    if (m_status != QLatin1String("shown") || !m_printing)
        return false;
    return m_printing->printPdf(m_bytes, m_fileName);
}

QString ShopPdfViewerController::writeTemporaryCopy()
{
    if (!m_tempPath.isEmpty() && QFile::exists(m_tempPath))
        return m_tempPath;
    // A folder of our own (mode 0700), the file made there exclusively; removed with the page.
    if (!m_tempDir)
        m_tempDir = std::make_unique<PrivateDownload>(QStringLiteral("kelvaro-pdf"));
    const QString path = m_tempDir->write(m_fileName, m_bytes);
    if (path.isEmpty())
        return QString();
    m_tempPath = path;
    return path;
}

QString ShopPdfViewerController::share()
{
    if (m_status != QLatin1String("shown") || !m_sharing)
        return QString();
    const QString source = writeTemporaryCopy();
    if (source.isEmpty())
        return QString();
    // An empty optional means nothing was saved, and the caller gets an empty string, as for the
    // earlier failures. On success the result keeps the path as the service gave it; just the text
    // passed on below uses the platform's separators.
    const std::optional<QString> saved = m_sharing->shareFile(source, m_fileName);
    if (!saved)
        return QString();
    m_sharing->shareText(QDir::toNativeSeparators(*saved), m_fileName);
    return *saved;
}

void ShopPdfViewerController::close()
{
    // Makes a second call harmless: closed() is emitted once per page, and start() refuses to run
    // afterwards.
    if (m_closed)
        return;
    m_closed = true;
    ++m_generation;
    m_tempDir.reset(); // removes the private folder and the copy in it
    m_tempPath.clear();
    emit closed();
}

// ------------------------------------------------------------------ the open pages

PdfPreview::PdfPreview(Scope *scope, QObject *parent) : QObject(parent), m_scope(scope) {}

PdfPreview *PdfPreview::create(QQmlEngine *engine, QJSEngine *)
{
    auto *preview = pdfPreviewProvider(*Scope::of(engine));
    // The object is kept by the scope, so the QML engine must not take ownership and delete it.
    QJSEngine::setObjectOwnership(preview, QJSEngine::CppOwnership);
    return preview;
}

QList<QObject *> PdfPreview::pages() const
{
    QList<QObject *> out;
    for (const auto &p : m_pages)
        if (p)
            out.append(p.data());
    return out;
}

ShopPdfViewerController *PdfPreview::open(PdfBuildCallback build, const QString &fileName, const QString &title,
                                          PdfPageFormat format)
{
    PlatformRegistry *platform = m_scope ? m_scope->platform() : nullptr;
    auto *page = new ShopPdfViewerController(std::move(build), fileName, title, format,
                                             platform ? platform->printing() : nullptr,
                                             platform ? platform->sharing() : nullptr, this);
    QJSEngine::setObjectOwnership(page, QJSEngine::CppOwnership);
    // The page is still inside its own close() when this runs, so it is removed with deleteLater()
    // rather than deleted on the spot.
    connect(page, &ShopPdfViewerController::closed, this, [this, page] {
        m_pages.removeAll(page);
        emit pagesChanged();
        page->deleteLater();
    });
    m_pages.append(page);
    emit pagesChanged();
    return page;
}

std::function<QCoro::Task<QByteArray>(JsonValue)> PdfPreview::builderOf(const QString &kind)
{
    if (kind == QLatin1String("order-invoice"))
        return buildOrderInvoicePdf;
    if (kind == QLatin1String("parcel-invoice"))
        return buildParcelInvoicePdf;
    if (kind == QLatin1String("packing-slip"))
        return buildPackingSlipPdf;
    if (kind == QLatin1String("commission-invoice"))
        return buildCommissionInvoicePdf;
    if (kind == QLatin1String("payout-receipt"))
        return buildPayoutReceiptPdf;
    // An empty function marks an unknown kind; both callers test for it and open no page.
    return nullptr;
}

PdfPageFormat PdfPreview::formatOf(const QString &name)
{
    // The match is exact, so "A5", an empty name or an unknown one gives A4.
    return name == QLatin1String("a5") ? PdfPageFormat::a5() : PdfPageFormat::a4();
}

namespace {
// The parameters are taken by value because the coroutine can outlive the call that started it,
// and references would dangle after the first suspension.
QCoro::Task<QByteArray> fetchAndBuild(QPointer<ApiClient> api, QString path,
                                      std::function<QCoro::Task<QByteArray>(JsonValue)> builder)
{
    // The client may have gone between opening the page and a later retry. The exception reaches
    // the controller's run(), which shows it as a failed build.
    if (!api)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    const ApiResponse response = co_await api->get(path);
    JsonValue document = response.data;
    co_return co_await builder(std::move(document));
}

QCoro::Task<QByteArray> buildFrom(JsonValue document, std::function<QCoro::Task<QByteArray>(JsonValue)> builder)
{
    co_return co_await builder(std::move(document));
}
} // namespace

void PdfPreview::showFetched(const QString &kind, const QString &path, const QString &fileName, const QString &title,
                             const QString &format)
{
    auto builder = builderOf(kind);
    if (!builder || !m_scope) {
        qDebug().noquote() << "PdfPreview: no builder for" << kind;
        return;
    }
    QPointer<ApiClient> api(apiClientProvider(*m_scope));
    // The callback runs again on each retry(), so the data is fetched anew. The lambda is no
    // coroutine itself: it copies its captures into the arguments of one.
    open([api, path, builder] { return fetchAndBuild(api, path, builder); }, fileName, title, formatOf(format));
}

void PdfPreview::showDocument(const QString &kind, const QVariant &document, const QString &fileName,
                              const QString &title, const QString &format)
{
    auto builder = builderOf(kind);
    if (!builder) {
        qDebug().noquote() << "PdfPreview: no builder for" << kind;
        return;
    }
    // Converted once, before the page opens, so a retry builds from the same data even if the
    // caller's value has changed since.
    const JsonValue json = variantToJson(document);
    open([json, builder] { return buildFrom(json, builder); }, fileName, title, formatOf(format));
}

PdfPreview *pdfPreviewProvider(Scope &scope)
{
    return scope.kept<PdfPreview>(QStringLiteral("pdfPreview"), [](Scope &s) { return new PdfPreview(&s); });
}

// Finishes when the page goes away, not when the document is ready, so a failed build keeps the
// caller waiting until the page is closed. The scope is used just before the first suspension.
QCoro::Task<void> showPdfPreview(Scope &scope, PdfBuildCallback build, QString fileName, QString title,
                                 PdfPageFormat format)
{
    QPointer<ShopPdfViewerController> page =
        pdfPreviewProvider(scope)->open(std::move(build), fileName, title, format);
    if (!page)
        co_return;
    // The wait hangs on a signal object of its own: the page is deleted later as it
    // closes, and a queued wake-up addressed to the page would be dropped with it.
    auto done = std::make_shared<PendingSignal>();
    QObject::connect(page.data(), &ShopPdfViewerController::closed, done.get(), &PendingSignal::finished);
    // Covers a page destroyed without close(), for instance along with its parent; without it the
    // wait would never end.
    QObject::connect(page.data(), &QObject::destroyed, done.get(), &PendingSignal::finished);
    co_await qCoro(done.get(), &PendingSignal::finished);
}

QCoro::Task<void> showPdfPreview(Scope &scope, PdfBuildCallback build, QString fileName, QString title)
{
    PdfPageFormat format;
    return showPdfPreview(scope, std::move(build), std::move(fileName), std::move(title), format);
}

// ------------------------------------------------------------------ one page

PdfPageView::PdfPageView(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

QObject *PdfPageView::document() const
{
    return m_document.data();
}

void PdfPageView::setDocument(QObject *document)
{
    // An object of another type casts to null, which clears the view.
    auto *pdf = qobject_cast<QPdfDocument *>(document);
    if (pdf == m_document)
        return;
    m_document = pdf;
    // Dropping the image forces a new rendering even at an unchanged size, and lets paint()
    // announce the new content.
    m_image = QImage();
    emit documentChanged();
    update();
}

void PdfPageView::setPage(int page)
{
    if (page == m_page)
        return;
    m_page = page;
    m_image = QImage();
    emit pageChanged();
    update();
}

void PdfPageView::paint(QPainter *painter)
{
    if (!m_document || m_page < 0 || m_page >= m_document->pageCount() || width() <= 0 || height() <= 0)
        return;
    const qreal scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Rendered in device pixels to stay sharp: an item of 300 by 400 at a ratio of 2 asks for 600
    // by 800. The lower bound of 1 keeps a tiny item, say 0.3 wide, from rounding to an empty
    // image.
    const QSize wanted(qMax(1, qRound(width() * scale)), qMax(1, qRound(height() * scale)));
    // Read before rendering, so the signal below follows the first image of a page and not each
    // resize. A failed rendering leaves the image null, and the next paint tries again.
    const bool first = m_image.isNull();
    if (m_image.size() != wanted) {
        QPdfDocumentRenderOptions options;
        options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::Annotations);
        m_image = m_document->render(m_page, wanted, options);
    }
    painter->fillRect(boundingRect(), Qt::white);
    painter->drawImage(boundingRect(), m_image);
    // Queued because painting may happen on the render thread; the signal is then emitted from the
    // item's own thread, after this paint.
    if (first && !m_image.isNull())
        QMetaObject::invokeMethod(this, &PdfPageView::renderedChanged, Qt::QueuedConnection);
}
