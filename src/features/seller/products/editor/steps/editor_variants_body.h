#pragma once
// The variant body of the pricing step of a variable product: the chosen variant
// attributes and their values, the count of combinations, generation through the
// server (merged with the rows already on the form, so kept rows keep what the seller
// typed), the one price for all, and one card per variant row. Made by the body's QML,
// one per shown pricing step: the fill price and the generating flag start anew with
// each, and an answer or a sheet that comes back after the step went changes nothing.
//
//   EditorVariantsBody { id: body; editor: root.editor }
//   // body.attributes, body.generateLabel, body.rows; body.generate(), body.fillAll()
#include "features/seller/products/editor/steps/editor_step_body.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

struct SpVariantRow;

class EditorVariantsBody : public EditorStepBody {
    Q_OBJECT
    QML_ELEMENT
    // [{id, title, values: [{id, label, selected, swatch ("" none, "#rrggbb", "none":
    // a swatch without a colour of its own)}], error}], in the order of the choices.
    Q_PROPERTY(QVariantList attributes READ attributes NOTIFY changed)
    Q_PROPERTY(int combinations READ combinations NOTIFY changed)
    // "ساخت ترکیب‌ها (۱۲)"
    Q_PROPERTY(QString generateLabel READ generateLabel NOTIFY changed)
    Q_PROPERTY(bool generating READ generating NOTIFY changed)
    // The first message of "variants", else of "attribute_value_ids"; empty for none.
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // "تنوع‌ها (۳)"
    Q_PROPERTY(QString rowsTitle READ rowsTitle NOTIFY changed)
    // null or whole toman.
    Q_PROPERTY(QVariant fillPrice READ fillPrice NOTIFY changed)
    Q_PROPERTY(bool isDigital READ isDigital NOTIFY changed)
    // [{uid, index, label, isDefault, isActive, isNew, sku, barcode, price, comparePrice,
    // cost, stock, weight (null or a number each), stockEnabled, stockHelp, images:
    // [{mediaId, url, linked}], loneImage, hasErrors, errors: {sku, barcode, price,
    // comparePrice, cost, stock, weight}, otherErrors}]
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    explicit EditorVariantsBody(QObject *parent = nullptr);
    ~EditorVariantsBody() override;

    QVariantList attributes() const;
    int combinations() const;
    QString generateLabel() const;
    bool generating() const { return m_generating; }
    QString errorText() const;
    QString rowsTitle() const;
    QVariant fillPrice() const;
    bool isDigital() const;
    QVariantList rows() const;

    // The search picker of the variant attributes not chosen yet.
    Q_INVOKABLE void addAttribute();
    // The attribute leaves the choices; the rows stay as they are.
    Q_INVOKABLE void removeAttribute(int attributeId);
    Q_INVOKABLE void toggleValue(int attributeId, int valueId);
    Q_INVOKABLE void generate();
    // null or undefined for none.
    Q_INVOKABLE void setFillPrice(const QVariant &value);
    // Every row's price becomes the fill price when it is 1 or more.
    Q_INVOKABLE void fillAll();
    Q_INVOKABLE void makeDefault(const QString &uid);
    // Asks first for a row saved on the server.
    Q_INVOKABLE void remove(const QString &uid);
    // "sku", "barcode".
    Q_INVOKABLE void setRowText(const QString &uid, const QString &key, const QString &text);
    // price_toman, compare_price_toman, cost_toman, stock, weight; null or undefined for none.
    Q_INVOKABLE void setRowNumber(const QString &uid, const QString &key, const QVariant &value);
    Q_INVOKABLE void setRowActive(const QString &uid, bool active);
    // Links the gallery image to the row, or unlinks it when it is the linked one.
    Q_INVOKABLE void toggleRowImage(const QString &uid, int mediaId);
    // A code from the scanner for "sku" or "barcode": trimmed, digits made Latin; a
    // blank code changes nothing.
    Q_INVOKABLE void scanned(const QString &uid, const QString &key, const QString &code);

    // For C++ callers and tests.
    QCoro::Task<void> generateTask();
    QCoro::Task<void> removeTask(QString uid);
    QCoro::Task<void> addAttributeTask();

private:
    // Changes one row of the form in place (as an edit of the editor); false when the
    // row is not on the form.
    bool editRow(const QString &uid, const std::function<void(SpVariantRow &)> &change);
    void finishGenerating();

    std::optional<qint64> m_fillPrice;
    bool m_generating = false;
    bool m_picking = false;
};
