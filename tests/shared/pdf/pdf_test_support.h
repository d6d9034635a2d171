#pragma once
// Reading produced PDF files back: pages, their text and their pictures.
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QPdfDocument>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <memory>

#include "screenshots.h"

namespace PdfCheck {

struct Loaded {
    std::unique_ptr<QBuffer> buffer;
    std::unique_ptr<QPdfDocument> document;
    int pages() const { return document ? document->pageCount() : 0; }
};

inline Loaded load(const QByteArray &bytes)
{
    Loaded l;
    l.buffer = std::make_unique<QBuffer>();
    l.buffer->setData(bytes);
    l.buffer->open(QIODevice::ReadOnly);
    l.document = std::make_unique<QPdfDocument>();
    l.document->load(l.buffer.get());
    return l;
}

// Text as a reader of the page would compare it: letters in their plain forms (the
// page may give the shaped presentation forms back), without white space,
// direction marks and joiners.
inline QString squeeze(QString text)
{
    text = text.normalized(QString::NormalizationForm_KC);
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (c.isSpace() || u == 0x200C || u == 0x200D || u == 0x202F || (u >= 0x2066 && u <= 0x2069) ||
            u == 0x200E || u == 0x200F || u == 0xFFFE || u == 0xFEFF)
            continue;
        out.append(c);
    }
    return out;
}

inline QString pageText(const Loaded &l, int page)
{
    return squeeze(l.document->getAllText(page).text());
}

// Whether the page holds the text: every word of it (split at spaces and
// punctuation) appears, in reading order or, for a right-to-left run that the
// reader gives back in visual order, reversed. The writer gives a few shaped glyphs
// of Vazirmatn no character (the contextual forms that the font reaches by
// substitution alone, such as some medial yeh and teh), and the reader returns
// other characters for them, so needles avoid those words. The reader may also cut a
// number that stands beside a separator in a right-to-left line into pieces that it
// gives back apart; a needle word of digits alone is found among the page's digits
// read in order.
inline bool has(const QString &page, const QString &needle)
{
    static const QRegularExpression split(QStringLiteral("[\\s()\\-:/·|]+"));
    const QStringList words = needle.normalized(QString::NormalizationForm_KC).split(split, Qt::SkipEmptyParts);
    QString digits;
    for (const QChar c : page)
        if (c.isDigit())
            digits.append(c);
    for (const QString &word : words) {
        const QString w = squeeze(word);
        if (w.isEmpty())
            continue;
        QString reversed;
        for (auto it = w.crbegin(); it != w.crend(); ++it)
            reversed.append(*it);
        if (page.contains(w) || page.contains(reversed))
            continue;
        const bool number = std::all_of(w.cbegin(), w.cend(), [](QChar c) { return c.isDigit(); });
        if (!number || (!digits.contains(w) && !digits.contains(reversed)))
            return false;
    }
    return true;
}

// Whether the page holds the words next to each other (for checks that a line is
// absent, where single words may appear elsewhere).
inline bool hasPhrase(const QString &page, const QString &needle)
{
    const QString n = squeeze(needle.normalized(QString::NormalizationForm_KC));
    QString reversed;
    for (auto it = n.crbegin(); it != n.crend(); ++it)
        reversed.append(*it);
    return page.contains(n) || page.contains(reversed);
}

// The fonts the document embeds, by their PostScript names without the subset
// prefix, sorted.
inline QStringList embeddedFonts(const QByteArray &bytes)
{
    static const QRegularExpression baseFont(QStringLiteral("/BaseFont\\s*/(?:[A-Z]{6}\\+)?([A-Za-z0-9_.-]+)"));
    QStringList names;
    for (auto it = baseFont.globalMatch(QString::fromLatin1(bytes)); it.hasNext();)
        names.append(it.next().captured(1));
    names.removeDuplicates();
    names.sort();
    return names;
}

// Every page as a picture in the pictures folder, and the document itself beside
// them (only when pictures are wanted).
inline void savePages(const Loaded &l, const QString &name, double scale = 1.5)
{
    if (!Screenshots::wanted())
        return;
    QDir().mkpath(Screenshots::directory());
    {
        QFile f(QDir(Screenshots::directory()).filePath(name + QStringLiteral(".pdf")));
        if (f.open(QIODevice::WriteOnly))
            f.write(l.buffer->data());
    }
    for (int i = 0; i < l.pages(); ++i) {
        const QSizeF points = l.document->pagePointSize(i);
        const QImage image = l.document->render(i, (points * scale).toSize());
        QImage page(image.size(), QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter p(&page);
            p.drawImage(0, 0, image);
        }
        page.save(QDir(Screenshots::directory()).filePath(QStringLiteral("%1-page%2.png").arg(name).arg(i + 1)));
    }
}

} // namespace PdfCheck
