#pragma once
// Drives a screen a test scope shows offscreen as a user would: finds what is on show
// by object name, reads and sets properties, clicks once things have stopped moving,
// and reads the last toast.
#include "customer_test_scope.h"

#include <QDeadlineTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <memory>

class ScreenDriver {
public:
    // The scope may be made after the driver (it is read only when the driver is used).
    explicit ScreenDriver(std::unique_ptr<CustomerTestScope> &scope) : m_scope(scope) {}

    // Shows the body; false when it fails or the QML warns.
    bool show(const QByteArray &body, QSize size)
    {
        return m_scope->show(body, size) && m_scope->qmlWarnings().isEmpty();
    }
    // The items so named that are visible and have a width.
    QList<QQuickItem *> shown(const QString &objectName) const
    {
        QList<QQuickItem *> items;
        for (QObject *o : m_scope->findAll(objectName))
            if (auto *item = qobject_cast<QQuickItem *>(o); item && item->isVisible() && item->width() > 0)
                items << item;
        return items;
    }
    bool visible(const QString &objectName) const { return !shown(objectName).isEmpty(); }
    bool waitShown(const QString &objectName, int count = 1) const
    {
        return CustomerTestScope::waitUntil([&] { return shown(objectName).size() >= count; });
    }
    QStringList texts(const QString &objectName) const
    {
        QStringList out;
        for (QQuickItem *item : shown(objectName))
            out << item->property("text").toString();
        return out;
    }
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
    void click(const QString &objectName, int index = 0)
    {
        const QList<QQuickItem *> items = shown(objectName);
        QVERIFY2(index < items.size(), qPrintable(objectName));
        clickItem(items.at(index));
    }
    // Clicks the middle of an item once the window has laid it out and it has stopped
    // moving (sheets slide in), so a slow machine does not click where it was.
    void clickItem(QQuickItem *item)
    {
        QVERIFY(QQuickTest::qWaitForPolish(m_scope->window()));
        QRectF last;
        QDeadlineTimer deadline(3000);
        for (;;) {
            const QRectF now = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            if (now == last || deadline.hasExpired())
                break;
            last = now;
            QTest::qWait(40);
        }
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_scope->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }
    QString toast() const
    {
        const QStringList all = texts(QStringLiteral("toastMessage"));
        return all.isEmpty() ? QString() : all.last();
    }

private:
    std::unique_ptr<CustomerTestScope> &m_scope;
};
