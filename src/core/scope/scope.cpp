#include "core/scope/scope.h"

#include <QQmlEngine>

namespace {
const char kScopeProperty[] = "kelvaroScope";
}

Scope::Scope(PlatformRegistry *platform, QObject *parent)
    : QObject(parent)
    , m_platform(platform)
{
}

Scope::~Scope()
{
    // Kept instances are children and go with the scope; watched ones die with
    // their last watcher.
}

Scope *Scope::of(QQmlEngine *engine)
{
    if (!engine)
        return nullptr;
    return qobject_cast<Scope *>(engine->property(kScopeProperty).value<QObject *>());
}

void Scope::attach(QQmlEngine *engine)
{
    engine->setProperty(kScopeProperty, QVariant::fromValue<QObject *>(this));
}

void Scope::supply(const QString &name, QObject *object)
{
    if (QObject *old = m_kept.value(name); old && old != object && old->parent() == this)
        old->deleteLater();
    if (!object->parent())
        object->setParent(this);
    m_kept.insert(name, object);
}

void Scope::invalidate(const QString &name)
{
    if (QObject *old = m_kept.take(name)) {
        if (old->parent() == this)
            old->deleteLater();
    }
    m_watched.remove(name);
    emit invalidated(name);
}

void Scope::invalidateAll(const QString &familyPrefix)
{
    const QString prefix = familyPrefix + QLatin1Char('/');
    QStringList names;
    for (auto it = m_kept.cbegin(); it != m_kept.cend(); ++it)
        if (it.key().startsWith(prefix))
            names.append(it.key());
    for (auto it = m_watched.cbegin(); it != m_watched.cend(); ++it)
        if (it.key().startsWith(prefix))
            names.append(it.key());
    names.removeDuplicates();
    for (const auto &n : names)
        invalidate(n);
}
