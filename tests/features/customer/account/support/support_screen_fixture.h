/*
 * Signs the sample customer in against a substitute server with the sample routes and gives a test
 * one object to drive a screen with. A test shows a screen body, acts on it through the inherited
 * driver, then reads what reached the server with sent(). The routes are installed and the server
 * listens before the customer scope is built on it.
 */
#pragma once
// The support and order screens shown offscreen against the substitute server, signed
// in as the sample customer with its full history.
#include "kelvaro_test.h"

#include "account/sandbox_account.h"
#include "core/platform/platform_registry.h"
#include "customer_test_scope.h"
#include "fake_platform.h"
#include "screen_driver.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

struct SupportScreen : ScreenDriver {
    SandboxServer server;
    std::unique_ptr<CustomerTestScope> customer;
    QTemporaryDir files;

    // The base class receives customer before that member is constructed, so it can only hold on
    // to it until the body fills it.
    SupportScreen() : ScreenDriver(customer)
    {
        installSampleRoutes(server);
        server.listen();
        customer = std::make_unique<CustomerTestScope>(server);
        customer->signIn(QString::fromLatin1(SandboxAccount::sampleCustomer));
    }
    bool show(const QByteArray &body, QSize size = QSize(1000, 900)) { return ScreenDriver::show(body, size); }
    // With the default POST, a GET of the same path is left out.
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
};
