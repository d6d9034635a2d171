/*
 * Stores a page's answers about going back in an attached object, whose setters signal only on a
 * real change, so rebinding the same value stays quiet.
 */
#include "core/router/back_rule.h"

#include <QtQml/qqml.h>

BackRule::BackRule(QObject *parent) : QObject(parent) {}

BackRule *BackRule::qmlAttachedProperties(QObject *object)
{
    return new BackRule(object);
}

BackRule *BackRule::of(QObject *page)
{
    // The false argument keeps the lookup from creating a rule, so asking leaves an unruled page
    // as it was.
    return page ? qobject_cast<BackRule *>(qmlAttachedPropertiesObject<BackRule>(page, false)) : nullptr;
}

void BackRule::setAllowed(bool allowed)
{
    if (allowed == m_allowed)
        return;
    m_allowed = allowed;
    emit changed();
}

void BackRule::setLeadsTo(const QString &location)
{
    if (location == m_leadsTo)
        return;
    m_leadsTo = location;
    emit changed();
}

void BackRule::setUnsaved(bool unsaved)
{
    if (unsaved == m_unsaved)
        return;
    m_unsaved = unsaved;
    emit changed();
}
