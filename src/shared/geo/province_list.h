#pragma once
// The province list of every province and city picker for QML, read from the shared
// "geo" content.
//
//   ProvinceList { id: geo }          // .provinces, .loading, .failed, .retry()
#include "core/scope/scope_element.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The province list of the pickers: [{id, name, cities: [{id, name}]}].
class ProvinceListElement : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(ProvinceList)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    Q_PROPERTY(QVariantList provinces READ provinces NOTIFY changed)
public:
    explicit ProvinceListElement(QObject *parent = nullptr);
    ~ProvinceListElement() override;
    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    QVariantMap error() const { return m_error; }
    QVariantList provinces() const { return m_provinces; }
    // Drops the list and loads it again.
    Q_INVOKABLE void retry();

signals:
    void changed();

protected:
    void attached(Scope &scope) override;

private:
    void watch();
    QMetaObject::Connection m_link;
    bool m_loading = true;
    bool m_failed = false;
    QVariantMap m_error;
    QVariantList m_provinces;
};
