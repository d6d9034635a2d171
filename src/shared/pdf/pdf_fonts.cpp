#include "shared/pdf/pdf_fonts.h"

#include "core/api/api_exception.h"

#include <QDebug>
#include <QFile>
#include <QFontDatabase>
#include <optional>

namespace {
std::optional<ShopPdfFonts> &kept()
{
    static std::optional<ShopPdfFonts> fonts;
    return fonts;
}

QString &root()
{
    static QString path = QStringLiteral(":/assets");
    return path;
}
} // namespace

void ShopPdfFonts::setAssetRoot(const QString &path)
{
    root() = path;
}

QString ShopPdfFonts::assetRoot()
{
    return root();
}

void ShopPdfFonts::resetForTests()
{
    kept().reset();
}

ShopPdfFace ShopPdfFonts::ttf(const QString &path, int weight)
{
    QFile file(root() + QLatin1Char('/') + path);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug().noquote() << "ShopPdfFonts: cannot read" << path << "(" + file.errorString() + ")";
        throw ApiException(QStringLiteral("unknown"), QStringLiteral("فونت سند خوانده نشد."));
    }
    const int id = QFontDatabase::addApplicationFontFromData(file.readAll());
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        qDebug().noquote() << "ShopPdfFonts: not a font" << path;
        throw ApiException(QStringLiteral("unknown"), QStringLiteral("فونت سند خوانده نشد."));
    }
    return ShopPdfFace{families.first(), weight};
}

QCoro::Task<ShopPdfFonts> ShopPdfFonts::load()
{
    // The caller gets a copy: a task's promise moves out of any non-const value handed
    // to co_return, which would leave the kept faces without their family names and
    // every later document set in a fallback font.
    if (kept())
        co_return ShopPdfFonts(*kept());
    ShopPdfFonts fonts;
    fonts.regular = ttf(QStringLiteral("fonts/Vazirmatn-Regular.ttf"), QFont::Normal);
    fonts.medium = ttf(QStringLiteral("fonts/Vazirmatn-Medium.ttf"), QFont::Medium);
    fonts.bold = ttf(QStringLiteral("fonts/Vazirmatn-Bold.ttf"), QFont::Bold);
    kept() = fonts;
    co_return fonts;
}
