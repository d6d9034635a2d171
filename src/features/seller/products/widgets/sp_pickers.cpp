/*
 * Serves the catalogue's choice sheets from both ends. The coroutines at the bottom turn C++
 * values into variant maps, hand them to a QML content through showSheetAndWait, and turn the
 * answer back into ids, an index or a text. The models filter what the content shows: a change of
 * data or query ends in rebuild(), which replaces m_rows and emits rowsChanged. Checked ids are
 * held apart from the rows. Lists cross the border under string keys, so the keys written by the
 * ...ToVariant functions have to equal those the setters read.
 */
#include "features/seller/products/widgets/sp_pickers.h"

#include "core/utils/persian.h"
#include "core/widgets/sheet_wait.h"
#include "features/seller/products/widgets/sp_picker_texts.h"

#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <utility>

namespace {
// These paths are plain text to the compiler: moving or renaming a QML file means changing its
// path here too.
const char kSearchPickerContent[] = "qrc:/Kelvaro/features/seller/products/widgets/SpSearchPickerContent.qml";
const char kCategoryPickerContent[] = "qrc:/Kelvaro/features/seller/products/widgets/SpCategoryPickerContent.qml";
const char kTagsPickerContent[] = "qrc:/Kelvaro/features/seller/products/widgets/SpTagsPickerContent.qml";
const char kTextInputContent[] = "qrc:/Kelvaro/features/seller/products/widgets/SpTextInputContent.qml";

// The ids of a list QML hands back (numbers as doubles, or texts); none when the
// value is not a list.
std::optional<QList<qint64>> pickerIdsOf(const QVariant &value)
{
    // Keeps a missing answer apart from an empty one: an invalid variant gives none, while an
    // empty list passes and means that nothing is checked.
    if (!value.isValid() || value.isNull() || !value.canConvert<QVariantList>())
        return std::nullopt;
    QList<qint64> ids;
    // QVariant reads both 12.0 and the text "12" as 12. A value that is not a number becomes 0
    // instead of being left out.
    for (const QVariant &id : value.toList())
        ids << id.toLongLong();
    return ids;
}

// The counterpart of pickerIdsOf for property writes, where the argument is already a list and
// there is no dismissal to report.
QList<qint64> pickerIdsFromVariant(const QVariantList &list)
{
    QList<qint64> ids;
    for (const QVariant &id : list)
        ids << id.toLongLong();
    return ids;
}

// The sheet settings the list pickers share: the title, no scroller of the sheet's own
// (their lists scroll themselves).
QVariantMap pickerSheetSettings(const QString &title, const QString &objectName)
{
    // The objectName differs for each picker, so an open sheet can be found by it in the object
    // tree.
    return {{QStringLiteral("title"), title},
            {QStringLiteral("scrollable"), false},
            {QStringLiteral("objectName"), objectName}};
}
} // namespace

QString SpPickerSearch::key(const QString &text)
{
    // Trimming means that a query of nothing but spaces gives an empty key and so counts as no
    // query at all.
    return Persian::normalise(text).toLower().trimmed();
}

bool SpPickerSearch::matches(const QString &queryKey, const QString &text)
{
    // Only the text is turned into a key here. The caller makes the query's key once, before its
    // loop; a raw "AB" would never be found, because the text side is already in lower case.
    return queryKey.isEmpty() || key(text).contains(queryKey);
}

SpCheckedIds::SpCheckedIds(const QList<qint64> &ids)
{
    // Repeated ids are dropped and the first place is kept: {5, 3, 5} becomes {5, 3}. toggle()
    // relies on this, since it removes a single occurrence and a second one would leave the id
    // checked.
    for (qint64 id : ids)
        if (!m_ids.contains(id))
            m_ids << id;
}

void SpCheckedIds::toggle(qint64 id)
{
    // removeOne tells whether the id was there, so one call both tests and removes. From {5, 3},
    // toggling 5 gives {3}, and toggling it again gives {3, 5}, with 5 now last.
    if (!m_ids.removeOne(id))
        m_ids << id;
}

QVariantList SpCheckedIds::toVariant() const
{
    QVariantList list;
    for (qint64 id : m_ids)
        list << id;
    return list;
}

QString SpPickerTextsQml::confirmCount(int count) const
{
    // A count of 3 becomes "3", then "۳", then "تأیید (۳)".
    return SpPickerTexts::confirmCount(Persian::toPersianDigits(QString::number(count)));
}

