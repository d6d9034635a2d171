#pragma once
// The document kit every printable document is built with: a header and a list of
// content blocks become the bytes of one right-to-left PDF file, with the full header
// on page 1, a running header on later pages and a footer with page numbers.
#include "core/api/json.h"
#include "shared/pdf/pdf_fonts.h"
#include "shared/pdf/pdf_layout.h"

#include <QByteArray>
#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ShopPdfColors {
inline const QColor ink{0x1F, 0x29, 0x37};
inline const QColor secondary{0x6B, 0x72, 0x80};
inline const QColor brand{0x6D, 0x28, 0xD9};
inline const QColor rule{0xD9, 0xD6, 0xE3};
inline const QColor stripe{0xFA, 0xF8, 0xFF};
inline const QColor titleStrip{0xF3, 0xEE, 0xFF};
inline const QColor warningFill{0xFF, 0xF7, 0xE6};
inline const QColor warningText{0xB4, 0x53, 0x09};
inline const QColor dangerFill{0xFE, 0xEC, 0xEC};
inline const QColor dangerText{0xB9, 0x1C, 0x1C};
inline const QColor onBrand{0xFF, 0xFF, 0xFF};
} // namespace ShopPdfColors

// What a document says about itself.
struct ShopPdfHeader {
    QString title;
    QString issuer;
    std::optional<QString> issuerDetail;
    std::optional<QString> number; // already in Persian digits
    QString numberLabel;
    std::optional<QString> date; // already formatted
    QString dateLabel;
    QList<QPair<QString, QString>> extras;
};

// One line of a totals box.
struct ShopPdfTotal {
    QString label;
    QString amount;
    bool strong = false;
};

// One line of an info box; `ltr` for values written left to right (e-mail and web
// addresses, IBANs, tracking and batch codes).
struct ShopPdfInfoLine {
    QString label;
    QString value;
    bool ltr = false;
    bool operator==(const ShopPdfInfoLine &) const = default;
};

// A table column's width: fixed points or a weight of the width that is left.
struct ShopPdfColumnWidth {
    bool flexible = false;
    double value = 0;
    static ShopPdfColumnWidth fixed(double points) { return {false, points}; }
    static ShopPdfColumnWidth flex(double weight) { return {true, weight}; }
};

// The page a document is laid out on.
struct ShopPdfPage {
    QSizeF size{595.28, 841.89};
    PdfLayout::Edges margin{30, 26, 30, 22};
    static ShopPdfPage a4() { return {}; }
    static ShopPdfPage a5() { return {QSizeF(419.53, 595.28), PdfLayout::Edges{20, 18, 20, 16}}; }
};

struct ShopPdfRenderOptions {
    std::optional<QString> footNote;
    ShopPdfPage page;
};

class ShopPdfKit {
public:
    using Block = PdfLayout::BlockPtr;

    ShopPdfFonts fonts;
    std::optional<QByteArray> logo; // PNG bytes

    // The host name of the shop's web address, printed in every header and footer.
    static QString domain();

    // The kit with the kept fonts and the logo; fails when a font cannot be read.
    static QCoro::Task<ShopPdfKit> load();
    static void resetLogoForTests();

    // The PDF file of the blocks under the header (A4 portrait, margins 30/26/30/22,
    // no foot note unless the options say otherwise). Fails (ApiException) when a
    // block cannot be placed.
    QCoro::Task<QByteArray> render(std::vector<Block> blocks, ShopPdfHeader header, ShopPdfRenderOptions options) const;
    QCoro::Task<QByteArray> render(std::vector<Block> blocks, ShopPdfHeader header) const;
    // The same, synchronously (the benchmark and the layout tests).
    QByteArray renderNow(std::vector<Block> blocks, const ShopPdfHeader &header, const ShopPdfRenderOptions &options) const;
    // The document the render would write, for tests that look at its pages.
    PdfLayout::Document document(std::vector<Block> blocks, const ShopPdfHeader &header,
                                 const ShopPdfRenderOptions &options) const;

    PdfLayout::TextStyle style(bool bold = false, bool medium = false, double size = 9,
                               const QColor &color = ShopPdfColors::ink) const;
    Block text(const QString &text, PdfLayout::Align align = PdfLayout::Align::Right, bool ltr = false,
               std::optional<PdfLayout::TextStyle> style = std::nullopt) const;
    Block inlineText(const QString &text, const PdfLayout::TextStyle &style, bool ltr = false) const;
    // Zero-width non-joiners become narrow no-break spaces, zero-width joiners go.
    static QString shape(QString text);
    Block table(const QSet<int> &centred, const QStringList &headers, const QList<QStringList> &rows,
                const QMap<int, ShopPdfColumnWidth> &widths) const;
    Block totalsBox(const QList<ShopPdfTotal> &totals) const;
    // Totals at the end side; they do not open a page without the last rows before them.
    Block summaryRow(Block start, Block totals, double totalsWidth = 220) const;
    Block infoBox(const QString &title, const QList<ShopPdfInfoLine> &lines,
                  const std::optional<QString> &empty = std::nullopt, double labelWidth = 72) const;
    Block kvLine(const QString &label, const QString &value, bool ltr, double labelWidth) const;
    Block pair(Block first, Block second, double gap = 10) const;
    static QList<ShopPdfInfoLine> partyRows(const JsonValue &party);
    Block partyBox(const QString &title, const JsonValue &party) const;
    Block banner(const QString &text, bool danger = false) const;
    // A heading; it does not end a page without the first rows of what it heads.
    Block sectionTitle(const QString &text) const;
    Block note(const QString &text) const;
    Block space(double height) const { return PdfLayout::space(height); }

private:
    Block fullHeader(const ShopPdfHeader &header) const;
    Block runningHeader(const ShopPdfHeader &header) const;
    Block footer(int page, int count, const std::optional<QString> &footNote) const;
};

// Tolerant readers of the server's document JSON; none of them fails.
class ShopPdfJson {
public:
    // None for null, objects and lists; else the trimmed text form, none when that
    // is empty or "null".
    static std::optional<QString> text(const JsonValue &value);
    // text() in Persian digits.
    static std::optional<QString> fa(const JsonValue &value);
    // A whole number (halves away from zero); texts may carry Persian digits and
    // commas; none when unreadable.
    static std::optional<qint64> number(const JsonValue &value);
    // The amount in rials as toman text; none reads as 0.
    static QString money(const JsonValue &value);
    // The ready Jalali text under key + "_jalali" when present, else isoDate.
    static std::optional<QString> date(const JsonValue &object, const std::string &key, bool withTime = false);
    static std::optional<QString> isoDate(const JsonValue &value, bool withTime = false);
    static QList<JsonValue> list(const JsonValue &value);
    static JsonValue map(const JsonValue &value);
    // A member of an object, or null.
    static const JsonValue &at(const JsonValue &object, const std::string &key);
};
