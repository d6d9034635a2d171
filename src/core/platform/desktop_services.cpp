/*
 * Connects the program to the desktop: links, network state, file dialogs, tray messages, the
 * system keychain, barcodes, printing and sharing. The largest part keeps one instance per data
 * folder: becomePrimaryInstance() either takes a lock file or passes its link to the lock's owner
 * over a local socket, where listenAt() and readFrom() receive it. A link from the command line
 * waits in m_initial, while later ones leave through linkReceived. Keychain results arrive later
 * through a callback, whereas the file and print dialogs block until they are closed.
 */
#include "core/platform/desktop_services.h"

#include "core/storage/preferences.h"

#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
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
#include <QThread>

#include <ZXing/ReadBarcode.h>
#include <qt6keychain/keychain.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

// ---------------------------------------------------------------- deep links

namespace {
// Limits a link's length in acceptLink() and, in bytes, an unfinished line waiting in readFrom().
constexpr qsizetype kMaxLinkLength = 4096;
}

// Argument 0 is the program itself, and an argument 1 that starts with a dash is an option, not a
// link. An accepted link stays in m_initial, where both takeInitialLink() and handOver() look for
// it.
DesktopDeepLinkService::DesktopDeepLinkService(const QStringList &arguments, QObject *parent)
    : DeepLinkService(parent)
{
    if (arguments.size() > 1 && !arguments.at(1).startsWith(QLatin1Char('-')))
        m_initial = acceptLink(arguments.at(1));
    // The system's open-URL events reach the application's thread only.
    if (qApp && qApp->thread() == thread())
        qApp->installEventFilter(this);
}

// The server is deleted by hand because m_lock, a member, is destroyed right after this body,
// while QObject deletes its remaining children only later. Leaving the server to its parent would
// release the lock first.
DesktopDeepLinkService::~DesktopDeepLinkService()
{
    if (qApp && qApp->thread() == thread())
        qApp->removeEventFilter(this);
    // The socket goes before the lock: a later start that takes the lock finds no
    // listener of ours left.
    delete m_server;
    m_server = nullptr;
}

std::optional<QUrl> DesktopDeepLinkService::takeInitialLink()
{
    // The link is given out once; a second call returns none.
    auto link = m_initial;
    m_initial.reset();
    return link;
}

// The one gate for links from the command line, the socket and the system's open events. Text that
// is empty, longer than the limit, malformed or of another scheme gives none; a bare file name
// such as notes.txt has no scheme and is refused.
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

namespace {
// handOver() waits for exactly these bytes and readFrom() sends them, so both ends of the socket
// depend on this value.
const QByteArray kHandOverAck = "ok\n";
// Between two tries to reach a running program that holds the lock but is not
// listening yet (it is starting).
constexpr int kHandOverRetryMs = 100;

// A folder that only this user can enter: owned by us, with no rights for group or
// others.
bool isPrivateFolder(const QString &path)
{
    struct stat info {};
    const QByteArray native = QFile::encodeName(path);
    // lstat() does not follow a symbolic link, so a link that leads to a folder fails the
    // directory test.
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    // Mode 0700 passes; 0750 fails because the group has rights.
    return info.st_uid == ::getuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// The user id of the process at the other end of a connected local socket; none
// where the platform cannot tell.
std::optional<uid_t> peerUser(qintptr descriptor)
{
    if (descriptor < 0)
        return std::nullopt;
#if defined(SO_PEERCRED)
    // On Linux the kernel supplies these credentials, so the peer cannot simply claim another user
    // id in what it sends.
    ucred credentials {};
    socklen_t length = sizeof credentials;
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0)
        return credentials.uid;
#elif defined(__APPLE__) || defined(__FreeBSD__) || defined(__OpenBSD__) || defined(__NetBSD__)
    uid_t user = 0;
    gid_t group = 0;
    if (::getpeereid(int(descriptor), &user, &group) == 0)
        return user;
#endif
    return std::nullopt;
}

// Whether the other end is this user (or the platform cannot tell).
bool peerIsThisUser(qintptr descriptor)
{
    const auto user = peerUser(descriptor);
    // An unknown user passes, otherwise instances could not talk at all on a platform that has
    // neither call.
    return !user || *user == ::getuid();
}
} // namespace

