#pragma once
// The quick price and stock sheets of one variant of a product row. The two forms
// validate locally and close with what was typed (showPriceSheet, showAdjustSheet);
// the quick entries pick the variant, open its sheet and send the change:
//
//   the price through SellerRepository::updatePrice (in toman, the compare-at price
//   null when left empty), the stock through the bulk stock endpoint with the one
//   variant id as "variant_ids" (no product ids, no warehouse, no note).
//
// An entry answers true when the change was sent and accepted (the caller reloads its
// lists), false when nothing was sent (no variant, a dismissed sheet, or the context
// gone meanwhile). A failed request is the client's ApiException, passed on. Every
// step after an await checks that the context is still there before it opens a sheet
// or shows a toast. QML reaches the entries through the SpQuickSheets singleton:
//
//   SpQuickSheets.quickPrice(tile, rowJson).then(saved => { if (saved) reload() })
//                                          .catch(error => Toast.error(tile, error))
#include "core/utils/rial.h"
#include "features/seller/models/seller_product.h"

#include <QCoroTask>
#include <QJSValue>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QQuickItem;

// What the price sheet closes with: rials, ten times the toman typed.
struct PriceInput {
    Rial price;
    std::optional<Rial> comparePrice;
    bool operator==(const PriceInput &) const = default;
};

// What the stock sheet closes with: mode "set", "increase" or "decrease", a quantity
// of 0 or more and the note trimmed.
struct AdjustInput {
    QString mode;
    qint64 quantity = 0;
    QString note;
    bool operator==(const AdjustInput &) const = default;
};

// The rules of both sheets, shared by their QML content and the tests.
struct QuickSheets {
    // A field keeps at most this many digits, so ten times an amount always fits.
    static constexpr int maxDigits = 13;
    static constexpr int noteMaxLength = 255;

    // The number in a field: Persian and Arabic-Indic digits read as ASCII, every other
    // character dropped; none without a digit or beyond 64 bits.
    static std::optional<qint64> readNumber(const QString &text);
    // A price field's first text: the amount in toman as plain digits, empty for 0 or none.
    static QString startText(std::optional<Rial> amount);
    // The rounded percent off when both are given and the price is below the compare-at price.
    static std::optional<qint64> discount(std::optional<qint64> price, std::optional<qint64> compare);
    // The lines under the two price fields (empty for none).
    static QString priceHelp(std::optional<qint64> price);
    static QString compareHelp(std::optional<qint64> price, std::optional<qint64> compare);
    // The warning that keeps the price sheet open; empty when the entry is accepted.
    static QString priceProblem(std::optional<qint64> price, std::optional<qint64> compare);
    // The accepted entry in rials; none when priceProblem is not empty.
    static std::optional<PriceInput> priceInput(std::optional<qint64> price, std::optional<qint64> compare);

    // The stock after the change; a decrease stops at 0; none without a quantity.
    static std::optional<qint64> preview(const QString &mode, qint64 current, std::optional<qint64> quantity);
    static QString quantityLabel(const QString &mode);
    static QString previewText(const QString &mode, qint64 current, std::optional<qint64> quantity);
    // The warning that keeps the stock sheet open (no quantity, or 0 other than in
    // "set"); empty when the entry is accepted.
    static QString stockProblem(const QString &mode, std::optional<qint64> quantity);

    // The title line of a row's sheet: its name, then " — " and the variant's label.
    static QString titleOf(const SellerProductRow &row, const SellerVariant &variant);
    // The variant choice: the label, else the SKU, else "تنوع " and the id; and the
    // price in toman with the available quantity (else the stock).
    static QString variantLabel(const SellerVariant &variant);
    static QString variantSubtitle(const SellerVariant &variant);

    // A sheet's result as QML closes it ({price, compare} in rials; {mode, quantity,
    // note}); none for a dismissed sheet or anything else.
    static std::optional<PriceInput> priceInputOf(const QVariant &result);
    static std::optional<AdjustInput> adjustInputOf(const QVariant &result);
};

// The two forms over the window of `context`; none when dismissed or without a window.
QCoro::Task<std::optional<PriceInput>> showPriceSheet(QQuickItem *context, Rial price, QString title,
                                                      std::optional<Rial> comparePrice = std::nullopt);
QCoro::Task<std::optional<AdjustInput>> showAdjustSheet(QQuickItem *context, qint64 stock, QString title,
                                                        bool trackStock);
// The variant a quick action works on: a warning toast and none without variants, the
// only one without asking, else the one chosen in a sheet (none when dismissed).
QCoro::Task<std::optional<SellerVariant>> pickVariant(QQuickItem *context, SellerProductRow row);

// The whole quick actions of one row, as described above.
QCoro::Task<bool> showQuickPriceSheet(QQuickItem *context, SellerProductRow row);
QCoro::Task<bool> showQuickStockSheet(QQuickItem *context, SellerProductRow row);

// QML's access. row: a product row as the server sends it (an object). Each entry
// returns a promise resolved with true or false as above, rejected with the failure.
class SpQuickSheets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantMap texts READ texts CONSTANT)
    Q_PROPERTY(int maxDigits READ maxDigits CONSTANT)
    Q_PROPERTY(int noteMaxLength READ noteMaxLength CONSTANT)
public:
    using QObject::QObject;
    Q_INVOKABLE QJSValue quickPrice(QQuickItem *context, const QVariant &row);
    Q_INVOKABLE QJSValue quickStock(QQuickItem *context, const QVariant &row);

    // For the sheets' content; texts are the fields' texts as typed.
    Q_INVOKABLE QString priceHelp(const QString &price) const;
    Q_INVOKABLE QString compareHelp(const QString &price, const QString &compare) const;
    // {problem: text} or {price, compare (null for none)} in rials.
    Q_INVOKABLE QVariantMap submitPrice(const QString &price, const QString &compare) const;
    Q_INVOKABLE QString quantityLabel(const QString &mode) const { return QuickSheets::quantityLabel(mode); }
    Q_INVOKABLE QString previewText(const QString &mode, double current, const QString &quantity) const;
    // {problem: text} or {mode, quantity, note}.
    Q_INVOKABLE QVariantMap submitStock(const QString &mode, const QString &quantity, const QString &note) const;

    QVariantMap texts() const;
    int maxDigits() const { return QuickSheets::maxDigits; }
    int noteMaxLength() const { return QuickSheets::noteMaxLength; }
};
