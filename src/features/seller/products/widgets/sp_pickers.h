#pragma once
// The bottom-sheet pickers of the catalogue forms: a searchable list of anything, the
// category tree (one category or several), the brands with a "no brand" entry, tags
// as chips, and the one-line sheet for an image's alternative text. Each C++ entry
// opens its sheet over the window of `context` and completes with the choice, or none
// when the sheet was dismissed (or could not open).
//
// The sheets' contents (Sp*PickerContent.qml) keep their state in the models below,
// which they create themselves from plain values; every search compares searchKey()s.
#include "features/seller/products/models/sp_form_options.h"
#include "features/seller/products/models/sp_product_form.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QQuickItem;

// One row of the search picker: the label, an optional subtitle (searched as well), a
// leading icon name or picture address (the picture wins when both are given), and
// whether it is the current one (drawn as selected, with a check mark).
struct SpPickerItem {
    QString label;
    QString subtitle;
    QString icon;
    QString image;
    bool selected = false;
};

namespace SpPickerSearch {
// The text searches compare: Persian::normalise, then lower case, then trimmed.
QString key(const QString &text);
// Whether `text` holds the query (already a key); an empty query matches everything.
bool matches(const QString &queryKey, const QString &text);
} // namespace SpPickerSearch

// The ids a multiple choice holds, in the order they entered it.
class SpCheckedIds {
public:
    SpCheckedIds() = default;
    explicit SpCheckedIds(const QList<qint64> &ids);
    bool contains(qint64 id) const { return m_ids.contains(id); }
    // Adds the id at the end, or takes it out when present.
    void toggle(qint64 id);
    const QList<qint64> &ids() const { return m_ids; }
    QVariantList toVariant() const;

private:
    QList<qint64> m_ids;
};

// The search picker's rows: the items whose label or subtitle holds the query, in
// their order. Each row: {index (in the items), label, subtitle, icon, image, selected}.
class SpSearchPickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList items READ items WRITE setItems NOTIFY itemsChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(int count READ count NOTIFY rowsChanged)
    // The row of the current item (the first selected one shown); -1 when none shows.
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY rowsChanged)
public:
    using QObject::QObject;

    static QVariantList itemsToVariant(const QList<SpPickerItem> &items);
    // The indexes of the items a query shows, in order.
    static QList<int> shownIndexes(const QList<SpPickerItem> &items, const QString &query);

    QVariantList items() const { return m_itemsVariant; }
    void setItems(const QVariantList &items);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    QVariantList rows() const { return m_rows; }
    int count() const { return int(m_rows.size()); }
    int selectedRow() const;

signals:
    void itemsChanged();
    void rowsChanged();

private:
    void rebuild();
    QVariantList m_itemsVariant;
    QList<SpPickerItem> m_items;
    QString m_query;
    QVariantList m_rows;
};

// The category picker's state. Empty query: the tree as rows, each shown category
// once with its children under it while it is open. Otherwise the matching categories
// of the whole tree, flat, each with its path as subtitle. Each row: {id, name,
// depth, selectable, hasChildren, expanded, subtitle}; whether a row is checked is
// read from `checked`, so that a pick does not rebuild the rows.
class SpCategoryPickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The roots as categoriesToVariant gives them.
    Q_PROPERTY(QVariantList tree READ tree WRITE setTree NOTIFY treeChanged)
    // The ids checked at first (set once, before the user picks).
    Q_PROPERTY(QVariantList checked READ checked WRITE setChecked NOTIFY checkedChanged)
    Q_PROPERTY(bool multi READ multi WRITE setMulti NOTIFY multiChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY rowsChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(int count READ count NOTIFY rowsChanged)
    Q_PROPERTY(int checkedCount READ checkedCount NOTIFY checkedChanged)
public:
    using QObject::QObject;

    static QVariantList categoriesToVariant(const QList<SpCategory> &categories);
    static QList<SpCategory> categoriesOf(const QVariantList &tree);

    // The C++ way in (the tests', and what the properties come down to).
    void setCategories(QList<SpCategory> roots);
    void setCheckedIds(const QList<qint64> &ids);

    QVariantList tree() const { return m_tree; }
    void setTree(const QVariantList &tree);
    QVariantList checked() const { return m_checked.toVariant(); }
    void setChecked(const QVariantList &ids);
    bool multi() const { return m_multi; }
    void setMulti(bool multi);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    bool searching() const { return !SpPickerSearch::key(m_query).isEmpty(); }
    QVariantList rows() const { return m_rows; }
    int count() const { return int(m_rows.size()); }
    int checkedCount() const { return int(m_checked.ids().size()); }
    QList<qint64> checkedIds() const { return m_checked.ids(); }
    bool isExpanded(qint64 id) const { return m_expanded.contains(id); }

    // Opens or closes a category with children (in the tree).
    Q_INVOKABLE void toggleExpanded(qint64 id);
    // Picks a category: nothing when it may not be chosen (false); several: in or out
    // of the checked ids (false); one: true, and the sheet closes with [id].
    Q_INVOKABLE bool pick(qint64 id);
    Q_INVOKABLE QVariantList checkedList() const { return m_checked.toVariant(); }

signals:
    void treeChanged();
    void checkedChanged();
    void multiChanged();
    void rowsChanged();

private:
    // Opens every category with a checked category at or below it.
    void openTowardsChecked();
    void rebuild();
    void addTreeRows(const SpCategory &category);
    QVariantMap rowOf(const SpCategory &category, const QString &subtitle) const;

    QVariantList m_tree;
    SpFormOptions m_options; // the tree alone, for paths and the flat list
    SpCheckedIds m_checked;
    QList<qint64> m_expanded;
    bool m_multi = false;
    bool m_picked = false; // the user has picked: the first checked ids no longer open the tree
    QString m_query;
    QVariantList m_rows;
};

