#pragma once
// Fakes of the sixteen platform services for tests: each records what it was asked
// and answers what the test sets.
#include "core/platform/platform_services.h"

#include <QHash>
#include <functional>
#include <QList>
#include <QUrl>

class PlatformRegistry;

class FakeDeepLinkService : public DeepLinkService {
public:
    std::optional<QUrl> takeInitialLink() override
    {
        auto l = initial;
        initial.reset();
        return l;
    }
    void deliver(const QUrl &url) { emit linkReceived(url); }
    std::optional<QUrl> initial;
};

class FakeConnectivityService : public ConnectivityService {
public:
    bool isOnline() const override { return online; }
    void setOnline(bool value)
    {
        if (value == online)
            return;
        online = value;
        emit onlineChanged(value);
    }
    bool online = true;
};

class FakeDeviceInfoService : public DeviceInfoService {
public:
    std::optional<DeviceDetails> details() const override { return answer; }
    std::optional<DeviceDetails> answer = DeviceDetails{QStringLiteral("Test Mac"), QStringLiteral("Mac14,2")};
};

class FakeFilePickerService : public FilePickerService {
public:
    QList<PickedFile> pick(Kind, bool, const QStringList &) override
    {
        if (whilePicking)
            whilePicking();
        return next;
    }
    QList<PickedFile> next;
    // Runs while the picker is "open" (a test's stand-in for the system's dialog,
    // which takes the window's activation and runs an event loop of its own).
    std::function<void()> whilePicking;
};

class FakeFileSelectorService : public FileSelectorService {
public:
    std::optional<QString> openFile(const QString &, const QStringList &) override { return openAnswer; }
    std::optional<QString> saveFile(const QString &, const QString &suggested, const QStringList &) override
    {
        lastSuggestedName = suggested;
        return saveAnswer;
    }
    std::optional<QString> chooseDirectory(const QString &) override { return directoryAnswer; }
    std::optional<QString> openAnswer, saveAnswer, directoryAnswer;
    QString lastSuggestedName;
};

class FakePushCoreService : public PushCoreService {
public:
    bool isSupported() const override { return false; }
};

class FakePushMessagingService : public PushMessagingService {
public:
    bool isSupported() const override { return false; }
    QString deviceToken() const override { return {}; }
};

class FakeLocalNotificationService : public LocalNotificationService {
public:
    bool isSupported() const override { return true; }
    bool show(const QString &title, const QString &body) override
    {
        shown.append({title, body});
        return true;
    }
    QList<QPair<QString, QString>> shown;
};

// An in-memory keychain; `failWith` makes every call fail with that status. With
// `holdWrites` a write waits (as behind a password prompt) until answerHeldWrites.
class FakeSecureStorageService : public SecureStorageService {
public:
    void read(const QString &key, std::function<void(Result)> done) override;
    void write(const QString &key, const QByteArray &value, std::function<void(Result)> done) override;
    void remove(const QString &key, std::function<void(Result)> done) override;
    // Answers the held writes: stored with Ok, else failed with that status.
    void answerHeldWrites(Status status);
    QHash<QString, QByteArray> items;
    std::optional<Status> failWith;
    bool holdWrites = false;
    int calls = 0;
    int heldWriteCount() const { return int(m_held.size()); }

private:
    struct HeldWrite {
        QString key;
        QByteArray value;
        std::function<void(Result)> done;
    };
    QList<HeldWrite> m_held;
};

class FakeBarcodeScannerService : public BarcodeScannerService {
public:
    bool hasCamera() const override { return false; }
    QStringList decode(const QImage &) const override { return codes; }
    QStringList codes;
};

class FakePackageInfoService : public PackageInfoService {
public:
    std::optional<PackageDetails> details() const override { return answer; }
    std::optional<PackageDetails> answer = PackageDetails{QStringLiteral("Kelvaro"), QStringLiteral("1.0.0"), QStringLiteral("1")};
};

class FakePrintingService : public PrintingService {
public:
    bool canPrint() const override { return true; }
    bool printPdf(const QByteArray &pdf, const QString &jobName) override
    {
        printed.append({jobName, pdf});
        if (dialog)
            dialog();
        return true;
    }
    QList<QPair<QString, QByteArray>> printed;
    // Stands for the system's dialog while it is open (a test's modal window).
    std::function<void()> dialog;
};

class FakeSharingService : public SharingService {
public:
    void shareText(const QString &text, const QString &) override { texts.append(text); }
    std::optional<QString> shareFile(const QString &path, const QString &) override
    {
        files.append(path);
        if (dialog)
            dialog();
        return path;
    }
    QStringList texts, files;
    // Stands for the system's Save As dialog while it is open.
    std::function<void()> dialog;
};

class FakeSqliteService : public SqliteService {
public:
    bool isAvailable() const override { return false; }
    QString databasePath(const QString &name) const override { return name; }
};

class FakeUrlLauncherService : public UrlLauncherService {
public:
    bool canLaunch(const QUrl &url) const override { return url.isValid(); }
    bool launch(const QUrl &url) override
    {
        launched.append(url);
        return true;
    }
    QList<QUrl> launched;
};

// Registers a fake of every service, in the registry's order, with the preference
// store in the given directory.
void registerFakePlatform(PlatformRegistry &registry, const QString &dataDirectory);
