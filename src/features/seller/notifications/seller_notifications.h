#pragma once
// The shop's notifications page by page, marked read one by one or all at once in
// step with the shell's unread counter; where each notification leads; and the QML
// element through which the notifications page watches the list.
#include "core/scope/scope_element.h"
#include "features/seller/models/seller_notification.h"
#include "shared/paged_notifier/paged_list_model.h"
#include "shared/paged_notifier/paged_notifier.h"

#include <QJSValue>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class Clock;
class Scope;
class SellerSupportRepository;
class SellerUnreadController;

class SellerNotificationsController : public PagedNotifier<SellerNotification> {
public:
    SellerNotificationsController(SellerSupportRepository *repository, SellerUnreadController *unread, Clock *clock,
                                  QObject *parent = nullptr);

    // Shown read at once and never taken back: the list and the counter change
    // before the request goes out, and a failed request is only logged. Nothing is
    // sent for a notification that is read already.
    QCoro::Task<void> markRead(SellerNotification notification);
    // Confirmed by the server first: on success every item is read and the counter
    // is 0; a failure reaches the caller and changes nothing.
    QCoro::Task<void> markAllRead();

protected:
    QCoro::Task<PagedList<SellerNotification>> fetch(int page) override;

private:
    QDateTime now() const;

    QPointer<SellerSupportRepository> m_repository;
    QPointer<SellerUnreadController> m_unread;
    QPointer<Clock> m_clock;
};

// While a view watches it; each visit starts from page 1.
std::shared_ptr<SellerNotificationsController> sellerNotificationsProvider(Scope &scope);

// Where notifications lead and how they look.
class SellerNotificationsScreen {
public:
    // The in-app location a notification leads to, or none. Known types lead to
    // their pages (ids joined as encoded path segments); any other type follows its
    // link, but only a link of the marketplace's own site (its host or a subdomain,
    // or a bare path) maps to a page here.
    static std::optional<QString> routeFor(const SellerNotification &notification);
    // A link that leaves the application: an http or https address of another
    // host; none otherwise.
    static std::optional<QString> outsideLinkFor(const SellerNotification &notification);
    // The icon of a notification's type.
    static QString iconFor(const std::optional<QString> &type);
    // Tab roots replace the location; every other page is pushed.
    static bool isTabRoot(const QString &location);
};

// The notifications page's view of the list: `model` for PagedListView (rows
// {id, title, body, read, icon, when}) and the page's actions. A refresh of the
// list (pull or F5) asks the server for the unread count once the list is in.
class SellerNotificationsList : public ScopeElement {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PagedListModel *model READ model CONSTANT)
public:
    explicit SellerNotificationsList(QObject *parent = nullptr);

    PagedListModel *model() const { return m_model; }

    // Marks the notification read, then leads to its page: a tab root by replacing
    // the location, any other page by pushing it; a link of another site opens
    // outside; without either the page stays.
    Q_INVOKABLE void open(const QString &id);
    // The promise rejects with the failure (nothing changed then).
    Q_INVOKABLE QJSValue markAllRead();

    SellerNotificationsController *controller() const { return m_controller.get(); }

    // The row of one notification as the page shows it.
    static QVariantMap rowOf(const SellerNotification &notification);

protected:
    void attached(Scope &scope) override;

private:
    QCoro::Task<void> openTask(QString id);
    void followRefresh();

    std::shared_ptr<SellerNotificationsController> m_controller;
    PagedListModel *m_model;
    bool m_wasRefreshing = false;
};