QString DesktopDeepLinkService::instanceFolder()
{
    // The user's own runtime folder when it is private, else a private folder of our
    // own under the data folder; never the shared temporary folder.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // A relative path is passed over, since it would change its meaning with the working
    // directory.
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && isPrivateFolder(runtime))
        return QDir(runtime).absolutePath();
    const QString data = Preferences::dataDirectory();
    if (data.isEmpty())
        return QString();
    const QString folder = QDir(data).filePath(QStringLiteral("instance"));
    // The folder may be new or left from an earlier run. Its rights are narrowed to the owner, and
    // the check afterwards catches a step that failed or a path that is not a folder of this user.
    QDir().mkpath(folder);
    ::chmod(QFile::encodeName(folder).constData(), S_IRWXU);
    return isPrivateFolder(folder) ? folder : QString();
}

QString DesktopDeepLinkService::instanceName()
{
    // One running instance per user and data folder.
    const QString folder = instanceFolder();
    if (folder.isEmpty())
        return QString();
    // The data folder's path is hashed into the name, so programs on different data folders get
    // different sockets even inside the same runtime folder. Sixteen hex digits keep the name
    // short, which matters because Unix socket paths have a small length limit (about 100 bytes).
    const QByteArray seed = Preferences::dataDirectory().toUtf8();
    const QString name = QStringLiteral("kelvaro-")
        + QString::fromLatin1(QCryptographicHash::hash(seed, QCryptographicHash::Sha1).toHex().left(16))
        + QStringLiteral(".sock");
    return QDir(folder).filePath(name);
}

QString DesktopDeepLinkService::instanceLockPath()
{
    // The lock lies in the data folder itself, not beside the socket, so it guards the same data
    // wherever instanceFolder() puts the socket.
    const QString data = Preferences::dataDirectory();
    return data.isEmpty() ? QString() : QDir(data).filePath(QStringLiteral("kelvaro.lock"));
}

QString DesktopDeepLinkService::busyInstanceText()
{
    // The Persian text says that the program is already open but does not answer: wait a little
    // and open it again, and if that does not help, close the open one first. It describes the
    // outcome InstanceStart::busy.
    return QStringLiteral("کلوارو هم‌اکنون باز است اما پاسخ نمی‌دهد. کمی صبر کنید و دوباره آن را باز کنید؛ "
                          "اگر باز هم پاسخ نداد، برنامهٔ باز را ببندید و دوباره آن را باز کنید.");
}

// Tries to pass this start's link to a running instance. The result is nobody when no listener of
// this user is reached, taken when the whole acknowledgement arrives, and silent when a listener
// accepted the connection but did not confirm within waitMs.
DesktopDeepLinkService::HandOver DesktopDeepLinkService::handOver(const QString &name, int waitMs)
{
    QElapsedTimer waited;
    waited.start();
    QLocalSocket probe;
    probe.connectToServer(name);
    // Connecting may use at most one second of the time: waitMs 5000 waits up to 1000, waitMs 300
    // up to 300.
    if (!probe.waitForConnected(qMin(waitMs, 1000)))
        return HandOver::nobody;
    if (!peerIsThisUser(probe.socketDescriptor())) {
        qWarning("DeepLinkService: the instance socket belongs to another user (ignored)");
        return HandOver::nobody;
    }
    // Without a link only the line end is sent; the other side still answers it and asks for
    // activation. The newline is required, because readFrom() handles complete lines only.
    const QByteArray payload = (m_initial ? m_initial->toString(QUrl::FullyEncoded) : QString()).toUtf8() + '\n';
    probe.write(payload);
    // The running program confirms that it took the link; one busy with a heavy page
    // may take a while.
    QByteArray answer;
    // write() only queues the bytes, so the first rounds flush them and later ones collect the
    // answer, which may come in pieces. The time left is worked out anew in each round, so all the
    // waits share one limit.
    while (answer.size() < kHandOverAck.size() && waited.elapsed() < waitMs) {
        const int left = int(waitMs - waited.elapsed());
        if (probe.bytesToWrite() > 0)
            probe.waitForBytesWritten(left);
        else if (probe.bytesAvailable() == 0 && !probe.waitForReadyRead(left))
            break;
        answer += probe.read(kHandOverAck.size() - answer.size());
    }
    probe.disconnectFromServer();
    // A partial answer, such as "ok" without its line end, counts as silent.
    return answer == kHandOverAck ? HandOver::taken : HandOver::silent;
}