// The tags picker's state: the tags whose name holds the query, in order, as
// {id, name}; the checked ids in the order they entered.
class SpTagsPickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // [{id, name}]
    Q_PROPERTY(QVariantList tags READ tags WRITE setTags NOTIFY tagsChanged)
    Q_PROPERTY(QVariantList checked READ checked WRITE setChecked NOTIFY checkedChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(int count READ count NOTIFY rowsChanged)
    Q_PROPERTY(int checkedCount READ checkedCount NOTIFY checkedChanged)
public:
    using QObject::QObject;

    static QVariantList tagsToVariant(const QList<SpIdName> &tags);

    QVariantList tags() const { return m_tagsVariant; }
    void setTags(const QVariantList &tags);
    QVariantList checked() const { return m_checked.toVariant(); }
    void setChecked(const QVariantList &ids);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    QVariantList rows() const { return m_rows; }
    int count() const { return int(m_rows.size()); }
    int checkedCount() const { return int(m_checked.ids().size()); }
    QList<qint64> checkedIds() const { return m_checked.ids(); }

    Q_INVOKABLE void toggle(qint64 id);
    Q_INVOKABLE QVariantList checkedList() const { return m_checked.toVariant(); }

signals:
    void tagsChanged();
    void checkedChanged();
    void rowsChanged();

private:
    void rebuild();
    QVariantList m_tagsVariant;
    QList<SpIdName> m_tags;
    SpCheckedIds m_checked;
    QString m_query;
    QVariantList m_rows;
};

// The brand picker's list: "بدون برند" (id 0) first, then the brands in order.
QList<SpBrand> spBrandChoices(const QList<SpBrand> &brands);
// Its rows: the name, the English name as subtitle, the logo (a price tag without
// one; a prohibition sign for no brand); the current one is the brand whose id
// equals `current`, none counting as 0.
QList<SpPickerItem> spBrandPickerItems(const QList<SpBrand> &choices, std::optional<qint64> current);

// Answers the index of the chosen item.
QCoro::Task<std::optional<int>> showSearchPicker(QQuickItem *ctx, QList<SpPickerItem> items, QString title);
// An empty title: "انتخاب دسته‌بندی". One category: the list of its id; several: the
// checked ids in the order they entered (the given ones first).
QCoro::Task<std::optional<QList<qint64>>> showCategoryPicker(QQuickItem *ctx, SpFormOptions options,
                                                             QList<qint64> checked, bool multi, QString title);
QCoro::Task<std::optional<SpBrand>> showBrandPicker(QQuickItem *ctx, QList<SpBrand> brands,
                                                    std::optional<qint64> current);
QCoro::Task<std::optional<QList<qint64>>> showTagsPicker(QQuickItem *ctx, QList<SpIdName> tags,
                                                         QList<qint64> checked);
// The alternative text of an image: the field's text trimmed (possibly empty).
QCoro::Task<std::optional<QString>> showTextInputSheet(QQuickItem *ctx, QString initial);
