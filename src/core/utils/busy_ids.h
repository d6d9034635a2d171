#pragma once
#include <QSet>
#include <QVariantList>

// The ids of the rows whose action is under way, which a list screen turns off while
// it runs: held by the screen's element, given to QML as a list.
class BusyIds {
public:
    bool contains(qint64 id) const { return m_ids.contains(id); }
    // Marks or clears one id; true when that changed what is held.
    bool set(qint64 id, bool on)
    {
        if (on == m_ids.contains(id))
            return false;
        if (on)
            m_ids.insert(id);
        else
            m_ids.remove(id);
        return true;
    }
    bool remove(qint64 id) { return m_ids.remove(id); }
    void clear() { m_ids.clear(); }
    QVariantList list() const
    {
        QVariantList out;
        for (qint64 id : m_ids)
            out.append(id);
        return out;
    }

private:
    QSet<qint64> m_ids;
};
