/*
 * Turns camera pictures into at most one taken code. `onFrame` thins out and shrinks the frames,
 * `processImage` passes each through the decoder and the repeat filter, and `report` lets
 * `ScanOutcome` pick the code that ends the scan and stops the camera. `start` builds the camera,
 * on the first start and again on each switch, and keeps the capture session between runs. The
 * status text is the shared signal: the torch and switch properties are announced through its
 * change too.
 */
#include "features/seller/widgets/barcode_scanner.h"

#include "core/platform/platform_registry.h"
#include "core/platform/platform_services.h"
#include "core/scope/scope.h"

#include <QCamera>
#include <QCameraDevice>
#include <QDateTime>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QQmlEngine>
#include <QVideoFrame>
#include <QVideoSink>

#include <ZXing/ReadBarcode.h>

namespace {
constexpr qint64 kDecodeIntervalMs = 150; // at most about seven frames a second are decoded
constexpr int kLargestSide = 1280;        // larger frames are scaled down first

ZXing::BarcodeFormats shopFormats()
{
    using F = ZXing::BarcodeFormat;
    return ZXing::BarcodeFormats(F::Code128) | F::Code39 | F::EAN13 | F::EAN8 | F::UPCA | F::UPCE | F::QRCode | F::ITF
        | F::Codabar | F::DataMatrix;
}
} // namespace

QStringList BarcodeDecoder::decode(const QImage &image)
{
    // A frame that could not be converted arrives here as a null image and simply gives no codes.
    if (image.isNull())
        return {};
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    // The view only points into `gray`, which must outlive the read. The row length is passed
    // because QImage may pad rows: a gray row 641 pixels wide takes 644 bytes.
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(shopFormats());
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    QStringList out;
    for (const auto &result : ZXing::ReadBarcodes(view, hints))
        if (result.isValid())
            out.append(QString::fromStdString(result.text()));
    return out;
}

QStringList BarcodeRepeatFilter::fresh(const QStringList &codes)
{
    // Every picture counts, even one without codes; otherwise an absence would never grow. With a
    // grace of 8, a code last seen in picture 5 is still in view in picture 13 (13 - 5 = 8) and
    // new again in picture 14.
    ++m_frame;
    QStringList out;
    for (const QString &code : codes) {
        const auto seen = m_lastSeen.constFind(code);
        const bool stillInView = seen != m_lastSeen.cend() && m_frame - *seen <= m_grace;
        if (!stillInView && !out.contains(code))
            out.append(code);
        // Renewed at each sighting, so a code held before the camera stays silent however long it
        // is there. The insert comes after the last use of `seen`, which it may invalidate.
        m_lastSeen.insert(code, m_frame);
    }
    return out;
}

void BarcodeRepeatFilter::reset()
{
    m_frame = 0;
    m_lastSeen.clear();
}

std::optional<QString> ScanOutcome::take(const QStringList &codes)
{
    if (m_handled)
        return std::nullopt;
    for (const QString &code : codes) {
        const QString value = code.trimmed();
        if (value.isEmpty())
            continue;
        // Only a code with text uses up the one take: {" ", " 123 "} gives "123". Nothing clears
        // the flag, so it holds for the life of the object.
        m_handled = true;
        return value;
    }
    return std::nullopt;
}

// ------------------------------------------------------------------ camera

CameraBarcodeScanner::CameraBarcodeScanner(QObject *parent) : QObject(parent) {}

CameraBarcodeScanner::~CameraBarcodeScanner()
{
    // Frames are cut off first, so that none is handled while the object is being torn down.
    disconnect(m_frames);
    if (m_camera)
        m_camera->stop();
}

void CameraBarcodeScanner::setVideoOutput(QObject *output)
{
    if (output == m_videoOutput)
        return;
    m_videoOutput = output;
    emit videoOutputChanged();
    if (m_session)
        m_session->setVideoOutput(output);
}

void CameraBarcodeScanner::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
    // Before the element is complete the value is only stored; `componentComplete` then starts the
    // camera once, with the other QML properties set.
    if (!m_complete)
        return;
    if (active)
        start();
    else
        stop();
}

void CameraBarcodeScanner::componentComplete()
{
    m_complete = true;
    if (m_active)
        start();
}

bool CameraBarcodeScanner::cameraPresent() const
{
    // The platform's own answer comes first; Qt's device list decides only when there is no such
    // service.
    Scope *scope = Scope::of(qmlEngine(this));
    if (scope && scope->platform() && scope->platform()->barcodeScanner())
        return scope->platform()->barcodeScanner()->hasCamera();
    return !QMediaDevices::videoInputs().isEmpty();
}