// Opens the socket on which later starts reach this one. becomePrimaryInstance() does not look at
// the result: after a failure the program still runs as primary, but later starts find nobody
// listening.
bool DesktopDeepLinkService::listenAt(const QString &name)
{
    // Whatever lies at the socket's path is stale or a stranger's: this start holds the
    // data folder's lock (or no lock can be had and nobody answers there), and the
    // folder is one only this user can reach, so removing it is safe.
    QLocalServer::removeServer(name);
    m_server = new QLocalServer(this);
    // Asks Qt to give access to the socket to this user only.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name)) {
        qWarning().noquote() << "DeepLinkService: cannot listen for other instances (" << m_server->errorString() << ")";
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied each time.
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            // Connected before the user check, so a refused socket is also deleted once abort()
            // has disconnected it.
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            if (!peerIsThisUser(socket->socketDescriptor())) {
                qWarning("DeepLinkService: a connection of another user was refused");
                socket->abort();
                continue;
            }
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
            // Data may have arrived before readyRead was connected; without this direct call such
            // a line could lie unread while its sender waits for the answer.
            readFrom(socket);
        }
    });
    return true;
}

// Decides this start's role. Holding the lock makes it primary; otherwise it contacts the owner
// until the link is taken, the owner stays silent, or m_handOverWaitMs has run out. It blocks the
// calling thread meanwhile.
DesktopDeepLinkService::InstanceStart DesktopDeepLinkService::becomePrimaryInstance()
{
    const QString name = instanceName();
    // Without a folder for the socket there is neither lock nor listener, so each start in this
    // state runs as primary.
    if (name.isEmpty()) {
        qWarning("DeepLinkService: no private folder for the instance socket (running without one)");
        return InstanceStart::primary;
    }
    // The lock says whether a program is running on this data folder: its owner's
    // process is alive (a lock left by a program that died is taken over).
    const QString lockPath = instanceLockPath();
    // On a first run the data folder may not exist yet, and a lock file cannot be created without
    // it.
    QDir().mkpath(QFileInfo(lockPath).absolutePath());
    m_lock = std::make_unique<QLockFile>(lockPath);
    m_lock->setStaleLockTime(0); // stale only when its program is gone, however old
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        // A zero timeout makes the attempt return at once; the loop does the waiting, so it can
        // try the socket between attempts.
        if (m_lock->tryLock(0)) {
            QFile::setPermissions(lockPath, QFile::ReadOwner | QFile::WriteOwner);
            listenAt(name);
            return InstanceStart::primary;
        }
        // LockFailedError means that another process holds the lock. Other errors mean that the
        // file could not be created or used, which says nothing about a running program.
        const bool lockable = m_lock->error() == QLockFile::LockFailedError;
        // The time left shrinks over all tries together; once it is used up, a last attempt still
        // gets 1 ms.
        const int left = int(m_handOverWaitMs - waited.elapsed());
        switch (handOver(name, qMax(left, 1))) {
        case HandOver::taken:
            m_lock.reset();
            return InstanceStart::handedOver;
        case HandOver::silent:
            // Alive (it accepted the connection) but it did not take the link in time.
            m_lock.reset();
            return InstanceStart::busy;
        case HandOver::nobody:
            if (!lockable) {
                // No lock can be had here (the folder refuses it): nobody listening
                // means nobody running.
                qWarning().noquote() << "DeepLinkService: no instance lock (" << lockPath << ")";
                // The failed lock object is dropped, and the socket alone tells later starts that
                // this program runs.
                m_lock.reset();
                listenAt(name);
                return InstanceStart::primary;
            }
            break;
        }
        // The lock's owner lives but is not listening yet (it is starting): try again.
        if (waited.elapsed() >= m_handOverWaitMs) {
            // The lock was held the whole time but its owner never listened, so this start must
            // not open the same data.
            m_lock.reset();
            return InstanceStart::busy;
        }
        QThread::msleep(kHandOverRetryMs);
    }
}

