#include "features/seller/products/editor/editor_errors.h"

#include "features/seller/products/editor/product_editor_texts.h"
#include "features/seller/products/models/sp_form_options.h"
#include "features/seller/products/models/sp_product_form.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {
struct EditorStepInfo {
    EditorStep step;
    const char *name;
};

constexpr EditorStepInfo kEditorStepNames[] = {
    {EditorStep::main, "main"},         {EditorStep::pricing, "pricing"}, {EditorStep::images, "images"},
    {EditorStep::specs, "specs"},       {EditorStep::shipping, "shipping"}, {EditorStep::digital, "digital"},
    {EditorStep::seo, "seo"},
};

// First segment -> step. Every name but "attribute_value_ids" is shown under a field.
const QHash<QString, EditorStep> &editorFieldSteps()
{
    static const QHash<QString, EditorStep> table = [] {
        QHash<QString, EditorStep> t;
        for (const char *k : {"name", "name_en", "brand_id", "category_id", "category_ids", "tag_ids", "summary",
                              "highlights", "description_html"})
            t.insert(QString::fromLatin1(k), EditorStep::main);
        for (const char *k : {"type", "sku", "barcode", "price_toman", "compare_price_toman", "cost_toman", "stock",
                              "stock_base", "variants", "attribute_value_ids"})
            t.insert(QString::fromLatin1(k), EditorStep::pricing);
        for (const char *k : {"gallery", "video_url"})
            t.insert(QString::fromLatin1(k), EditorStep::images);
        for (const char *k : {"specs", "attribute_values", "box_contents"})
            t.insert(QString::fromLatin1(k), EditorStep::specs);
        for (const char *k : {"weight", "length", "width", "height", "min_qty", "max_qty", "preparation_days",
                              "warranty", "country_of_origin", "gtin"})
            t.insert(QString::fromLatin1(k), EditorStep::shipping);
        for (const char *k : {"is_digital", "files"})
            t.insert(QString::fromLatin1(k), EditorStep::digital);
        for (const char *k : {"slug", "meta_title", "meta_description", "status", "allow_reviews"})
            t.insert(QString::fromLatin1(k), EditorStep::seo);
        return t;
    }();
    return table;
}

void addDistinct(QStringList &out, QSet<QString> &seen, const QStringList &messages)
{
    for (const QString &m : messages)
        if (!seen.contains(m)) {
            seen.insert(m);
            out.append(m);
        }
}
} // namespace

QString stepName(EditorStep step)
{
    for (const auto &info : kEditorStepNames)
        if (info.step == step)
            return QString::fromLatin1(info.name);
    return QStringLiteral("main");
}

std::optional<EditorStep> stepFromName(const QString &name)
{
    for (const auto &info : kEditorStepNames)
        if (name == QLatin1String(info.name))
            return info.step;
    return std::nullopt;
}

QString stepLabel(EditorStep step)
{
    switch (step) {
    case EditorStep::main: return EditorTexts::stepMain();
    case EditorStep::pricing: return EditorTexts::stepPricing();
    case EditorStep::images: return EditorTexts::stepImages();
    case EditorStep::specs: return EditorTexts::stepSpecs();
    case EditorStep::shipping: return EditorTexts::stepShipping();
    case EditorStep::digital: return EditorTexts::stepDigital();
    case EditorStep::seo: return EditorTexts::stepSeo();
    }
    return QString();
}

QList<EditorStep> stepsFor(const SpFormOptions &options, const SpProductForm &form)
{
    QList<EditorStep> steps{EditorStep::main, EditorStep::pricing, EditorStep::images, EditorStep::specs,
                            EditorStep::shipping};
    if (options.digitalAllowed || form.isDigital)
        steps.append(EditorStep::digital);
    steps.append(EditorStep::seo);
    return steps;
}

EditorStep stepForField(const QString &key)
{
    const QString first = key.section(QLatin1Char('.'), 0, 0);
    return editorFieldSteps().value(first, EditorStep::main);
}

bool isShownField(const QString &key)
{
    if (key.startsWith(QLatin1String("variants.")) || key.startsWith(QLatin1String("gallery."))
        || key.startsWith(QLatin1String("files.")))
        return true;
    // The details step shows these under their group, line, card or box line.
    static const QRegularExpression placed(QStringLiteral(
        "^(specs\\.\\d+\\.(group|items\\.\\d+\\.(label|value))|attribute_values\\.\\d+(\\..*)?|box_contents\\.\\d+)$"));
    if (placed.match(key).hasMatch())
        return true;
    return key != QLatin1String("attribute_value_ids") && editorFieldSteps().contains(key);
}