// --- search picker ---

QVariantList SpSearchPickerModel::itemsToVariant(const QList<SpPickerItem> &items)
{
    // The order has to stay that of the C++ list, because the sheet answers with a position in it.
    QVariantList list;
    for (const SpPickerItem &item : items)
        list << QVariantMap{{QStringLiteral("label"), item.label},
                            {QStringLiteral("subtitle"), item.subtitle},
                            {QStringLiteral("icon"), item.icon},
                            {QStringLiteral("image"), item.image},
                            {QStringLiteral("selected"), item.selected}};
    return list;
}

QList<int> SpSearchPickerModel::shownIndexes(const QList<SpPickerItem> &items, const QString &query)
{
    const QString q = SpPickerSearch::key(query);
    QList<int> shown;
    for (int i = 0; i < items.size(); ++i) {
        const SpPickerItem &item = items.at(i);
        // An empty query already passes on the label, so the subtitle is compared only when there
        // is something to look for.
        if (SpPickerSearch::matches(q, item.label) || (!q.isEmpty() && SpPickerSearch::matches(q, item.subtitle)))
            shown << i;
    }
    return shown;
}

void SpSearchPickerModel::setItems(const QVariantList &items)
{
    // The variant list and m_items are filled in the same order, so one index fits both. rebuild()
    // filters on m_items and then copies the row from the variant list at that index.
    m_itemsVariant = items;
    m_items.clear();
    for (const QVariant &value : items) {
        const QVariantMap map = value.toMap();
        SpPickerItem item;
        item.label = map.value(QStringLiteral("label")).toString();
        item.subtitle = map.value(QStringLiteral("subtitle")).toString();
        item.icon = map.value(QStringLiteral("icon")).toString();
        item.image = map.value(QStringLiteral("image")).toString();
        item.selected = map.value(QStringLiteral("selected")).toBool();
        m_items << item;
    }
    emit itemsChanged();
    rebuild();
}

void SpSearchPickerModel::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    // The query property has no signal of its own: rebuild() announces it through rowsChanged,
    // even when the rows come out the same.
    m_query = query;
    rebuild();
}

int SpSearchPickerModel::selectedRow() const
{
    // Counts shown rows, not items. With items A, B and C, where C is selected, a query that shows
    // B and C gives 1, although C has index 2.
    for (int row = 0; row < m_rows.size(); ++row)
        if (m_rows.at(row).toMap().value(QStringLiteral("selected")).toBool())
            return row;
    return -1;
}

void SpSearchPickerModel::rebuild()
{
    m_rows.clear();
    for (int index : shownIndexes(m_items, m_query)) {
        QVariantMap row = m_itemsVariant.at(index).toMap();
        // The row carries its place in the unfiltered list, because its place among the shown rows
        // changes with the query. In the example of A, B and C, the second row shown would carry
        // index 2.
        row.insert(QStringLiteral("index"), index);
        m_rows << row;
    }
    emit rowsChanged();
}

// --- category picker ---

QVariantList SpCategoryPickerModel::categoriesToVariant(const QList<SpCategory> &categories)
{
    // Children are nested by recursion, so a category without any ends it with an empty list.
    QVariantList list;
    for (const SpCategory &category : categories)
        list << QVariantMap{{QStringLiteral("id"), category.id},
                            {QStringLiteral("name"), category.name},
                            {QStringLiteral("depth"), category.depth},
                            {QStringLiteral("selectable"), category.selectable},
                            {QStringLiteral("children"), categoriesToVariant(category.children)}};
    return list;
}

QList<SpCategory> SpCategoryPickerModel::categoriesOf(const QVariantList &tree)
{
    QList<SpCategory> categories;
    for (const QVariant &value : tree) {
        const QVariantMap map = value.toMap();
        SpCategory category;
        category.id = map.value(QStringLiteral("id")).toLongLong();
        category.name = map.value(QStringLiteral("name")).toString();
        category.depth = map.value(QStringLiteral("depth")).toLongLong();
        // A map without this key counts as selectable. The other keys fall back to 0 or an empty
        // text when absent.
        category.selectable = map.value(QStringLiteral("selectable"), true).toBool();
        category.children = categoriesOf(map.value(QStringLiteral("children")).toList());
        categories << category;
    }
    return categories;
}

