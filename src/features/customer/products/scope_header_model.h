#pragma once
// The content behind a product list's scope header: a category with its breadcrumbs
// and children, a brand, or a promotion, watched while the header is shown. Nothing
// until it has arrived; a failure also gives nothing.
#include "core/scope/scope_element.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class StateHolderBase;
template <class T>
class AsyncValue;

class ScopeHeaderModel : public ScopeElement {
    Q_OBJECT
    QML_ELEMENT
    // "category", "brand", "promotion", or "seller" (a shop: its name for the title, no header)
    Q_PROPERTY(QString kind MEMBER m_kind NOTIFY changed)
    Q_PROPERTY(QString slug MEMBER m_slug NOTIFY changed)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(QVariantMap content READ content NOTIFY changed)
    // The list's title from the content: the name, "محصولات " and the shop's name for
    // a shop; empty until the content is in.
    Q_PROPERTY(QString title READ title NOTIFY changed)
public:
    explicit ScopeHeaderModel(QObject *parent = nullptr);
    ~ScopeHeaderModel() override;

    bool ready() const { return !m_content.isEmpty(); }
    QVariantMap content() const { return m_content; }
    QString title() const;
    // Fetches the content again after a failure (the list's retry); nothing otherwise.
    Q_INVOKABLE void retry();

signals:
    void changed();

protected:
    void attached(Scope &scope) override;

private:
    template <class T>
    void watch(std::shared_ptr<AsyncValue<T>> holder);
    void read();

    QString m_kind;
    QString m_slug;
    std::shared_ptr<StateHolderBase> m_holder;
    std::function<bool()> m_failed;
    std::function<void()> m_reload;
    QVariantMap m_content;
};