EditorErrors EditorErrors::fromFields(const QMap<QString, QStringList> &fields)
{
    EditorErrors out;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        out.m_entries.append({it.key(), it.value()});
    return out;
}

QStringList EditorErrors::keys() const
{
    QStringList out;
    for (const auto &[key, messages] : m_entries)
        out.append(key);
    return out;
}

bool EditorErrors::isUnder(const QString &key, const QString &prefix)
{
    return key == prefix || (key.size() > prefix.size() && key.startsWith(prefix) && key.at(prefix.size()) == u'.');
}

std::optional<QString> EditorErrors::of(const QString &key) const
{
    for (const auto &[k, messages] : m_entries)
        if (k == key)
            return messages.isEmpty() ? std::nullopt : std::optional<QString>(messages.first());
    return std::nullopt;
}

std::optional<QString> EditorErrors::under(const QString &prefix) const
{
    QStringList out;
    QSet<QString> seen;
    for (const auto &[key, messages] : m_entries)
        if (isUnder(key, prefix))
            addDistinct(out, seen, messages);
    if (out.isEmpty())
        return std::nullopt;
    return out.join(QLatin1Char('\n'));
}

bool EditorErrors::stepHas(EditorStep step) const
{
    for (const auto &[key, messages] : m_entries)
        if (stepForField(key) == step)
            return true;
    return false;
}

std::optional<EditorStep> EditorErrors::firstFailing(const QList<EditorStep> &steps) const
{
    for (EditorStep step : steps)
        if (stepHas(step))
            return step;
    return std::nullopt;
}

EditorErrors EditorErrors::without(const QString &prefix) const
{
    EditorErrors out;
    for (const auto &entry : m_entries)
        if (!isUnder(entry.first, prefix))
            out.m_entries.append(entry);
    return out;
}

QStringList EditorErrors::summaryFor(EditorStep step) const
{
    QStringList out;
    QSet<QString> seen;
    for (const auto &[key, messages] : m_entries)
        if (stepForField(key) == step && !isShownField(key))
            addDistinct(out, seen, messages);
    return out;
}

void EditorErrors::add(const QString &key, const QString &message)
{
    for (auto &[k, messages] : m_entries)
        if (k == key) {
            messages.append(message);
            return;
        }
    m_entries.append({key, QStringList{message}});
}

EditorErrors validateLocally(const SpProductForm &form)
{
    EditorErrors errors;
    if (form.name.trimmed().isEmpty())
        errors.add(QStringLiteral("name"), EditorTexts::nameMissing());
    if (!form.categoryId)
        errors.add(QStringLiteral("category_id"), EditorTexts::categoryMissing());
    if (form.isVariable()) {
        if (form.variants.isEmpty())
            errors.add(QStringLiteral("variants"), EditorTexts::variantsMissing());
        for (int i = 0; i < form.variants.size(); ++i) {
            const SpVariantRow &row = form.variants.at(i);
            const QString prefix = QStringLiteral("variants.") + QString::number(i);
            if (!row.priceToman || *row.priceToman < 1)
                errors.add(prefix + QStringLiteral(".price_toman"), EditorTexts::variantPriceMissing());
            if (row.comparePriceToman && row.priceToman && *row.priceToman >= *row.comparePriceToman)
                errors.add(prefix + QStringLiteral(".compare_price_toman"), EditorTexts::compareNotAbove());
        }
    } else {
        if (!form.priceToman || *form.priceToman < 1)
            errors.add(QStringLiteral("price_toman"), EditorTexts::priceMissing());
        if (form.comparePriceToman && form.priceToman && *form.priceToman >= *form.comparePriceToman)
            errors.add(QStringLiteral("compare_price_toman"), EditorTexts::compareNotAbove());
    }
    const qint64 minimum = form.minQty.value_or(1);
    if (form.maxQty && *form.maxQty < minimum)
        errors.add(QStringLiteral("max_qty"), EditorTexts::maxBelowMin());
    if (form.isDigital)
        for (int i = 0; i < form.files.size(); ++i) {
            const auto &path = form.files.at(i).path;
            if (!path || path->trimmed().isEmpty())
                errors.add(QStringLiteral("files.") + QString::number(i) + QStringLiteral(".path"),
                           EditorTexts::fileNotUploaded());
        }
    return errors;
}
