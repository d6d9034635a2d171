#pragma once
// Drives a screen a test scope shows offscreen as a user would: finds what is on show
// by object name, reads and sets properties, scrolls to what it clicks and clicks once
// things have stopped moving, types, and reads the last toast.
#include "customer_test_scope.h"
#include "item_finder.h"
#include "wait_until.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <algorithm>
#include <memory>

class ScreenDriver {
public:
    // The scope may be made after the driver (it is read only when the driver is used).
    explicit ScreenDriver(std::unique_ptr<CustomerTestScope> &scope) : m_scope(scope) {}

    // Shows the body and lets it run for `settleMs` (its first answers, its entrance);
    // false when it fails or the QML warns meanwhile.
    bool show(const QByteArray &body, QSize size, int settleMs = 0)
    {
        if (!m_scope->show(body, size))
            return false;
        if (settleMs > 0)
            CustomerTestScope::settle(settleMs);
        return m_scope->qmlWarnings().isEmpty();
    }
    // The items so named that are on show (visible, and in the window), in reading
    // order: top to bottom, and right to left along a row. An item counts from the
    // moment it is visible, before its layout has given it a size.
    QList<QQuickItem *> shown(const QString &objectName) const
    {
        QList<QQuickItem *> items;
        for (QObject *o : m_scope->findAll(objectName))
            if (auto *item = qobject_cast<QQuickItem *>(o); isShownItem(item))
                items << item;
        std::stable_sort(items.begin(), items.end(), [](QQuickItem *a, QQuickItem *b) {
            const QPointF pa = a->mapToScene(QPointF()), pb = b->mapToScene(QPointF());
            return pa.y() < pb.y() || (pa.y() == pb.y() && pa.x() > pb.x());
        });
        return items;
    }
    // The index-th of them, null when there are fewer.
    QQuickItem *item(const QString &objectName, int index = 0) const { return shown(objectName).value(index); }
    bool visible(const QString &objectName) const { return !shown(objectName).isEmpty(); }
    bool waitShown(const QString &objectName, int count = 1, int timeoutMs = 10000) const
    {
        return CustomerTestScope::waitUntil([&] { return shown(objectName).size() >= count; }, timeoutMs);
    }
    QStringList texts(const QString &objectName) const
    {
        QStringList out;
        for (QQuickItem *item : shown(objectName))
            out << item->property("text").toString();
        return out;
    }
    // The text of the first on show; empty when none is.
    QString text(const QString &objectName) const { return texts(objectName).value(0); }
    // A property of the first object so named, shown or not.
    QVariant property(const QString &objectName, const char *name) const
    {
        QObject *o = m_scope->find(objectName);
        return o ? o->property(name) : QVariant();
    }
    void set(const QString &objectName, const char *name, const QVariant &value)
    {
        QObject *o = m_scope->find(objectName);
        QVERIFY2(o, qPrintable(objectName));
        o->setProperty(name, value);
    }
    // The item that holds the shown body (id root).
    QObject *root() const { return m_scope->find(QStringLiteral("harnessRoot")); }

