#include "shared/pdf/pdf_kit.h"

#include "core/api/api_exception.h"
#include "core/api/json.h"
#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "core/utils/rial.h"
#include "core/utils/separator.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QUrl>
#include <cmath>

#ifndef KELVARO_WEB_ORIGIN_DEFAULT
#define KELVARO_WEB_ORIGIN_DEFAULT "https://zendavo.ir"
#endif

using PdfLayout::Align;
using PdfLayout::BoxStyle;
using PdfLayout::Document;
using PdfLayout::DocumentInfo;
using PdfLayout::Edges;
using PdfLayout::LayoutError;
using PdfLayout::PageSetup;
using PdfLayout::RowItem;
using PdfLayout::TableColumn;
using PdfLayout::TableStyle;
using PdfLayout::TextStyle;
using PdfLayout::VAlign;
using PdfLayout::barcode;
using PdfLayout::box;
using PdfLayout::checkSquare;
using PdfLayout::column;
using PdfLayout::row;
using Block = ShopPdfKit::Block;

namespace {
std::optional<QByteArray> &keptLogo()
{
    static std::optional<QByteArray> logo;
    return logo;
}

// The logo as PNG bytes: the PNG asset when there is one, else the application's
// vector logo drawn at print resolution.
std::optional<QByteArray> readLogo()
{
    const QString root = ShopPdfFonts::assetRoot();
    QFile png(root + QStringLiteral("/images/logo.png"));
    if (png.open(QIODevice::ReadOnly))
        return png.readAll();
    QSvgRenderer svg(root + QStringLiteral("/logo.svg"));
    if (!svg.isValid())
        return std::nullopt;
    QImage image(320, 320, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QSizeF size = QSizeF(svg.defaultSize()).scaled(QSizeF(320, 320), Qt::KeepAspectRatio);
        svg.render(&painter, QRectF((320 - size.width()) / 2, (320 - size.height()) / 2, size.width(), size.height()));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return std::nullopt;
    return bytes;
}

ApiException kitFailure(const char *what)
{
    qDebug().noquote() << "ShopPdfKit: the document could not be laid out (" + QString::fromUtf8(what) + ")";
    return ApiException(QStringLiteral("unknown"), QStringLiteral("ساخت فایل PDF انجام نشد."));
}
} // namespace

// ------------------------------------------------------------------ loading

QString ShopPdfKit::domain()
{
    static const QString host = [] {
        const QString h = QUrl(QStringLiteral(KELVARO_WEB_ORIGIN_DEFAULT)).host();
        return h.isEmpty() ? QStringLiteral("zendavo.ir") : h;
    }();
    return host;
}

QCoro::Task<ShopPdfKit> ShopPdfKit::load()
{
    ShopPdfKit kit;
    kit.fonts = co_await ShopPdfFonts::load();
    if (!keptLogo())
        keptLogo() = readLogo();
    kit.logo = keptLogo();
    co_return kit;
}

void ShopPdfKit::resetLogoForTests()
{
    keptLogo().reset();
}

// ------------------------------------------------------------------ rendering

PdfLayout::Document ShopPdfKit::document(std::vector<Block> blocks, const ShopPdfHeader &header,
                                         const ShopPdfRenderOptions &options) const
{
    Document doc;
    doc.page = PageSetup{options.page.size, options.page.margin};
    doc.info = DocumentInfo{shape(header.title), QStringLiteral("کلوارو")};
    if (blocks.empty())
        blocks.push_back(text(QStringLiteral("—")));
    doc.blocks = std::move(blocks);
    // Headers and footers are made once per page and kept, so that measuring and
    // painting see the same block.
    auto full = std::make_shared<Block>(fullHeader(header));
    auto running = std::make_shared<Block>(runningHeader(header));
    doc.header = [full, running](int page) { return page == 1 ? *full : *running; };
    const std::optional<QString> footNote = options.footNote;
    auto footers = std::make_shared<QHash<QPair<int, int>, Block>>();
    const ShopPdfKit self = *this;
    doc.footer = [self, footNote, footers](int page, int count) {
        const auto key = qMakePair(page, count);
        auto it = footers->find(key);
        if (it == footers->end())
            it = footers->insert(key, self.footer(page, count, footNote));
        return *it;
    };
    return doc;
}

QByteArray ShopPdfKit::renderNow(std::vector<Block> blocks, const ShopPdfHeader &header,
                                 const ShopPdfRenderOptions &options) const
{
    try {
        return document(std::move(blocks), header, options).render();
    } catch (const LayoutError &e) {
        throw kitFailure(e.what());
    }
}

QCoro::Task<QByteArray> ShopPdfKit::render(std::vector<Block> blocks, ShopPdfHeader header,
                                           ShopPdfRenderOptions options) const
{
    co_return renderNow(std::move(blocks), header, options);
}

QCoro::Task<QByteArray> ShopPdfKit::render(std::vector<Block> blocks, ShopPdfHeader header) const
{
    ShopPdfRenderOptions options;
    return render(std::move(blocks), std::move(header), std::move(options));
}

// ------------------------------------------------------------------ texts

TextStyle ShopPdfKit::style(bool bold, bool medium, double size, const QColor &color) const
{
    const ShopPdfFace &face = bold ? fonts.bold : medium ? fonts.medium : fonts.regular;
    TextStyle s;
    s.family = face.family;
    s.weight = face.weight;
    s.size = size;
    s.color = color;
    s.lineGap = 1.5;
    return s;
}

QString ShopPdfKit::shape(QString text)
{
    text.replace(QChar(0x200C), QChar(0x202F));
    text.remove(QChar(0x200D));
    return text;
}

Block ShopPdfKit::text(const QString &value, Align align, bool ltr, std::optional<TextStyle> textStyle) const
{
    return PdfLayout::text(shape(value), textStyle ? *textStyle : style(), align, ltr);
}

Block ShopPdfKit::inlineText(const QString &value, const TextStyle &textStyle, bool ltr) const
{
    return PdfLayout::text(shape(value), textStyle, Align::Right, ltr);
}

// ------------------------------------------------------------------ headers and footer

Block ShopPdfKit::fullHeader(const ShopPdfHeader &header) const
{
    using namespace ShopPdfColors;
    std::vector<RowItem> items;
    if (logo) {
        const QImage image = QImage::fromData(*logo, "PNG");
        if (!image.isNull()) {
            items.push_back(RowItem::fixed(PdfLayout::image(image, 40, 40), 40));
            items.push_back(RowItem::gap(8));
        }
    }
    std::vector<Block> issuer;
    issuer.push_back(text(header.issuer, Align::Right, false, style(true, false, 13, brand)));
    if (header.issuerDetail)
        issuer.push_back(text(*header.issuerDetail, Align::Right, false, style(false, false, 8.5, secondary)));
    issuer.push_back(text(domain(), Align::Right, true, style(false, false, 8, secondary)));
    items.push_back(RowItem::flex(column(std::move(issuer))));
    items.push_back(RowItem::gap(10));

    std::vector<Block> doc;
    doc.push_back(text(header.title, Align::Left, false, style(true, false, 14, ink)));
    doc.push_back(PdfLayout::space(2));
    const TextStyle line = style(false, false, 8.5, secondary);
    const QString separator = QStringLiteral(": ");
    if (header.number)
        doc.push_back(text(header.numberLabel + separator + *header.number, Align::Left, false, line));
    if (header.date)
        doc.push_back(text(header.dateLabel + separator + *header.date, Align::Left, false, line));
    for (const auto &extra : header.extras)
        doc.push_back(text(extra.first + separator + extra.second, Align::Left, false, line));
    items.push_back(RowItem::natural(column(std::move(doc)), 230));

    BoxStyle frame;
    frame.padding.bottom = 8;
    frame.margin.bottom = 12;
    frame.ruleBottomWidth = 1.6;
    frame.ruleColor = brand;
    return box(row(std::move(items), VAlign::Center), frame);
}

Block ShopPdfKit::runningHeader(const ShopPdfHeader &header) const
{
    using namespace ShopPdfColors;
    const TextStyle end = style(false, false, 8.5, secondary);
    std::vector<RowItem> items;
    items.push_back(RowItem::natural(text(header.issuer, Align::Right, false, style(true, false, 8.5, brand))));
    items.push_back(RowItem::flex(nullptr));
    items.push_back(RowItem::natural(text(header.title, Align::Left, false, end)));
    // The number after the line separator, set left to right on its own, so that a
    // code such as "KLV-۱۴۰۳۰۷-۰۰۶۴-۱" keeps its order.
    if (header.number) {
        items.push_back(RowItem::natural(text(Separator::text(), Align::Center, false, end)));
        items.push_back(RowItem::natural(text(*header.number, Align::Left, true, end)));
    }
    BoxStyle frame;
    frame.padding.bottom = 4;
    frame.margin.bottom = 10;
    frame.ruleBottomWidth = 0.6;
    frame.ruleColor = rule;
    return box(row(std::move(items), VAlign::Center), frame);
}

Block ShopPdfKit::footer(int page, int count, const std::optional<QString> &footNote) const
{
    using namespace ShopPdfColors;
    const QString pages = QStringLiteral("صفحه ") + Persian::formatNumber(page) + QStringLiteral(" از ") +
                          Persian::formatNumber(count);
    std::vector<RowItem> items;
    items.push_back(RowItem::natural(text(pages, Align::Right, false, style(false, false, 8, secondary))));
    if (footNote && !footNote->isEmpty()) {
        BoxStyle pad;
        pad.padding = Edges::symmetric(8, 0);
        items.push_back(RowItem::flex(box(text(*footNote, Align::Center, false, style(false, false, 7.5, secondary)), pad)));
    } else {
        items.push_back(RowItem::flex(nullptr));
    }
    items.push_back(RowItem::natural(text(domain(), Align::Left, true, style(false, false, 8, secondary))));
    BoxStyle frame;
    frame.padding.top = 4;
    frame.margin.top = 8;
    frame.ruleTopWidth = 0.6;
    frame.ruleColor = rule;
    return box(row(std::move(items), VAlign::Center), frame);
}

// ------------------------------------------------------------------ blocks

Block ShopPdfKit::table(const QSet<int> &centred, const QStringList &headers, const QList<QStringList> &rows,
                        const QMap<int, ShopPdfColumnWidth> &widths) const
{
    using namespace ShopPdfColors;
    const int columns = int(headers.size());
    std::vector<TableColumn> specs;
    std::vector<Block> header;
    const TextStyle headStyle = style(true, false, 8.5, onBrand);
    const TextStyle cellStyle = style(false, false, 8.5, ink);
    for (int c = 0; c < columns; ++c) {
        TableColumn col;
        col.centred = centred.contains(c);
        if (widths.contains(c)) {
            const ShopPdfColumnWidth w = widths.value(c);
            col.size = w.flexible ? TableColumn::Size::Flex : TableColumn::Size::Fixed;
            col.value = w.value;
        }
        specs.push_back(col);
        header.push_back(text(headers[c], col.centred ? Align::Center : Align::Right, false, headStyle));
    }
    std::vector<std::vector<Block>> body;
    for (const QStringList &r : rows) {
        std::vector<Block> cells;
        for (int c = 0; c < columns; ++c)
            cells.push_back(text(r.value(c), specs[size_t(c)].centred ? Align::Center : Align::Right, false, cellStyle));
        body.push_back(std::move(cells));
    }
    TableStyle ts;
    ts.cellPadding = Edges::symmetric(5, 4);
    ts.gridWidth = 0.5;
    ts.gridColor = rule;
    ts.headerFill = brand;
    ts.stripeFill = stripe;
    return PdfLayout::table(std::move(specs), std::move(header), std::move(body), ts);
}

Block ShopPdfKit::totalsBox(const QList<ShopPdfTotal> &totals) const
{
    using namespace ShopPdfColors;
    std::vector<Block> lines;
    for (const ShopPdfTotal &t : totals) {
        std::vector<RowItem> items;
        const TextStyle label = t.strong ? style(true, false, 9.5, onBrand) : style(false, true, 8.5, secondary);
        const TextStyle amount = t.strong ? style(true, false, 10, onBrand) : style(true, false, 9, ink);
        items.push_back(RowItem::flex(text(t.label, Align::Right, false, label)));
        items.push_back(RowItem::gap(6));
        items.push_back(RowItem::natural(text(t.amount, Align::Left, false, amount)));
        BoxStyle line;
        line.padding = Edges::symmetric(6, 3.5);
        line.margin = Edges::symmetric(0, 1);
        if (t.strong) {
            line.fill = brand;
            line.radius(4);
        }
        lines.push_back(box(row(std::move(items), VAlign::Center), line));
    }
    BoxStyle frame;
    frame.padding = Edges::all(6);
    frame.borderWidth = 0.7;
    frame.borderColor = rule;
    frame.radius(6);
    return box(column(std::move(lines)), frame);
}

Block ShopPdfKit::summaryRow(Block start, Block totals, double totalsWidth) const
{
    std::vector<RowItem> items;
    items.push_back(RowItem::flex(std::move(start)));
    items.push_back(RowItem::gap(12));
    items.push_back(RowItem::fixed(std::move(totals), totalsWidth));
    // The totals do not open a page alone: the last rows before them come along.
    return PdfLayout::keepWithPrevious(row(std::move(items), VAlign::Top));
}

Block ShopPdfKit::kvLine(const QString &label, const QString &value, bool ltr, double labelWidth) const
{
    using namespace ShopPdfColors;
    std::vector<RowItem> items;
    items.push_back(RowItem::fixed(text(label, Align::Right, false, style(false, true, 8.5, secondary)), labelWidth));
    items.push_back(RowItem::flex(text(value, Align::Right, ltr, style(false, false, 9, ink))));
    BoxStyle pad;
    pad.padding = Edges::symmetric(0, 1.5);
    return box(row(std::move(items), VAlign::Top), pad);
}

Block ShopPdfKit::infoBox(const QString &title, const QList<ShopPdfInfoLine> &lines, const std::optional<QString> &empty,
                          double labelWidth) const
{
    using namespace ShopPdfColors;
    BoxStyle strip;
    strip.fill = titleStrip;
    strip.radiusTopLeft = strip.radiusTopRight = 6;
    strip.padding = Edges::symmetric(8, 4);
    Block head = box(text(title, Align::Right, false, style(true, false, 9.5, brand)), strip);

    std::vector<Block> body;
    for (const ShopPdfInfoLine &l : lines)
        body.push_back(kvLine(l.label, l.value, l.ltr, labelWidth));
    if (body.empty())
        body.push_back(text(empty.value_or(QStringLiteral("—")), Align::Right, false, style(false, false, 8.5, secondary)));
    BoxStyle pad;
    pad.padding = Edges{8, 5, 8, 6};
    Block content = box(column(std::move(body)), pad);

    BoxStyle frame;
    frame.borderWidth = 0.7;
    frame.borderColor = rule;
    frame.radius(6);
    std::vector<Block> parts;
    parts.push_back(std::move(head));
    parts.push_back(std::move(content));
    return box(column(std::move(parts)), frame);
}

Block ShopPdfKit::pair(Block first, Block second, double gap) const
{
    std::vector<RowItem> items;
    items.push_back(RowItem::flex(std::move(first)));
    items.push_back(RowItem::gap(gap));
    items.push_back(RowItem::flex(std::move(second)));
    return row(std::move(items), VAlign::Top);
}

QList<ShopPdfInfoLine> ShopPdfKit::partyRows(const JsonValue &party)
{
    static const QList<QPair<const char *, QString>> keys = {
        {"name", QStringLiteral("نام")},
        {"company_name", QStringLiteral("نام شرکت")},
        {"shop_name", QStringLiteral("فروشگاه")},
        {"type", QStringLiteral("نوع شخص")},
        {"national_code", QStringLiteral("کد ملی")},
        {"national_id", QStringLiteral("شناسهٔ ملی")},
        {"economic_code", QStringLiteral("کد اقتصادی")},
        {"registration_number", QStringLiteral("شماره ثبت")},
        {"account_holder", QStringLiteral("صاحب حساب")},
        {"iban", QStringLiteral("شماره شبا")},
        {"mobile", QStringLiteral("موبایل")},
        {"phone", QStringLiteral("تلفن")},
        {"email", QStringLiteral("ایمیل")},
        {"address", QStringLiteral("نشانی")},
        {"postal_code", QStringLiteral("کد پستی")},
        {"domain", QStringLiteral("وب‌سایت")},
    };
    const std::optional<QString> name = ShopPdfJson::text(ShopPdfJson::at(party, "name"));
    QList<ShopPdfInfoLine> lines;
    for (const auto &[key, defaultLabel] : keys) {
        const std::string k(key);
        const std::optional<QString> value = ShopPdfJson::text(ShopPdfJson::at(party, k));
        if (!value)
            continue;
        if ((k == "company_name" || k == "shop_name") && name && *value == *name)
            continue;
        QString label = defaultLabel;
        if (k == "national_code")
            label = ShopPdfJson::text(ShopPdfJson::at(party, "national_code_label")).value_or(label);
        if (k == "type") {
            static const QStringList personal = {QStringLiteral("personal"), QStringLiteral("individual"), QStringLiteral("real")};
            static const QStringList legal = {QStringLiteral("company"), QStringLiteral("legal"), QStringLiteral("corporate")};
            QString shown = *value;
            if (personal.contains(*value))
                shown = QStringLiteral("حقیقی");
            else if (legal.contains(*value))
                shown = QStringLiteral("حقوقی");
            lines.append({label, shown, false});
            continue;
        }
        const bool latin = k == "email" || k == "domain" || k == "iban";
        lines.append({label, latin ? *value : Persian::toPersianDigits(*value), latin});
    }
    return lines;
}

Block ShopPdfKit::partyBox(const QString &title, const JsonValue &party) const
{
    return infoBox(title, partyRows(party));
}

Block ShopPdfKit::banner(const QString &value, bool danger) const
{
    using namespace ShopPdfColors;
    BoxStyle frame;
    frame.padding = Edges::symmetric(8, 5);
    frame.margin.bottom = 8;
    frame.radius(5);
    frame.fill = danger ? dangerFill : warningFill;
    return box(text(value, Align::Right, false, style(false, true, 9, danger ? dangerText : warningText)), frame);
}

Block ShopPdfKit::sectionTitle(const QString &value) const
{
    using namespace ShopPdfColors;
    BoxStyle bar;
    bar.fill = brand;
    std::vector<RowItem> items;
    items.push_back(RowItem::fixed(box(PdfLayout::space(12, 3), bar), 3));
    items.push_back(RowItem::gap(5));
    items.push_back(RowItem::flex(text(value, Align::Right, false, style(true, false, 10.5, ink))));
    std::vector<Block> parts;
    parts.push_back(PdfLayout::space(10));
    parts.push_back(row(std::move(items), VAlign::Center));
    parts.push_back(PdfLayout::space(5));
    // A heading does not end a page: it goes over with the first rows of what it heads.
    return PdfLayout::keepWithNext(column(std::move(parts)));
}

Block ShopPdfKit::note(const QString &value) const
{
    using namespace ShopPdfColors;
    std::vector<Block> parts;
    parts.push_back(PdfLayout::space(12));
    parts.push_back(text(value, Align::Right, false, style(false, false, 8, secondary)));
    return column(std::move(parts));
}

// ------------------------------------------------------------------ JSON readers

const JsonValue &ShopPdfJson::at(const JsonValue &object, const std::string &key)
{
    static const JsonValue null;
    if (!object.is_object())
        return null;
    const auto it = object.find(key);
    return it == object.end() ? null : *it;
}

std::optional<QString> ShopPdfJson::text(const JsonValue &value)
{
    if (value.is_null() || value.is_object() || value.is_array() || value.is_discarded())
        return std::nullopt;
    const QString t = Json::textOf(value).trimmed();
    if (t.isEmpty() || t == QLatin1String("null"))
        return std::nullopt;
    return t;
}

std::optional<QString> ShopPdfJson::fa(const JsonValue &value)
{
    const auto t = text(value);
    if (!t)
        return std::nullopt;
    return Persian::toPersianDigits(*t);
}

namespace {
std::optional<qint64> roundedWhole(double v)
{
    if (!std::isfinite(v) || std::abs(v) > 9.0e18)
        return std::nullopt;
    return qint64(std::llround(v));
}
} // namespace

std::optional<qint64> ShopPdfJson::number(const JsonValue &value)
{
    if (value.is_null())
        return std::nullopt;
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_number_unsigned())
        return qint64(value.get<quint64>());
    if (value.is_number_float())
        return roundedWhole(value.get<double>());
    const auto t = text(value);
    if (!t)
        return std::nullopt;
    QString s = Persian::toLatinDigits(*t);
    s.remove(QLatin1Char(','));
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    static const QRegularExpression hex(QStringLiteral("^([+-]?)0[xX]([0-9a-fA-F]+)$"));
    if (decimal.match(s).hasMatch()) {
        bool ok = false;
        const double v = s.toDouble(&ok);
        return ok ? roundedWhole(v) : std::nullopt;
    }
    const auto m = hex.match(s);
    if (m.hasMatch()) {
        bool ok = false;
        const qint64 v = m.captured(2).toLongLong(&ok, 16);
        if (!ok)
            return std::nullopt;
        return m.captured(1) == QLatin1String("-") ? -v : v;
    }
    return std::nullopt;
}

QString ShopPdfJson::money(const JsonValue &value)
{
    return Rial(number(value).value_or(0)).formatToman();
}

std::optional<QString> ShopPdfJson::date(const JsonValue &object, const std::string &key, bool withTime)
{
    if (auto jalali = fa(at(object, key + "_jalali")))
        return jalali;
    return isoDate(at(object, key), withTime);
}

std::optional<QString> ShopPdfJson::isoDate(const JsonValue &value, bool withTime)
{
    const auto t = text(value);
    if (!t)
        return std::nullopt;
    const std::optional<QDateTime> instant = JalaliFormat::parse(*t);
    if (!instant)
        return Persian::toPersianDigits(*t);
    const QString shown = withTime ? JalaliFormat::formatDateTime(*instant) : JalaliFormat::formatDate(*instant);
    return shown.isEmpty() ? Persian::toPersianDigits(*t) : shown;
}

QList<JsonValue> ShopPdfJson::list(const JsonValue &value)
{
    return Json::mapList(value);
}

JsonValue ShopPdfJson::map(const JsonValue &value)
{
    return value.is_object() ? value : JsonValue::object();
}
