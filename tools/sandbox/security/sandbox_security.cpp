/*
 * Turns a base32 key into the six digits valid at a moment and draws texts as QR pictures in SVG.
 * The key is decoded to bytes, the number of the 30-second step is hashed with it, and four bytes
 * of the hash become the code; checking a code repeats this for three moments, so nothing is
 * stored between calls.
 */
#include "sandbox_security.h"

#include <QByteArray>
#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

namespace {
const char kBase32Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";

// Gathers five bits per character and puts out a byte whenever eight are there, so 16 characters
// make 10 bytes; bits left over are dropped.
std::optional<QByteArray> base32Decode(const QString &text)
{
    QByteArray out;
    quint32 buffer = 0;
    int bits = 0;
    for (QChar c : text) {
        if (c == QLatin1Char('=') || c == QLatin1Char(' '))
            continue;
        const char *at = std::strchr(kBase32Alphabet, c.toUpper().toLatin1());
        // strchr also finds the closing zero of the alphabet, which is what a character outside
        // Latin-1 becomes, so that hit is refused too.
        if (!at || !*at)
            return std::nullopt;
        buffer = (buffer << 5) | quint32(at - kBase32Alphabet);
        bits += 5;
        if (bits >= 8) {
            bits -= 8;
            out += char((buffer >> bits) & 0xFF);
        }
    }
    if (out.isEmpty())
        return std::nullopt;
    return out;
}
} // namespace

namespace SandboxSecurity {
QString totp(const QString &base32Secret, qint64 unixSeconds)
{
    const std::optional<QByteArray> key = base32Decode(base32Secret);
    if (!key)
        return {};
    // Second 59 falls in step 1. The loop writes the step number as eight bytes, the highest
    // first.
    quint64 counter = quint64(unixSeconds / 30);
    QByteArray message(8, '\0');
    for (int i = 7; i >= 0; --i) {
        message[i] = char(counter & 0xFF);
        counter >>= 8;
    }
    const QByteArray mac = QMessageAuthenticationCode::hash(message, *key, QCryptographicHash::Sha1);
    // The low four bits give 0 to 15, so the four bytes read from there end at index 18 at most,
    // inside the 20 of SHA-1.
    const int offset = mac.at(mac.size() - 1) & 0x0F;
    const quint32 value = (quint32(uchar(mac.at(offset)) & 0x7F) << 24) | (quint32(uchar(mac.at(offset + 1))) << 16)
                          | (quint32(uchar(mac.at(offset + 2))) << 8) | quint32(uchar(mac.at(offset + 3)));
    return QStringLiteral("%1").arg(value % 1000000, 6, 10, QLatin1Char('0'));
}

QString totpNow(const QString &base32Secret)
{
    return totp(base32Secret, QDateTime::currentSecsSinceEpoch());
}

bool totpMatches(const QString &base32Secret, const QString &code)
{
    // totp gives an empty text for a key that does not decode, and an empty code would match it.
    if (code.isEmpty())
        return false;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (qint64 step : {0, -30, 30})
        if (totp(base32Secret, now + step) == code)
            return true;
    return false;
}

QString newSecret()
{
    QString out;
    for (int i = 0; i < 16; ++i)
        out += QLatin1Char(kBase32Alphabet[QRandomGenerator::global()->bounded(32)]);
    return out;
}

QString qrSvg(const QString &text)
{
    ZXing::BitMatrix matrix;
    try {
        ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
        writer.setMargin(0);
        matrix = writer.encode(text.toStdString(), 0, 0);
    } catch (const std::exception &) {
        return {};
    }
    // The writer is told to add no margin, so the quiet zone is added here: 21 modules make a side
    // of 29 and a width of 174.
    const int quiet = 4;
    const int size = matrix.width() + 2 * quiet;
    QString path;
    for (int y = 0; y < matrix.height(); ++y)
        for (int x = 0; x < matrix.width(); ++x)
            if (matrix.get(x, y))
                path += QStringLiteral("M%1 %2h1v1h-1z").arg(x + quiet).arg(y + quiet);
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %1 %1\" width=\"%2\" height=\"%2\" "
                          "shape-rendering=\"crispEdges\"><rect width=\"%1\" height=\"%1\" fill=\"#ffffff\"/>"
                          "<path fill=\"#000000\" d=\"%3\"/></svg>")
        .arg(size)
        .arg(size * 6)
        .arg(path);
}

QString blankSvg()
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 33 33\" width=\"198\" height=\"198\">"
                          "<rect width=\"33\" height=\"33\" fill=\"#ffffff\"/></svg>");
}
} // namespace SandboxSecurity
