#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class PlatformRegistry;
class QQmlEngine;

// Owns every shared service and state holder of one application (tests build their
// own). Providers are free functions named after what they provide, taking the scope:
//
//   ApiClient *apiClientProvider(Scope &scope)
//   { return scope.kept<ApiClient>("apiClient", [](Scope &s) { return new ApiClient(...); }); }
//
// Three lifetimes:
//  - kept: created on first use, lives as long as the scope;
//  - auto-disposed: lives while at least one watcher (a Watch<T> handle) holds it;
//  - family: one instance per key, each kept or auto-disposed.
// invalidate() drops an instance so that its watchers get a fresh one.
class Scope : public QObject {
    Q_OBJECT
public:
    explicit Scope(PlatformRegistry *platform = nullptr, QObject *parent = nullptr);
    ~Scope() override;

    PlatformRegistry *platform() const { return m_platform; }

    // The scope an engine's QML runs in (set by attach()).
    static Scope *of(QQmlEngine *engine);
    void attach(QQmlEngine *engine);

    template <class T>
    T *kept(const QString &name, const std::function<T *(Scope &)> &make)
    {
        if (QObject *existing = m_kept.value(name))
            return static_cast<T *>(existing);
        T *made = make(*this);
        if (!made->parent())
            made->setParent(this);
        m_kept.insert(name, made);
        return made;
    }

    // Supplies a ready instance under a name before anyone reads it (entry point
    // and tests). Takes ownership when the object has no parent.
    void supply(const QString &name, QObject *object);
    bool has(const QString &name) const { return m_kept.contains(name) || m_watched.contains(name); }

    template <class T>
    std::shared_ptr<T> watch(const QString &name, const std::function<T *(Scope &)> &make)
    {
        if (auto alive = m_watched.value(name).lock())
            return std::static_pointer_cast<T>(alive);
        std::shared_ptr<T> made(make(*this), [](T *p) {
            if (p)
                p->deleteLater();
        });
        m_watched.insert(name, std::static_pointer_cast<QObject>(made));
        return made;
    }

    template <class T>
    std::shared_ptr<T> watchFamily(const QString &name, const QString &key,
                                   const std::function<T *(Scope &, const QString &)> &make)
    {
        return watch<T>(familyName(name, key), [&](Scope &s) { return make(s, key); });
    }

    template <class T>
    T *keptFamily(const QString &name, const QString &key,
                  const std::function<T *(Scope &, const QString &)> &make)
    {
        return kept<T>(familyName(name, key), [&](Scope &s) { return make(s, key); });
    }

    // Drops the instance under a name (or a family member); watchers are told to
    // fetch a new one through invalidated().
    void invalidate(const QString &name);
    void invalidateFamily(const QString &name, const QString &key) { invalidate(familyName(name, key)); }
    // Drops every member of a family.
    void invalidateAll(const QString &familyPrefix);

    static QString familyName(const QString &name, const QString &key) { return name + QLatin1Char('/') + key; }

signals:
    void invalidated(const QString &name);

private:
    PlatformRegistry *m_platform;
    QHash<QString, QObject *> m_kept;
    QHash<QString, std::weak_ptr<QObject>> m_watched;
};

// A watcher's handle on an auto-disposed holder; re-fetches itself after invalidation.
template <class T>
class Watch {
public:
    Watch() = default;
    Watch(Scope *scope, QString name, std::function<T *(Scope &)> make)
        : m_scope(scope), m_name(std::move(name)), m_make(std::move(make))
    {
        refresh();
    }
    T *get() const { return m_instance.get(); }
    T *operator->() const { return m_instance.get(); }
    explicit operator bool() const { return bool(m_instance); }
    void refresh()
    {
        if (m_scope)
            m_instance = m_scope->watch<T>(m_name, m_make);
    }
    void reset() { m_instance.reset(); }
    const QString &name() const { return m_name; }

private:
    QPointer<Scope> m_scope;
    QString m_name;
    std::function<T *(Scope &)> m_make;
    std::shared_ptr<T> m_instance;
};