void SpCategoryPickerModel::setCategories(QList<SpCategory> roots)
{
    // The variant form has to be made first, since the next step moves the roots away.
    m_tree = categoriesToVariant(roots);
    m_options.categories = std::move(roots);
    emit treeChanged();
    // Runs before rebuild(), because the rows are laid out from m_expanded.
    openTowardsChecked();
    rebuild();
}

void SpCategoryPickerModel::setTree(const QVariantList &tree)
{
    // The tree property therefore reads back as a fresh conversion of the parsed categories: keys
    // that categoriesOf does not read are lost.
    setCategories(categoriesOf(tree));
}

void SpCategoryPickerModel::setCheckedIds(const QList<qint64> &ids)
{
    // Like setCategories, this opens the tree again, so QML may set the tree and the checked ids
    // in either order. Whichever comes second finds both in place.
    m_checked = SpCheckedIds(ids);
    emit checkedChanged();
    openTowardsChecked();
    rebuild();
}

void SpCategoryPickerModel::setChecked(const QVariantList &ids)
{
    setCheckedIds(pickerIdsFromVariant(ids));
}

void SpCategoryPickerModel::setMulti(bool multi)
{
    if (multi == m_multi)
        return;
    m_multi = multi;
    emit multiChanged();
    rebuild();
}

void SpCategoryPickerModel::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    rebuild();
}

void SpCategoryPickerModel::openTowardsChecked()
{
    // Only for the ids the picker opened with: a user's picks leave the tree as it is.
    if (m_picked)
        return;
    // Starts from nothing, so branches opened by hand before the first pick close again if the
    // tree or the checked ids are set anew.
    m_expanded.clear();
    // True when the category or one below it is checked; opens it then.
    std::function<bool(const SpCategory &)> visit = [&](const SpCategory &category) {
        bool below = false;
        // The visit stands before the "or" on purpose. The other way round, the first child
        // holding a checked category would stop the remaining siblings from being visited, and
        // their branches would stay closed.
        for (const SpCategory &child : category.children)
            below = visit(child) || below;
        const bool holds = below || m_checked.contains(category.id);
        // A checked category without children has nothing to open. With 1 above 2 above 3 and only
        // 3 checked, the children come first and m_expanded ends as {2, 1}.
        if (holds && !category.children.isEmpty() && !m_expanded.contains(category.id))
            m_expanded << category.id;
        return holds;
    };
    for (const SpCategory &root : std::as_const(m_options.categories))
        visit(root);
}

void SpCategoryPickerModel::toggleExpanded(qint64 id)
{
    // During a search the rows stay a flat list, so the change shows in the tree only after the
    // query is cleared.
    if (!m_expanded.removeOne(id))
        m_expanded << id;
    rebuild();
}

bool SpCategoryPickerModel::pick(qint64 id)
{
    // An id that is not in the tree is treated like one that may not be chosen.
    const std::optional<SpCategory> category = m_options.categoryById(id);
    if (!category || !category->selectable)
        return false;
    // With a single choice the checked ids are left untouched: the return value alone tells the
    // content to finish with this id.
    if (!m_multi)
        return true;
    // Set before the signal goes out, so that a handler writing the checked ids back cannot
    // rearrange the open branches under the user.
    m_picked = true;
    m_checked.toggle(id);
    emit checkedChanged();
    return false;
}

QVariantMap SpCategoryPickerModel::rowOf(const SpCategory &category, const QString &subtitle) const
{
    // The expanded flag is a copy taken at this moment, so a change to m_expanded shows only after
    // rebuild().
    return {{QStringLiteral("id"), category.id},
            {QStringLiteral("name"), category.name},
            {QStringLiteral("depth"), category.depth},
            {QStringLiteral("selectable"), category.selectable},
            {QStringLiteral("hasChildren"), !category.children.isEmpty()},
            {QStringLiteral("expanded"), m_expanded.contains(category.id)},
            {QStringLiteral("subtitle"), subtitle}};
}

void SpCategoryPickerModel::addTreeRows(const SpCategory &category)
{
    // A parent comes directly before its children, depth first. Below a closed category nothing is
    // added, but the open state of its descendants stays in m_expanded and returns when it is
    // opened again.
    m_rows << rowOf(category, QString());
    if (!m_expanded.contains(category.id))
        return;
    for (const SpCategory &child : category.children)
        addTreeRows(child);
}

