/*
 * Draws map tiles from arithmetic alone and makes the key and configuration that point a client at
 * them. sandboxTile derives colours and streets from block numbers counted over the whole world,
 * with mix as a hash, so a tile comes out the same on repeated calls and meets its neighbours
 * without shared state. drawLabel and drawDigit write the tile's address in strokes.
 */
#include "sandbox_map.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {
QByteArray base64Url(const QByteArray &bytes)
{
    // The key joins such parts with dots and may travel in a URL, so the alphabet without + and /
    // is used and the = padding dropped.
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

quint32 mix(quint32 a, quint32 b, quint32 c)
{
    // Unsigned arithmetic wraps by definition, so large products do no harm here.
    quint32 h = a * 73856093u ^ b * 19349663u ^ c * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// Digits drawn as seven strokes (the console server has no fonts).
void drawDigit(QPainter &p, QChar c, QPointF at, double w, double h)
{
    static const char *segments[] = {"abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"};
    const auto seg = [&](char s) {
        const double x0 = at.x(), y0 = at.y(), x1 = x0 + w, ym = y0 + h / 2, y1 = y0 + h;
        switch (s) {
        case 'a': p.drawLine(QPointF(x0, y0), QPointF(x1, y0)); break;
        case 'b': p.drawLine(QPointF(x1, y0), QPointF(x1, ym)); break;
        case 'c': p.drawLine(QPointF(x1, ym), QPointF(x1, y1)); break;
        case 'd': p.drawLine(QPointF(x0, y1), QPointF(x1, y1)); break;
        case 'e': p.drawLine(QPointF(x0, ym), QPointF(x0, y1)); break;
        case 'f': p.drawLine(QPointF(x0, y0), QPointF(x0, ym)); break;
        case 'g': p.drawLine(QPointF(x0, ym), QPointF(x1, ym)); break;
        }
    };
    if (c.isDigit()) {
        // isDigit also accepts Persian digits, and digitValue maps them to 0 to 9 as well.
        for (const char *s = segments[c.digitValue()]; *s; ++s)
            seg(*s);
    } else if (c == QLatin1Char('/')) {
        p.drawLine(QPointF(at.x(), at.y() + h), QPointF(at.x() + w, at.y()));
    } else if (c == QLatin1Char('.')) {
        p.drawPoint(QPointF(at.x() + w / 2, at.y() + h));
    } else if (c == QLatin1Char('-')) {
        seg('g');
    }
}

void drawLabel(QPainter &p, const QString &text, QPointF at)
{
    const double w = 6, h = 10, gap = 4;
    QPointF cursor = at;
    for (QChar c : text) {
        drawDigit(p, c, cursor, w, h);
        cursor.rx() += w + gap;
    }
}
} // namespace

QString sandboxMapKey()
{
    const QByteArray header = base64Url(R"({"alg":"HS256","typ":"JWT"})");
    const QByteArray claims = base64Url(R"({"sub":"kelvaro-sandbox","aud":"map","exp":4102444800})");
    return QString::fromLatin1(header + '.' + claims + '.' + base64Url("sandbox-map-signature"));
}

nlohmann::ordered_json sandboxMapConfig(const QString &origin)
{
    const std::string o = origin.toStdString();
    return {{"provider", "mapir"},
            {"tile_url", o + "/map/tiles/{z}/{x}/{y}.png"},
            {"api_key", sandboxMapKey().toStdString()},
            {"reverse_url", o + "/map/reverse"},
            {"search_url", o + "/map/search"},
            {"attribution", "© نقشهٔ آزمایشی کلوارو"}};
}

QImage sandboxTile(int z, int x, int y)
{
    constexpr int size = 256;
    constexpr int block = 64; // four blocks a side: each tile's streets meet its neighbours'
    QImage image(size, size, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(image.rect(), QColor(0xF2, 0xEF, 0xE9));
    // Blocks: buildings, parks and here and there water.
    for (int by = 0; by < size / block; ++by) {
        for (int bx = 0; bx < size / block; ++bx) {
            const quint32 h = mix(quint32(z), quint32(x * 4 + bx), quint32(y * 4 + by));
            // The inset of 6 on each side leaves a 12-pixel strip between blocks, enough for the
            // 9-pixel avenues.
            const QRectF r(bx * block + 6, by * block + 6, block - 12, block - 12);
            QColor fill(0xE4, 0xDF, 0xD6);
            // The park colour is tested first, so a hash divisible by both 9 and 23 gives a park.
            if (h % 9 == 0)
                fill = QColor(0xC8, 0xE6, 0xC0);
            else if (h % 23 == 0)
                fill = QColor(0xAA, 0xD3, 0xDF);
            p.fillRect(r, fill);
        }
    }
    // Streets: every block edge a lane; every third line of the world an avenue.
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i <= size / block; ++i) {
        const int gx = x * 4 + i, gy = y * 4 + i;
        const bool avenueX = gx % 3 == 0, avenueY = gy % 3 == 0;
        p.setPen(QPen(avenueX ? QColor(0xF7, 0xC8, 0x6A) : Qt::white, avenueX ? 9 : 5));
        p.drawLine(i * block, 0, i * block, size);
        p.setPen(QPen(avenueY ? QColor(0xF7, 0xC8, 0x6A) : Qt::white, avenueY ? 9 : 5));
        p.drawLine(0, i * block, size, i * block);
    }
    // The tile's own address, and a hairline at its edges.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(0, 0, 0, 40), 1));
    p.drawRect(QRectF(0.5, 0.5, size - 1, size - 1));
    p.setPen(QPen(QColor(0x5F, 0x63, 0x68), 1.6));
    drawLabel(p, QStringLiteral("%1/%2/%3").arg(z).arg(x).arg(y), QPointF(12, 14));
    // Painting has to end before the image is handed out, as p would otherwise still be active on
    // it.
    p.end();
    return image;
}
