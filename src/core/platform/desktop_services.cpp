#include "core/platform/desktop_services.h"

#include "core/storage/preferences.h"

#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QLocalServer>
#include <QLocalSocket>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QMimeDatabase>
#include <QNetworkInformation>
#include <QPainter>
#include <QBuffer>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QSysInfo>
#include <QSystemTrayIcon>
#include <QTemporaryFile>

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <qt6keychain/keychain.h>

// ---------------------------------------------------------------- deep links

namespace {
constexpr qsizetype kMaxLinkLength = 4096;
}

DesktopDeepLinkService::DesktopDeepLinkService(const QStringList &arguments, QObject *parent)
    : DeepLinkService(parent)
{
    if (arguments.size() > 1 && !arguments.at(1).startsWith(QLatin1Char('-')))
        m_initial = acceptLink(arguments.at(1));
    if (qApp)
        qApp->installEventFilter(this);
}

DesktopDeepLinkService::~DesktopDeepLinkService()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

std::optional<QUrl> DesktopDeepLinkService::takeInitialLink()
{
    auto link = m_initial;
    m_initial.reset();
    return link;
}

std::optional<QUrl> DesktopDeepLinkService::acceptLink(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > kMaxLinkLength)
        return std::nullopt;
    const QUrl url(trimmed, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"zendavo" && scheme != u"https" && scheme != u"http"))
        return std::nullopt;
    return url;
}

QString DesktopDeepLinkService::instanceName()
{
    // One running instance per user and data directory.
    const QByteArray seed = (qEnvironmentVariable("USER") + QLatin1Char('|') + Preferences::dataDirectory()).toUtf8();
    return QStringLiteral("kelvaro-") + QString::fromLatin1(QCryptographicHash::hash(seed, QCryptographicHash::Sha1).toHex().left(16));
}

bool DesktopDeepLinkService::becomePrimaryInstance()
{
    const QString name = instanceName();
    {
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(300)) {
            const QByteArray payload = (m_initial ? m_initial->toString(QUrl::FullyEncoded) : QString()).toUtf8() + '\n';
            probe.write(payload);
            probe.waitForBytesWritten(1000);
            probe.disconnectFromServer();
            return false;
        }
    }
    QLocalServer::removeServer(name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name)) {
        qWarning().noquote() << "DeepLinkService: cannot listen for other instances (" << m_server->errorString() << ")";
        return true;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            readFrom(socket);
        }
    });
    return true;
}

void DesktopDeepLinkService::readFrom(QLocalSocket *socket)
{
    while (socket->canReadLine()) {
        const QString line = QString::fromUtf8(socket->readLine(kMaxLinkLength + 2)).trimmed();
        if (const auto link = acceptLink(line))
            emit linkReceived(*link);
        emit activationRequested();
    }
    if (socket->bytesAvailable() > kMaxLinkLength)
        socket->abort();
}

bool DesktopDeepLinkService::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FileOpen) {
        const auto *open = static_cast<QFileOpenEvent *>(event);
        if (const auto link = acceptLink(open->url().toString(QUrl::FullyEncoded)))
            emit linkReceived(*link);
        return true;
    }
    return DeepLinkService::eventFilter(watched, event);
}

// ---------------------------------------------------------------- connectivity

DesktopConnectivityService::DesktopConnectivityService(QObject *parent)
    : ConnectivityService(parent)
{
    if (QNetworkInformation::loadDefaultBackend() || QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        auto *info = QNetworkInformation::instance();
        auto update = [this](QNetworkInformation::Reachability r) {
            // Unknown counts as online: only a definite report of no network is offline.
            const bool online = r != QNetworkInformation::Reachability::Disconnected;
            if (online != m_online) {
                m_online = online;
                emit onlineChanged(online);
            }
        };
        m_online = info->reachability() != QNetworkInformation::Reachability::Disconnected;
        connect(info, &QNetworkInformation::reachabilityChanged, this, update);
    }
}

bool DesktopConnectivityService::isOnline() const
{
    return m_online;
}

// ---------------------------------------------------------------- device information

