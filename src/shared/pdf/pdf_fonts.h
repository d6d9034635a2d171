#pragma once
#include <QCoroTask>
#include <QString>

// One face of the document font: a family registered from the asset and its weight.
struct ShopPdfFace {
    QString family;
    int weight = 400;
    bool operator==(const ShopPdfFace &) const = default;
};

// The three faces of Vazirmatn every document is set in, embedded into the PDF by the
// writer. One instance is kept per process, made by the first successful load.
class ShopPdfFonts {
public:
    ShopPdfFace regular;
    ShopPdfFace medium;
    ShopPdfFace bold;

    // The kept instance, or the three assets read in the order regular, medium,
    // bold. A missing or unreadable asset fails the load (ApiException) and nothing
    // is kept, so the next load reads the assets again.
    static QCoro::Task<ShopPdfFonts> load();
    // The face of one asset: its bytes registered as an application font.
    static ShopPdfFace ttf(const QString &path, int weight);

    // Where the assets are read from (":/assets" in the program); tests point it at
    // a folder of their own.
    static void setAssetRoot(const QString &root);
    static QString assetRoot();
    // Forgets the kept instance (tests).
    static void resetForTests();
};
