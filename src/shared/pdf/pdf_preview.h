#pragma once
// The one way printable documents are shown: showPdfPreview opens the document page
// (ShopPdfViewerScreen) above everything else, which builds the document, shows it
// page by page and offers printing and saving a copy. pdfFileName makes the safe file
// name used for both.
#include "core/api/json.h"

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class QPdfDocument;
class QBuffer;
class Scope;
class PrintingService;
class SharingService;
class PrivateDownload;

// The cleaned file name, always ending in ".pdf": ASCII letters, digits, "_", "-"
// and "." only, "document" when nothing is left.
QString pdfFileName(const QString &name);

// A page format in points (1/72 inch).
struct PdfPageFormat {
    double width = 595.2756;
    double height = 841.8898;
    double marginLeft = 56.6929;
    double marginTop = 56.6929;
    double marginRight = 56.6929;
    double marginBottom = 56.6929;
    static PdfPageFormat a4() { return {}; }
    static PdfPageFormat a5() { return {419.5276, 595.2756}; }
    bool operator==(const PdfPageFormat &) const = default;
};

using PdfBuildCallback = std::function<QCoro::Task<QByteArray>()>;

// One opened document page: the build, its outcome and the page's actions.
class ShopPdfViewerController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("opened by showPdfPreview")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString fileName READ fileName CONSTANT)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    Q_PROPERTY(bool displayFailed READ displayFailed NOTIFY changed)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY changed)
    Q_PROPERTY(QObject *document READ documentObject NOTIFY changed)
    Q_PROPERTY(bool canPrint READ canPrint CONSTANT)
    Q_PROPERTY(bool canShare READ canShare CONSTANT)
public:
    static constexpr double maxPageWidth = 720;

    ShopPdfViewerController(PdfBuildCallback build, QString fileName, QString title, PdfPageFormat format,
                            PrintingService *printing, SharingService *sharing, QObject *parent = nullptr);
    ~ShopPdfViewerController() override;

    QString title() const { return m_title; }
    QString fileName() const { return m_fileName; }
    PdfPageFormat pageFormat() const { return m_format; }
    // "pending", "failed" or "shown".
    QString status() const { return m_status; }
    QVariantMap error() const { return m_error; }
    // The bytes were built but cannot be displayed.
    bool displayFailed() const { return m_displayFailed; }
    int pageCount() const;
    QPdfDocument *document() const { return m_document; }
    QObject *documentObject() const;
    QByteArray bytes() const { return m_bytes; }
    int buildCount() const { return m_builds; }
    bool canPrint() const;
    bool canShare() const;

    // The page's size in points (for laying the pages out before they are drawn).
    Q_INVOKABLE QSizeF pageSize(int page) const;
    // Builds the document again.
    Q_INVOKABLE void retry();
    // The system print dialog; the pages are drawn from the same bytes.
    Q_INVOKABLE bool print();
    // Saves a copy where the user chooses and copies its path; the chosen path, or
    // an empty text when cancelled or failed.
    Q_INVOKABLE QString share();
    // Closes the page: a build still running is dropped.
    Q_INVOKABLE void close();
    // The private file the copy is made from (tests).
    QString temporaryPath() const { return m_tempPath; }

signals:
    void changed();
    void closed();

private:
    void start();
    QCoro::Task<void> run(quint64 generation);
    void show(QByteArray bytes);
    void fail(std::exception_ptr error, bool display);
    QString writeTemporaryCopy();

    PdfBuildCallback m_build;
    QString m_fileName;
    QString m_title;
    PdfPageFormat m_format;
    QPointer<PrintingService> m_printing;
    QPointer<SharingService> m_sharing;
    QString m_status = QStringLiteral("pending");
    QVariantMap m_error;
    bool m_displayFailed = false;
    QByteArray m_bytes;
    QBuffer *m_buffer = nullptr;
    QPdfDocument *m_document = nullptr;
    std::unique_ptr<PrivateDownload> m_tempDir;
    QString m_tempPath;
    quint64 m_generation = 0;
    int m_builds = 0;
    bool m_closed = false;
};

// The open document pages, shown above the application's pages by PdfPreviewHost.
class PdfPreview : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QList<QObject *> pages READ pages NOTIFY pagesChanged)
public:
    explicit PdfPreview(Scope *scope, QObject *parent = nullptr);
    static PdfPreview *create(QQmlEngine *engine, QJSEngine *);

    QList<QObject *> pages() const;
    // Opens a page; it stays until closed.
    ShopPdfViewerController *open(PdfBuildCallback build, const QString &fileName, const QString &title,
                                  PdfPageFormat format);

    // For screens: fetches the document from the API path each time the page builds
    // (so a retry fetches it again) and lays it out with the builder of the kind:
    // "order-invoice", "parcel-invoice", "packing-slip", "commission-invoice" or
    // "payout-receipt". The format is "a4" (default) or "a5".
    Q_INVOKABLE void showFetched(const QString &kind, const QString &path, const QString &fileName,
                                 const QString &title, const QString &format = QString());
    // For screens that fetched the document already.
    Q_INVOKABLE void showDocument(const QString &kind, const QVariant &document, const QString &fileName,
                                  const QString &title, const QString &format = QString());
    // The builder of a kind; none for an unknown kind.
    static std::function<QCoro::Task<QByteArray>(JsonValue)> builderOf(const QString &kind);
    static PdfPageFormat formatOf(const QString &name);

signals:
    void pagesChanged();

private:
    QPointer<Scope> m_scope;
    QList<QPointer<ShopPdfViewerController>> m_pages;
};

PdfPreview *pdfPreviewProvider(Scope &scope);

// Opens the document page and completes when it is closed.
QCoro::Task<void> showPdfPreview(Scope &scope, PdfBuildCallback build, QString fileName, QString title,
                                 PdfPageFormat format);
QCoro::Task<void> showPdfPreview(Scope &scope, PdfBuildCallback build, QString fileName, QString title);

// One page of a document, drawn at the item's size (sharp at the screen's scale).
class PdfPageView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(bool rendered READ rendered NOTIFY renderedChanged)
public:
    explicit PdfPageView(QQuickItem *parent = nullptr);
    QObject *document() const;
    void setDocument(QObject *document);
    int page() const { return m_page; }
    void setPage(int page);
    bool rendered() const { return !m_image.isNull(); }
    void paint(QPainter *painter) override;

signals:
    void documentChanged();
    void pageChanged();
    void renderedChanged();

private:
    QPointer<QPdfDocument> m_document;
    int m_page = 0;
    QImage m_image;
};