void SpCategoryPickerModel::rebuild()
{
    m_rows.clear();
    // The key decides which form is shown, not the raw query, so typing only spaces keeps the
    // tree. searching() uses the same test.
    const QString q = SpPickerSearch::key(m_query);
    if (q.isEmpty()) {
        for (const SpCategory &root : std::as_const(m_options.categories))
            addTreeRows(root);
    } else {
        // A search looks into closed branches as well. The path as subtitle tells apart categories
        // that share a name.
        for (const SpCategory &category : m_options.flatCategories())
            if (SpPickerSearch::matches(q, category.name))
                m_rows << rowOf(category, m_options.categoryPath(category.id));
    }
    emit rowsChanged();
}

// --- tags picker ---

QVariantList SpTagsPickerModel::tagsToVariant(const QList<SpIdName> &tags)
{
    QVariantList list;
    for (const SpIdName &tag : tags)
        list << QVariantMap{{QStringLiteral("id"), tag.id}, {QStringLiteral("name"), tag.name}};
    return list;
}

void SpTagsPickerModel::setTags(const QVariantList &tags)
{
    // The list as given is kept for reading the property back, while the parsed copy is what
    // rebuild() filters.
    m_tagsVariant = tags;
    m_tags.clear();
    for (const QVariant &value : tags) {
        const QVariantMap map = value.toMap();
        SpIdName tag;
        tag.id = map.value(QStringLiteral("id")).toLongLong();
        tag.name = map.value(QStringLiteral("name")).toString();
        m_tags << tag;
    }
    emit tagsChanged();
    rebuild();
}

void SpTagsPickerModel::setChecked(const QVariantList &ids)
{
    // No rebuild is needed: the rows hold only id and name, and the checked state is announced by
    // checkedChanged alone.
    m_checked = SpCheckedIds(pickerIdsFromVariant(ids));
    emit checkedChanged();
}

void SpTagsPickerModel::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    rebuild();
}

void SpTagsPickerModel::toggle(qint64 id)
{
    m_checked.toggle(id);
    emit checkedChanged();
}

void SpTagsPickerModel::rebuild()
{
    m_rows.clear();
    // The key is made once for the whole loop, and an empty one lets all tags through.
    const QString q = SpPickerSearch::key(m_query);
    for (const SpIdName &tag : std::as_const(m_tags))
        if (SpPickerSearch::matches(q, tag.name))
            m_rows << QVariantMap{{QStringLiteral("id"), tag.id}, {QStringLiteral("name"), tag.name}};
    emit rowsChanged();
}

// --- brands ---

QList<SpBrand> spBrandChoices(const QList<SpBrand> &brands)
{
    // The entry for no brand is an ordinary SpBrand with id 0, so it can be listed and answered
    // like the others.
    SpBrand none;
    none.id = 0;
    none.name = SpPickerTexts::noBrand();
    QList<SpBrand> choices{none};
    choices << brands;
    return choices;
}

QList<SpPickerItem> spBrandPickerItems(const QList<SpBrand> &choices, std::optional<qint64> current)
{
    // No current brand turns into 0, which marks the "no brand" row as selected. A current id that
    // is missing from the list marks no row.
    const qint64 currentId = current.value_or(0);
    QList<SpPickerItem> items;
    for (const SpBrand &brand : choices) {
        SpPickerItem item;
        item.label = brand.name;
        item.subtitle = brand.nameEn.value_or(QString());
        // Id 0 is tested first, and each branch fills either the icon or the picture, never both.
        if (brand.id == 0)
            item.icon = QStringLiteral("block");
        else if (brand.logo)
            item.image = brand.logo->url();
        else
            item.icon = QStringLiteral("sell");
        item.selected = brand.id == currentId;
        items << item;
    }
    return items;
}

// --- the entries ---