void DesktopDeepLinkService::readFrom(QLocalSocket *socket)
{
    // Only complete lines are taken; the beginning of a line stays in the socket's buffer until a
    // later readyRead brings the rest.
    while (socket->canReadLine()) {
        // The two extra bytes leave room for the line end after a link of full length.
        const QString line = QString::fromUtf8(socket->readLine(kMaxLinkLength + 2)).trimmed();
        // Each line is acknowledged before its link is judged, because the other start only needs
        // to know that it was received. An empty or refused link therefore still ends in
        // activationRequested.
        socket->write(kHandOverAck);
        if (const auto link = acceptLink(line))
            emit linkReceived(*link);
        emit activationRequested();
    }
    // After the loop only an unfinished line is left. A sender that exceeds the limit without a
    // line end is cut off, so the buffer cannot keep growing.
    if (socket->bytesAvailable() > kMaxLinkLength)
        socket->abort();
}

bool DesktopDeepLinkService::eventFilter(QObject *watched, QEvent *event)
{
    // macOS delivers opened links as this event rather than as arguments. It also carries opened
    // files, whose file scheme acceptLink() refuses; the event is consumed in both cases.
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
    // The second call runs only when the first finds no backend. If both fail, m_online keeps its
    // starting value and onlineChanged is not emitted.
    if (QNetworkInformation::loadDefaultBackend() || QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        auto *info = QNetworkInformation::instance();
        auto update = [this](QNetworkInformation::Reachability r) {
            // Unknown counts as online: only a definite report of no network is offline.
            const bool online = r != QNetworkInformation::Reachability::Disconnected;
            // A change between two connected states, such as Local to Online, emits nothing.
            if (online != m_online) {
                m_online = online;
                emit onlineChanged(online);
            }
        };
        // The present state is read directly, since the signal reports only later changes.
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
    // This is the processor architecture, such as x86_64 or arm64, not a product name.
    d.hardwareModel = QSysInfo::currentCpuArchitecture();
    return d;
}

// ---------------------------------------------------------------- files

QList<PickedFile> DesktopFilePickerService::pick(Kind kind, bool multiple, const QStringList &extensions)
{
    // Extensions come without a dot: pdf and doc become "Files (*.pdf *.doc)". They are ignored
    // for images, and with none given the filter stays empty and shows all files.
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
        // A cancelled single choice yields a list holding one empty string, which must not become
        // a picked file.
        if (p.isEmpty())
            continue;
        const QFileInfo info(p);
        out.append({info.absoluteFilePath(), info.fileName(), mimes.mimeTypeForFile(info).name(), info.size()});
    }
    return out;
}

std::optional<QString> DesktopFileSelectorService::openFile(const QString &title, const QStringList &filters)
{
    // Qt separates the choices of its filter box with two semicolons, so each list entry becomes
    // one choice.
    const QString p = QFileDialog::getOpenFileName(nullptr, title, {}, filters.join(QStringLiteral(";;")));
    return p.isEmpty() ? std::nullopt : std::optional<QString>(p);
}