    // Clicks the index-th item on show so named (see clickItem); false, with the test
    // failed, when there is none.
    bool click(const QString &objectName, int index = 0)
    {
        QQuickItem *found = item(objectName, index);
        if (!QTest::qVerify(found != nullptr, "item", qPrintable(objectName), __FILE__, __LINE__))
            return false;
        return clickItem(found);
    }
    bool click(QQuickItem *item) { return clickItem(item); }
    // Clicks the middle of an item as a user would: the page that holds it is first
    // scrolled to bring it to the middle when it is out of sight or under the page's
    // edges (where bars and toasts stand), and the click waits until the window has
    // laid it out and it has stopped moving (sheets slide in), so a slow machine does
    // not click where it was. Clicks stand apart by more than a double click's interval.
    bool clickItem(QQuickItem *item)
    {
        if (!QTest::qVerify(item != nullptr, "item", "no item to click", __FILE__, __LINE__))
            return false;
        QQuickWindow *window = m_scope->window();
        if (!QTest::qVerify(QQuickTest::qWaitForPolish(window), "qWaitForPolish(window)", "", __FILE__, __LINE__))
            return false;
        QPointF centre;
        // A busy machine can hold back the ticks of a scroll still under way, so that the
        // item stands still for a moment away from where it is going: when it then stands
        // outside the window, the page is let come to rest and the scroll made again.
        for (int attempt = 0; attempt < 3; ++attempt) {
            scrollIntoView(item);
            QRectF last;
            QDeadlineTimer deadline(3000);
            for (;;) {
                const QRectF now = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
                if (now == last || deadline.hasExpired())
                    break;
                last = now;
                QTest::qWait(40);
            }
            centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
            if (QRectF(QPointF(), QSizeF(window->size())).contains(centre))
                break;
            CustomerTestScope::waitForRest(window);
        }
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint(),
                          QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
        drainPostedEvents();
        return true;
    }
    // Presses a button on show as Enter would (its clicked signal), wherever it is on a
    // long page.
    void press(const QString &objectName)
    {
        QQuickItem *found = item(objectName);
        QVERIFY2(found, qPrintable(objectName));
        QMetaObject::invokeMethod(found, "clicked");
        drainPostedEvents();
    }
    // Edits a text field on show as its user would: the whole text as one edit.
    void edit(const QString &field, const QString &text)
    {
        QQuickItem *found = item(field);
        QVERIFY2(found, qPrintable(field));
        QMetaObject::invokeMethod(found, "userEdited", Q_ARG(QVariant, text));
    }
    // Types into what has the focus with key events whose text is each character
    // (Persian letters have no key code).
    void type(const QString &text)
    {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(m_scope->window(), &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(m_scope->window(), &release);
        }
        CustomerTestScope::settle(10);
    }
    // Pictures of the window in both themes (see CustomerTestScope::screenshotThemes)
    // under `name` at its width, then under `narrowName` (else "<name>-800") at 800 wide;
    // the window gets its size back.
    void pictures(const QString &name, const QString &narrowName = QString())
    {
        QQuickWindow *window = m_scope->window();
        const QSize size = window->size();
        m_scope->screenshotThemes(name);
        window->resize(800, size.height());
        CustomerTestScope::settle(300);
        m_scope->screenshotThemes(narrowName.isEmpty() ? name + QStringLiteral("-800") : narrowName);
        window->resize(size);
        CustomerTestScope::settle(200);
    }
    // Where Tab goes, `presses` times from the focus there is: the name of each stop (of
    // the item, or of the nearest named one around it, a tap layer not counting) and the
    // first item focused under each name.
    struct TabWalk {
        QStringList stops;
        QHash<QString, QQuickItem *> first;
        QString trail() const { return stops.join(QLatin1Char(',')); }
    };
    TabWalk tabWalk(int presses)
    {
        TabWalk walk;
        for (int i = 0; i < presses; ++i) {
            QTest::keyClick(m_scope->window(), Qt::Key_Tab);
            QQuickItem *focused = m_scope->window()->activeFocusItem();
            if (!focused)
                break;
            QString name;
            for (QQuickItem *up = focused; (name.isEmpty() || name == u"tapLayer") && up; up = up->parentItem())
                name = up->objectName();
            walk.stops << name;
            if (!walk.first.contains(name))
                walk.first.insert(name, focused);
        }
        return walk;
    }
    // The card on show so named whose row (its modelData) has the id; null when none is.
    QQuickItem *cardWithId(const QString &cardName, qint64 id) const
    {
        for (QQuickItem *c : shown(cardName))
            if (c->property("modelData").toMap().value(QStringLiteral("id")).toLongLong() == id)
                return c;
        return nullptr;
    }
    // Scrolls the paged list until the card of the id is made; `ids` are the list's rows
    // in order. Nothing happens when the card is on show already or the id is not listed.
    void revealCard(const QString &cardName, const QList<qint64> &ids, qint64 id) const
    {
        QQuickItem *view = item(QStringLiteral("pagedListItems"));
        if (cardWithId(cardName, id) || !view || !ids.contains(id))
            return;
        QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, int(ids.indexOf(id))), Q_ARG(int, 4));
        QQuickTest::qWaitForPolish(m_scope->window());
        CustomerTestScope::waitUntil([&] { return cardWithId(cardName, id) != nullptr; });
    }
    // The part so named inside the card of the id, brought into view first.
    QQuickItem *cardPart(const QString &cardName, const QList<qint64> &ids, qint64 id, const char *name) const
    {
        revealCard(cardName, ids, id);
        QQuickItem *c = cardWithId(cardName, id);
        return c ? c->findChild<QQuickItem *>(QString::fromLatin1(name)) : nullptr;
    }
    QString toast() const
    {
        const QStringList all = texts(QStringLiteral("toastMessage"));
        return all.isEmpty() ? QString() : all.last();
    }

private:
    // Scrolls the nearest page (a flickable taller than its view) that holds the item so
    // that the item's middle is in the middle of its view, unless it already lies clear
    // of the view's edges.
    void scrollIntoView(QQuickItem *item)
    {
        for (QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
            // A row that scrolls sideways is not the page.
            if (!up->inherits("QQuickFlickable") || up->property("contentHeight").toReal() <= up->height())
                continue;
            const qreal top = qMax<qreal>(0, up->mapToScene(QPointF()).y());
            const qreal bottom = qMin<qreal>(m_scope->window()->height(), up->mapToScene(QPointF(0, up->height())).y());
            const qreal middle = item->mapToScene(QPointF(0, item->height() / 2)).y();
            const qreal edge = qMin<qreal>(kEdge, (bottom - top) / 4);
            if (middle >= top + edge && middle <= bottom - edge)
                return;
            const qreal wanted = up->property("contentY").toReal() + middle - (top + bottom) / 2;
            const qreal end = qMax<qreal>(0, up->property("contentHeight").toReal() - up->height());
            up->setProperty("contentY", qBound<qreal>(0, wanted, end));
            QQuickTest::qWaitForPolish(m_scope->window());
            return;
        }
    }
    // How far from a page's top and bottom an item counts as under its bars.
    static constexpr qreal kEdge = 100;

    std::unique_ptr<CustomerTestScope> &m_scope;
};

// A screen test's surroundings: the substitute server with the sample data and a
// customer scope on it, driven through its window.
struct SampleScreen : ScreenDriver {
    SandboxServer server;
    std::unique_ptr<CustomerTestScope> customer;

    SampleScreen() : ScreenDriver(customer)
    {
        installSampleRoutes(server);
        if (!server.listen())
            qFatal("sandbox did not start");
        customer = std::make_unique<CustomerTestScope>(server);
    }
    // How many requests of a method the server had for a path.
    int requests(const QByteArray &method, const QString &path) const
    {
        int n = 0;
        for (const SandboxRequest &r : server.requestsTo(path))
            n += r.method == method;
        return n;
    }
};