void CameraBarcodeScanner::start()
{
    if (!cameraPresent()) {
        setStatus(QStringLiteral("failed"));
        return;
    }
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    // Checked apart from `cameraPresent`, since the platform may report a camera that Qt does not
    // list, and the index below needs a non-empty list.
    if (devices.isEmpty()) {
        setStatus(QStringLiteral("failed"));
        return;
    }
    // A valid index is kept, so a switched camera survives a stop and a new start. It is chosen
    // anew at first (-1) or when the list has become too short.
    if (m_cameraIndex < 0 || m_cameraIndex >= devices.size()) {
        // The back camera when the machine tells which one it is, else the default one.
        m_cameraIndex = 0;
        const QCameraDevice preferred = QMediaDevices::defaultVideoInput();
        for (int i = 0; i < devices.size(); ++i)
            if (devices.at(i).position() == QCameraDevice::BackFace) {
                m_cameraIndex = i;
                break;
            } else if (devices.at(i) == preferred) {
                // No break here: the default camera is only a candidate, and a back camera later
                // in the list still replaces it.
                m_cameraIndex = i;
            }
    }
    // A restart uses the same session, so a connection left in place could call `onFrame` twice
    // for each frame.
    disconnect(m_frames);
    if (m_camera)
        m_camera->stop();
    m_camera = std::make_unique<QCamera>(devices.at(m_cameraIndex));
    if (!m_session)
        m_session = std::make_unique<QMediaCaptureSession>();
    m_session->setCamera(m_camera.get());
    if (m_videoOutput)
        m_session->setVideoOutput(m_videoOutput);
    // Looked up only after the output is set, because the sink comes from the video output.
    m_sink = m_session->videoSink();
    if (m_sink)
        m_frames = connect(m_sink, &QVideoSink::videoFrameChanged, this, &CameraBarcodeScanner::onFrame);
    connect(m_camera.get(), &QCamera::errorOccurred, this, [this](QCamera::Error error, const QString &) {
        if (error != QCamera::NoError)
            setStatus(QStringLiteral("failed"));
    });
    connect(m_camera.get(), &QCamera::activeChanged, this, [this](bool on) {
        if (on)
            setStatus(QStringLiteral("running"));
    });
    m_repeats.reset();
    // Set before the camera starts: a camera that turns active at once would otherwise have its
    // "running" overwritten by "starting".
    setStatus(QStringLiteral("starting"));
    m_camera->start();
}

void CameraBarcodeScanner::stop()
{
    disconnect(m_frames);
    if (m_camera)
        m_camera->stop();
    // A failure outlives the stop, so the screen can still tell it from an ordinary end.
    if (m_status != u"failed")
        setStatus(QStringLiteral("stopped"));
}

bool CameraBarcodeScanner::torchAvailable() const
{
    return m_camera && m_camera->isTorchModeSupported(QCamera::TorchOn);
}

bool CameraBarcodeScanner::canSwitchCamera() const
{
    return m_status != u"failed" && QMediaDevices::videoInputs().size() > 1;
}

bool CameraBarcodeScanner::toggleTorch()
{
    if (!torchAvailable())
        return false;
    m_camera->setTorchMode(m_camera->torchMode() == QCamera::TorchOn ? QCamera::TorchOff : QCamera::TorchOn);
    return true;
}

void CameraBarcodeScanner::switchCamera()
{
    const int count = int(QMediaDevices::videoInputs().size());
    if (count < 2)
        return;
    m_cameraIndex = (m_cameraIndex + 1) % count;
    start();
}

void CameraBarcodeScanner::setStatus(const QString &status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged();
}

void CameraBarcodeScanner::onFrame(const QVideoFrame &frame)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // A dropped frame leaves `m_lastDecode` alone, so the interval runs from the last accepted
    // frame. At 30 frames a second, about every fifth one is decoded.
    if (m_outcome.handled() || now - m_lastDecode < kDecodeIntervalMs || !frame.isValid())
        return;
    m_lastDecode = now;
    QImage image = frame.toImage();
    // The longer side becomes 1280 and the shape is kept: 4000 x 3000 turns into 1280 x 960.
    if (image.width() > kLargestSide || image.height() > kLargestSide)
        image = image.scaled(kLargestSide, kLargestSide, Qt::KeepAspectRatio, Qt::FastTransformation);
    processImage(image);
}

void CameraBarcodeScanner::processImage(const QImage &image)
{
    const QStringList codes = m_repeats.fresh(BarcodeDecoder::decode(image));
    if (codes.isEmpty())
        return;
    // Listeners get all the new codes before one is taken, also when `report` then ignores them
    // because a code was taken earlier.
    emit detected(codes);
    report(codes);
}

void CameraBarcodeScanner::report(const QStringList &codes)
{
    const std::optional<QString> code = m_outcome.take(codes);
    if (!code)
        return;
    // The camera stops before the signal, so a handler of `codeTaken` already finds it stopped and
    // `handled` true.
    stop();
    emit codeTaken(*code);
}
