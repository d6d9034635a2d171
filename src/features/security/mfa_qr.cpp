/*
 * Draws an authenticator set-up as a QR image and packs an image as a PNG data URL. picture tries
 * the set-up's own markup first and encodes the provisioning link when that yields no usable
 * image. A null QImage stands for failure throughout, and dataUrl turns it into an empty text, so
 * the two can be chained without a check between them.
 */
#include "features/security/mfa_qr.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgRenderer>
#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

namespace {
bool mfaHasDark(const QImage &image)
{
    // In this format a pixel is one byte, its brightness: 95 counts as dark, 96 does not.
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < gray.height(); ++y) {
        const uchar *line = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x)
            if (line[x] < 96)
                return true;
    }
    return false;
}
} // namespace

namespace MfaQr {
QImage fromMarkup(const QString &markup, int size)
{
    QSvgRenderer renderer(markup.toUtf8());
    if (!renderer.isValid())
        return {};
    QImage image(size, size, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, which would show through markup without a
    // background.
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    return mfaHasDark(image) ? image : QImage();
}

QImage fromText(const QString &text, int size)
{
    ZXing::BitMatrix matrix;
    try {
        ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
        writer.setMargin(0);
        // With no size and no margin asked for, the matrix has one cell per module; scale and
        // border are added below.
        matrix = writer.encode(text.toStdString(), 0, 0);
    } catch (const std::exception &) {
        return {};
    }
    if (matrix.width() <= 0)
        return {};
    const int quiet = 4;
    const int modules = matrix.width() + 2 * quiet;
    // Whole pixels per module keep the edges sharp, so the side can differ from size: 33 modules
    // and 8 quiet ones make 41, 320 / 41 gives 7 and a side of 287. A size below the module count
    // still gets 1.
    const int scale = std::max(1, size / modules);
    QImage image(modules * scale, modules * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < matrix.height(); ++y)
        for (int x = 0; x < matrix.width(); ++x)
            if (matrix.get(x, y))
                painter.fillRect((x + quiet) * scale, (y + quiet) * scale, scale, scale, Qt::black);
    painter.end();
    return image;
}

QImage picture(const MfaAppSetup &setup, int size)
{
    if (const std::optional<QString> markup = decodeSvgDataUri(setup.qrSvg)) {
        const QImage drawn = fromMarkup(*markup, size);
        if (!drawn.isNull())
            return drawn;
    }
    if (setup.otpauthUrl && !setup.otpauthUrl->trimmed().isEmpty())
        return fromText(setup.otpauthUrl->trimmed(), size);
    return {};
}

QString dataUrl(const QImage &image)
{
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}
} // namespace MfaQr
