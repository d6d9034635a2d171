#pragma once
// The support and order screens shown offscreen against the substitute server, signed
// in as the sample customer with its full history.
#include "kelvaro_test.h"

#include "account/sandbox_account.h"
#include "core/platform/platform_registry.h"
#include "customer_test_scope.h"
#include "fake_platform.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQuickTest/quicktest.h>

struct SupportScreen {
    SandboxServer server;
    std::unique_ptr<CustomerTestScope> customer;
    QTemporaryDir files;

    SupportScreen()
    {
        installSampleRoutes(server);
        server.listen();
        customer = std::make_unique<CustomerTestScope>(server);
        customer->signIn(QString::fromLatin1(SandboxAccount::sampleCustomer));
    }
    bool show(const QByteArray &body, QSize size = QSize(1000, 900))
    {
        return customer->show(body, size) && customer->qmlWarnings().isEmpty();
    }
    QList<QQuickItem *> shown(const QString &objectName)
    {
        QList<QQuickItem *> items;
        for (QObject *o : customer->findAll(objectName))
            if (auto *item = qobject_cast<QQuickItem *>(o); item && item->isVisible() && item->width() > 0)
                items << item;
        return items;
    }
    bool visible(const QString &objectName) { return !shown(objectName).isEmpty(); }
    bool waitShown(const QString &objectName, int count = 1)
    {
        return customer->waitUntil([&] { return shown(objectName).size() >= count; });
    }
    QVariant property(const QString &objectName, const char *name)
    {
        QObject *o = customer->find(objectName);
        return o ? o->property(name) : QVariant();
    }
    void set(const QString &objectName, const char *name, const QVariant &value)
    {
        QObject *o = customer->find(objectName);
        QVERIFY2(o, qPrintable(objectName));
        o->setProperty(name, value);
    }
    QStringList texts(const QString &objectName)
    {
        QStringList out;
        for (QQuickItem *item : shown(objectName))
            out << item->property("text").toString();
        return out;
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
        QVERIFY(QQuickTest::qWaitForPolish(customer->window()));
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
        QTest::mouseClick(customer->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }
    QList<SandboxRequest> sent(const QString &path, const QByteArray &method = "POST")
    {
        QList<SandboxRequest> out;
        for (const SandboxRequest &r : server.requestsTo(path))
            if (r.method == method)
                out << r;
        return out;
    }
    FakeFilePickerService *picker()
    {
        return static_cast<FakeFilePickerService *>(customer->scope().platform()->filePicker());
    }
    PickedFile picture(const QString &name, int width = 600)
    {
        QImage image(width, width / 2, QImage::Format_RGB32);
        image.fill(QColor("#2563EB"));
        const QString path = files.filePath(name);
        image.save(path);
        return PickedFile{path, name, QStringLiteral("image/png"), 0};
    }
    QString toast()
    {
        const QStringList all = texts(QStringLiteral("toastMessage"));
        return all.isEmpty() ? QString() : all.last();
    }
};