// Returns only the chosen path, or none when cancelled; writing the file is left to the caller.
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
    // One icon is shared by all objects of this class and belongs to the one that created it. When
    // that object is deleted, the QPointer becomes null and the next call makes a new icon.
    static QPointer<QSystemTrayIcon> icon;
    if (!icon) {
        icon = new QSystemTrayIcon(QIcon(QStringLiteral(":/assets/logo.svg")), this);
        // Qt shows messages only for an icon that is itself visible.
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
// Keeps a missing entry apart from real errors, so a caller can tell "nothing stored" from "could
// not look". Unavailable covers both a system without a usable keychain and a refused access.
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

// Starts the job and returns; done is called when it finishes. The service is the connection's
// context, so done is not called if the service is destroyed first.
void KeychainSecureStorageService::read(const QString &key, std::function<void(Result)> done)
{
    auto *job = new QKeychain::ReadPasswordJob(m_serviceName, this);
    job->setAutoDelete(true);
    // Without a keychain the job must fail rather than fall back to QtKeychain's plain-text
    // storage; write() and remove() keep the same rule.
    job->setInsecureFallback(false);
    job->setKey(key);
    connect(job, &QKeychain::Job::finished, this, [done](QKeychain::Job *j) {
        auto r = resultOf(j);
        // The value is filled only on success, so callers must check the status before using it.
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
    // Stored as raw bytes to match binaryData() in read(); a text value would pass through a
    // conversion.
    job->setBinaryData(value);
    connect(job, &QKeychain::Job::finished, this, [done](QKeychain::Job *j) { done(resultOf(j)); });
    job->start();
}

// A missing entry reported by the backend reaches the caller as NotFound, not as Ok.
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
    // Asked anew on each call, so a camera plugged in later is noticed.
    return !QMediaDevices::videoInputs().isEmpty();
}

QStringList ZxingBarcodeScannerService::decode(const QImage &image) const
{
    if (image.isNull())
        return {};
    // The Lum format below expects one brightness byte per pixel.
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    // The view borrows the pixels, so gray must live until reading is done. QImage pads rows to
    // four bytes: a row 101 wide takes 104, and without the stride each following row would be
    // read shifted.
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    // Spends more time per image to find codes that are harder to read.
    hints.setTryHarder(true);
    QStringList out;
    // An image may hold several codes; each valid one adds its text, and an empty list means that
    // none was found.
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
    // Set only when the build defines the macro; otherwise the field keeps its default.
    d.buildNumber = QStringLiteral(KELVARO_BUILD_NUMBER);
#endif
    return d;
}

// ---------------------------------------------------------------- printing

bool DesktopPrintingService::canPrint() const
{
    return true;
}

// Shows the print dialog and returns false for an unreadable or empty document, a cancelled dialog
// or a printer that cannot be started. True means that the pages were handed to the printer, not
// that they came out.
bool DesktopPrintingService::printPdf(const QByteArray &pdf, const QString &jobName)
{
    // The pages are drawn from the bytes themselves (no file on disk), on paper of
    // the document's own page size and orientation.
    QBuffer buffer;
    // The document reads from this buffer while rendering, so the buffer is declared first and is
    // destroyed after it.
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() == 0)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName);
    // The first page sets the paper for the whole job. The fuzzy match turns nearly standard sizes
    // into the named one: 595 by 842 points becomes A4.
    const QSizeF points = document.pagePointSize(0);
    const QPageLayout layout(QPageSize(points, QPageSize::Point, QString(), QPageSize::FuzzyMatch),
                             points.width() > points.height() ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF(0, 0, 0, 0));
    printer.setPageLayout(layout);
    // Places the origin at the paper's edge instead of the printable area's, so the viewport
    // covers the whole page.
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
        // The printer already stands on its first page; a call before page 0 would put out a blank
        // sheet.
        if (i > 0)
            printer.newPage();
        const QRect target = painter.viewport();
        // At most 300 dots per inch: a page at the printer's full resolution would
        // take hundreds of megabytes.
        const double scale = std::min(1.0, 300.0 / std::max(1, printer.resolution()));
        // At 1200 dots per inch the scale is 0.25, so an A4 page is rendered at about 2480 by 3508
        // pixels instead of 9921 by 14031, and drawImage() stretches it to the target.
        const QImage page = document.render(i, (QSizeF(target.size()) * scale).toSize());
        // Unpainted parts of a rendered page may be transparent, so white is laid under them.
        painter.fillRect(target, Qt::white);
        painter.drawImage(target, page);
    }
    painter.end();
    return true;
}

// ---------------------------------------------------------------- sharing

void DesktopSharingService::shareText(const QString &text, const QString &)
{
    // Sharing text means replacing the clipboard's content; the second argument is not used.
    if (auto *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

// Sharing a file means saving a copy where the user chooses. Returns the copy's path, or none when
// the dialog is cancelled or the copy fails.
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
    // Folder parts of the name are dropped, so "a/b.db" becomes b.db directly in the data folder.
    return QDir(Preferences::dataDirectory()).filePath(QFileInfo(name).fileName());
}

// ---------------------------------------------------------------- links

bool DesktopUrlLauncherService::canLaunch(const QUrl &url) const
{
    // Checks only the form of the address, not whether a program exists to open it.
    return url.isValid() && !url.scheme().isEmpty();
}

bool DesktopUrlLauncherService::launch(const QUrl &url)
{
    // True means that the system accepted the request, not that the page was opened.
    return canLaunch(url) && QDesktopServices::openUrl(url);
}
