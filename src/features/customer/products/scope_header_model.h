#pragma once
// The content behind a product list's scope header: a category with its breadcrumbs
// and children, a brand, or a promotion, watched while the header is shown. Nothing
// until it has arrived; a failure also gives nothing.
#include "core/scope/scope_element.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class StateHolderBase;

class ScopeHeaderModel : public ScopeElement {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString kind MEMBER m_kind NOTIFY changed) // "category", "brand" or "promotion"
    Q_PROPERTY(QString slug MEMBER m_slug NOTIFY changed)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(QVariantMap content READ content NOTIFY changed)
public:
    explicit ScopeHeaderModel(QObject *parent = nullptr);
    ~ScopeHeaderModel() override;

    bool ready() const { return !m_content.isEmpty(); }
    QVariantMap content() const { return m_content; }

signals:
    void changed();

protected:
    void attached(Scope &scope) override;

private:
    void read();

    QString m_kind;
    QString m_slug;
    std::shared_ptr<StateHolderBase> m_holder;
    QVariantMap m_content;
};
