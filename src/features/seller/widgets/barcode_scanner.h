#pragma once
// The camera code reader of the seller's tools: a decoder for the code formats the
// shop's labels and parcels carry, a filter that reports a code staying in view only
// once, and the QML element that runs the camera, feeds its frames to the decoder
// and reports the new codes. Without a camera (or when it cannot be started) the
// element says so and the screen offers typing the code instead.
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class QCamera;
class QMediaCaptureSession;
class QVideoFrame;
class QVideoSink;

// Code 128, Code 39, EAN-13, EAN-8, UPC-A, UPC-E, QR code, ITF-14, Codabar and Data
// Matrix, searched for in the whole picture.
class BarcodeDecoder {
public:
    // The texts of the codes found, in the decoder's order; empty when none.
    static QStringList decode(const QImage &image);
};

// Reports a code once while it stays in view: a code seen again within `graceFrames`
// frames of its last sighting is the same code still in view; after a longer absence
// it counts as shown anew.
class BarcodeRepeatFilter {
public:
    explicit BarcodeRepeatFilter(int graceFrames = 8) : m_grace(graceFrames) {}
    // One frame's codes in; those that just came into view out.
    QStringList fresh(const QStringList &codes);
    void reset();

private:
    int m_grace;
    qint64 m_frame = 0;
    QHash<QString, qint64> m_lastSeen;
};

// The scanner screen's rule for a report: the first code whose trimmed text is not
// empty, taken once; later reports are ignored.
class ScanOutcome {
public:
    std::optional<QString> take(const QStringList &codes);
    bool handled() const { return m_handled; }

private:
    bool m_handled = false;
};

class CameraBarcodeScanner : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The VideoOutput item that shows the camera picture.
    Q_PROPERTY(QObject *videoOutput READ videoOutput WRITE setVideoOutput NOTIFY videoOutputChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    // "starting", "running", "failed" or "stopped".
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool torchAvailable READ torchAvailable NOTIFY statusChanged)
    Q_PROPERTY(bool canSwitchCamera READ canSwitchCamera NOTIFY statusChanged)
    // A code was taken: later reports are ignored.
    Q_PROPERTY(bool handled READ handled NOTIFY codeTaken)
public:
    explicit CameraBarcodeScanner(QObject *parent = nullptr);
    ~CameraBarcodeScanner() override;

    QObject *videoOutput() const { return m_videoOutput; }
    void setVideoOutput(QObject *output);
    bool active() const { return m_active; }
    void setActive(bool active);
    QString status() const { return m_status; }
    bool torchAvailable() const;
    bool canSwitchCamera() const;

    Q_INVOKABLE void stop();
    // Turns the torch on or off; false when the camera has none.
    Q_INVOKABLE bool toggleTorch();
    // The next camera of the machine (back and front alternate on devices with both).
    Q_INVOKABLE void switchCamera();

    bool handled() const { return m_outcome.handled(); }
    // A report of codes (from the camera, or a code typed instead): the first whose
    // trimmed text is not empty is taken once; the camera stops and codeTaken tells it.
    Q_INVOKABLE void report(const QStringList &codes);

    // One picture through the decoder and the repeat filter; the new codes are
    // reported by `detected` and then taken as above (camera frames arrive here too).
    void processImage(const QImage &image);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void videoOutputChanged();
    void activeChanged();
    void statusChanged();
    void detected(const QStringList &codes);
    void codeTaken(const QString &code);

private:
    void start();
    void setStatus(const QString &status);
    void onFrame(const QVideoFrame &frame);
    bool cameraPresent() const;

    QPointer<QObject> m_videoOutput;
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QCamera> m_camera;
    QPointer<QVideoSink> m_sink;
    QMetaObject::Connection m_frames;
    BarcodeRepeatFilter m_repeats;
    ScanOutcome m_outcome;
    QString m_status = QStringLiteral("stopped");
    qint64 m_lastDecode = 0;
    int m_cameraIndex = -1;
    bool m_active = true;
    bool m_complete = false;
};