std::optional<DeviceDetails> DesktopDeviceInfoService::details() const
{
    DeviceDetails d;
    d.computerName = QSysInfo::machineHostName();
    d.hardwareModel = QSysInfo::currentCpuArchitecture();
    return d;
}

// ---------------------------------------------------------------- files

QList<PickedFile> DesktopFilePickerService::pick(Kind kind, bool multiple, const QStringList &extensions)
{
    QString filter;
    if (kind == Kind::Image)
        filter = QStringLiteral("Images (*.png *.jpg *.jpeg *.webp *.gif)");
    else if (!extensions.isEmpty())
        filter = QStringLiteral("Files (*.") + extensions.join(QStringLiteral(" *.")) + QLatin1Char(')');
    const QStringList paths = multiple ? QFileDialog::getOpenFileNames(nullptr, {}, {}, filter)
                                       : QStringList{QFileDialog::getOpenFileName(nullptr, {}, {}, filter)};
    QList<PickedFile> out;
    QMimeDatabase mimes;
    for (const QString &p : paths) {
        if (p.isEmpty())
            continue;
        const QFileInfo info(p);
        out.append({info.absoluteFilePath(), info.fileName(), mimes.mimeTypeForFile(info).name(), info.size()});
    }
    return out;
}

std::optional<QString> DesktopFileSelectorService::openFile(const QString &title, const QStringList &filters)
{
    const QString p = QFileDialog::getOpenFileName(nullptr, title, {}, filters.join(QStringLiteral(";;")));
    return p.isEmpty() ? std::nullopt : std::optional<QString>(p);
}

std::optional<QString> DesktopFileSelectorService::saveFile(const QString &title, const QString &suggestedName,
                                                            const QStringList &filters)
{
    const QString start = QDir(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)).filePath(suggestedName);
    const QString p = QFileDialog::getSaveFileName(nullptr, title, start, filters.join(QStringLiteral(";;")));
    return p.isEmpty() ? std::nullopt : std::optional<QString>(p);
}

std::optional<QString> DesktopFileSelectorService::chooseDirectory(const QString &title)
{
    const QString p = QFileDialog::getExistingDirectory(nullptr, title);
    return p.isEmpty() ? std::nullopt : std::optional<QString>(p);
}

// ---------------------------------------------------------------- notifications

bool DesktopLocalNotificationService::isSupported() const
{
    return QSystemTrayIcon::isSystemTrayAvailable() && QSystemTrayIcon::supportsMessages();
}

bool DesktopLocalNotificationService::show(const QString &title, const QString &body)
{
    if (!isSupported())
        return false;
    static QPointer<QSystemTrayIcon> icon;
    if (!icon) {
        icon = new QSystemTrayIcon(QIcon(QStringLiteral(":/assets/logo.svg")), this);
        icon->show();
    }
    icon->showMessage(title, body);
    return true;
}

// ---------------------------------------------------------------- secure storage

KeychainSecureStorageService::KeychainSecureStorageService(QString serviceName, QObject *parent)
    : SecureStorageService(parent), m_serviceName(std::move(serviceName))
{
}

namespace {
SecureStorageService::Result resultOf(QKeychain::Job *job)
{
    SecureStorageService::Result r;
    switch (job->error()) {
    case QKeychain::NoError: r.status = SecureStorageService::Status::Ok; break;
    case QKeychain::EntryNotFound: r.status = SecureStorageService::Status::NotFound; break;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied: r.status = SecureStorageService::Status::Unavailable; break;
    default: r.status = SecureStorageService::Status::Failed; break;
    }
    r.error = job->errorString();
    return r;
}
} // namespace

void KeychainSecureStorageService::read(const QString &key, std::function<void(Result)> done)
{
    auto *job = new QKeychain::ReadPasswordJob(m_serviceName, this);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    connect(job, &QKeychain::Job::finished, this, [done](QKeychain::Job *j) {
        auto r = resultOf(j);
        if (r.status == Status::Ok)
            r.value = static_cast<QKeychain::ReadPasswordJob *>(j)->binaryData();
        done(r);
    });
    job->start();
}

