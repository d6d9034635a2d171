#pragma once
// The category tree for the categories tab: the versioned tree as plain maps, the
// chosen root (kept while the tab lives, clamped into the tree shown) and refresh.
#include "core/cache/content_element.h"

#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class CategoryTree : public ContentElement {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList roots READ roots NOTIFY changed)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectionChanged)
    Q_PROPERTY(int shownIndex READ shownIndex NOTIFY selectionChanged)
    Q_PROPERTY(QVariantMap selectedRoot READ selectedRoot NOTIFY selectionChanged)
public:
    explicit CategoryTree(QObject *parent = nullptr);

    QVariantList roots() const { return m_roots; }
    // The index the user chose (0 at first); kept as chosen when the tree shrinks.
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    // The chosen index clamped into the roots shown (-1 without roots).
    int shownIndex() const;
    QVariantMap selectedRoot() const;

signals:
    void selectionChanged();

protected:
    VersionedContentBase *provide(Scope &scope) override;
    void rebuild() override;

private:
    QVariantList m_roots;
    int m_selected = 0;
};
