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
    // Kept instances are children; they are deleted here, newest first, while the
    // scope can still answer providers: a service may end its work on its way out
    // (the web API client ends its pending requests as cancelled), and whoever
    // resumes may still ask the scope for a service. A name is forgotten before its
    // instance goes, so that nobody is handed a deleted one. Watched instances die
    // with their last watcher.
    for (QList<QObject *> left = children(); !left.isEmpty(); left = children()) {
        QObject *last = left.constLast();
        for (auto it = m_kept.begin(); it != m_kept.end();)
            it = it.value() == last ? m_kept.erase(it) : std::next(it);
        delete last;
    }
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