void KeychainSecureStorageService::write(const QString &key, const QByteArray &value, std::function<void(Result)> done)
{
    auto *job = new QKeychain::WritePasswordJob(m_serviceName, this);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->setBinaryData(value);
    connect(job, &QKeychain::Job::finished, this, [done](QKeychain::Job *j) { done(resultOf(j)); });
    job->start();
}

void KeychainSecureStorageService::remove(const QString &key, std::function<void(Result)> done)
{
    auto *job = new QKeychain::DeletePasswordJob(m_serviceName, this);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    connect(job, &QKeychain::Job::finished, this, [done](QKeychain::Job *j) { done(resultOf(j)); });
    job->start();
}

// ---------------------------------------------------------------- barcodes

bool ZxingBarcodeScannerService::hasCamera() const
{
    return !QMediaDevices::videoInputs().isEmpty();
}

QStringList ZxingBarcodeScannerService::decode(const QImage &image) const
{
    if (image.isNull())
        return {};
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    QStringList out;
    for (const auto &r : ZXing::ReadBarcodes(view, hints)) {
        if (r.isValid())
            out.append(QString::fromStdString(r.text()));
    }
    return out;
}

// ---------------------------------------------------------------- package

std::optional<PackageDetails> DesktopPackageInfoService::details() const
{
    PackageDetails d;
    d.appName = QStringLiteral("Kelvaro");
    d.version = QCoreApplication::applicationVersion();
#ifdef KELVARO_BUILD_NUMBER
    d.buildNumber = QStringLiteral(KELVARO_BUILD_NUMBER);
#endif
    return d;
}

// ---------------------------------------------------------------- printing

bool DesktopPrintingService::canPrint() const
{
    return true;
}

bool DesktopPrintingService::printPdf(const QByteArray &pdf, const QString &jobName)
{
    // The pages are drawn from the bytes themselves (no file on disk), on paper of
    // the document's own page size and orientation.
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() == 0)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName);
    const QSizeF points = document.pagePointSize(0);
    const QPageLayout layout(QPageSize(points, QPageSize::Point, QString(), QPageSize::FuzzyMatch),
                             points.width() > points.height() ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF(0, 0, 0, 0));
    printer.setPageLayout(layout);
    printer.setFullPage(true);
    QPrintDialog dialog(&printer);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The document's page format stays whatever was picked in the dialog.
    printer.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int i = 0; i < document.pageCount(); ++i) {
        if (i > 0)
            printer.newPage();
        const QRect target = painter.viewport();
        // At most 300 dots per inch: a page at the printer's full resolution would
        // take hundreds of megabytes.
        const double scale = std::min(1.0, 300.0 / std::max(1, printer.resolution()));
        const QImage page = document.render(i, (QSizeF(target.size()) * scale).toSize());
        painter.fillRect(target, Qt::white);
        painter.drawImage(target, page);
    }
    painter.end();
    return true;
}

// ---------------------------------------------------------------- sharing

void DesktopSharingService::shareText(const QString &text, const QString &)
{
    if (auto *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

std::optional<QString> DesktopSharingService::shareFile(const QString &path, const QString &suggestedName)
{
    const QString start = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(suggestedName);
    const QString target = QFileDialog::getSaveFileName(nullptr, {}, start);
    if (target.isEmpty())
        return std::nullopt;
    if (QFile::exists(target))
        QFile::remove(target);
    if (!QFile::copy(path, target))
        return std::nullopt;
    return target;
}

// ---------------------------------------------------------------- database

QString DesktopSqliteService::databasePath(const QString &name) const
{
    return QDir(Preferences::dataDirectory()).filePath(QFileInfo(name).fileName());
}

// ---------------------------------------------------------------- links

bool DesktopUrlLauncherService::canLaunch(const QUrl &url) const
{
    return url.isValid() && !url.scheme().isEmpty();
}

bool DesktopUrlLauncherService::launch(const QUrl &url)
{
    return canLaunch(url) && QDesktopServices::openUrl(url);
}