QCoro::Task<std::optional<int>> showSearchPicker(QQuickItem *ctx, QList<SpPickerItem> items, QString title)
{
    QVariantMap settings = pickerSheetSettings(title, QStringLiteral("searchPickerSheet"));
    // The items are converted, not moved, because their number is needed again after the wait to
    // check the answer.
    QVariantMap properties{{QStringLiteral("items"), SpSearchPickerModel::itemsToVariant(items)}};
    const QVariant answer = co_await showSheetAndWait(ctx, QUrl(QString::fromLatin1(kSearchPickerContent)),
                                                      std::move(settings), std::move(properties));
    if (!answer.isValid() || answer.isNull())
        co_return std::nullopt;
    bool ok = false;
    const int index = answer.toInt(&ok);
    // Keeps the promise that an answered index is valid for the caller's list: with 5 items, 0 to
    // 4 pass and 5 counts as no choice.
    if (!ok || index < 0 || index >= items.size())
        co_return std::nullopt;
    co_return index;
}

QCoro::Task<std::optional<QList<qint64>>> showCategoryPicker(QQuickItem *ctx, SpFormOptions options,
                                                             QList<qint64> checked, bool multi, QString title)
{
    const QString shownTitle = title.isEmpty() ? SpPickerTexts::categoryTitle() : title;
    QVariantMap settings = pickerSheetSettings(shownTitle, QStringLiteral("categoryPickerSheet"));
    // Only the categories of the options travel to the sheet. The checked ids pass through
    // SpCheckedIds, so duplicates are gone before the model sees them.
    QVariantMap properties{{QStringLiteral("tree"), SpCategoryPickerModel::categoriesToVariant(options.categories)},
                           {QStringLiteral("checked"), SpCheckedIds(checked).toVariant()},
                           {QStringLiteral("multi"), multi}};
    const QVariant answer = co_await showSheetAndWait(ctx, QUrl(QString::fromLatin1(kCategoryPickerContent)),
                                                      std::move(settings), std::move(properties));
    co_return pickerIdsOf(answer);
}

QCoro::Task<std::optional<SpBrand>> showBrandPicker(QQuickItem *ctx, QList<SpBrand> brands,
                                                    std::optional<qint64> current)
{
    // Kept across the wait because the answer is an index into this list, not into the brands
    // given: 0 is "no brand" and 1 is the first real brand.
    const QList<SpBrand> choices = spBrandChoices(brands);
    QList<SpPickerItem> items = spBrandPickerItems(choices, current);
    QString title = SpPickerTexts::brandTitle();
    const std::optional<int> index = co_await showSearchPicker(ctx, std::move(items), std::move(title));
    // None means dismissed. Choosing "no brand" is an answer of its own, a brand with id 0, so
    // callers have to tell the two apart.
    if (!index)
        co_return std::nullopt;
    co_return choices.at(*index);
}

QCoro::Task<std::optional<QList<qint64>>> showTagsPicker(QQuickItem *ctx, QList<SpIdName> tags,
                                                         QList<qint64> checked)
{
    QVariantMap settings = pickerSheetSettings(SpPickerTexts::tagsTitle(), QStringLiteral("tagsPickerSheet"));
    QVariantMap properties{{QStringLiteral("tags"), SpTagsPickerModel::tagsToVariant(tags)},
                           {QStringLiteral("checked"), SpCheckedIds(checked).toVariant()}};
    const QVariant answer = co_await showSheetAndWait(ctx, QUrl(QString::fromLatin1(kTagsPickerContent)),
                                                      std::move(settings), std::move(properties));
    // Unchecking all tags and confirming gives an empty list, while a dismissed sheet gives none.
    co_return pickerIdsOf(answer);
}

QCoro::Task<std::optional<QString>> showTextInputSheet(QQuickItem *ctx, QString initial)
{
    QVariantMap settings{{QStringLiteral("title"), SpPickerTexts::altTextTitle()},
                         {QStringLiteral("objectName"), QStringLiteral("textInputSheet")}};
    QVariantMap properties{{QStringLiteral("text"), initial},
                           {QStringLiteral("label"), SpPickerTexts::altTextLabel()},
                           {QStringLiteral("maximumLength"), 190},
                           {QStringLiteral("buttonLabel"), SpPickerTexts::submit()}};
    const QVariant answer = co_await showSheetAndWait(ctx, QUrl(QString::fromLatin1(kTextInputContent)),
                                                      std::move(settings), std::move(properties));
    if (!answer.isValid() || answer.isNull())
        co_return std::nullopt;
    // A text of spaces only comes back empty, not as none, so the caller can tell a cleared text
    // from a dismissed sheet.
    co_return answer.toString().trimmed();
}
