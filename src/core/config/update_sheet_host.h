#pragma once
#include "core/config/update_prompter.h"

#include <QPointer>

class QQuickItem;

// Opens the update sheets over the window of a page item. The new-version sheet's
// update button closes the sheet and then opens the update link (a failure is silent).
class WindowUpdateSheetHost : public UpdateSheetHost {
    Q_OBJECT
public:
    WindowUpdateSheetHost(QQuickItem *page, UpdatePrompter *prompter, QObject *parent = nullptr);

    bool isShown() const override;
    QCoro::Task<void> showNewVersion(NewVersionSheet sheet) override;
    QCoro::Task<void> showUpToDate(UpToDateSheet sheet) override;

    static QUrl newVersionContent();
    static QUrl upToDateContent();

private:
    QCoro::Task<QVariant> showSheet(QUrl content, QVariantMap settings, QVariantMap properties);

    QPointer<QQuickItem> m_page;
    QPointer<UpdatePrompter> m_prompter;
};
