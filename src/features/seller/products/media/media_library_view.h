#pragma once
// The state of the media library screen ("/s/media").
//
//   MediaLibraryState { view: root; pickMode: ...; multiple: ... }
//
// It watches the library's list and its search text while it lives (each visit starts
// with the whole library from page 1), holds the pictures chosen in picking mode in
// the order they were chosen, and runs the upload sequence: the pictures picked on the
// device (at most 2400 pixels wide, JPEG of quality 90) sent one after another, each
// new one put first in the grid; a refused one is told by toast and the rest go on.
// In picking mode the page closes with a list of SpMedia (one item in single picking,
// the selection in multiple picking); left any other way it gives nothing.
#include "core/scope/scope_element.h"
#include "features/seller/products/models/sp_catalog_models.h"
#include "shared/paged_notifier/paged_list_model.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class SpMediaController;
class SpTextController;

// What the screen shows, worked out from the values alone.
struct MediaLibraryRules {
    // A grid row: {id, name, image, processing}.
    static QVariantMap row(const SpMedia &media);
    static QString key(const SpMedia &media);
    // The details sheet's rows in order, each {key, label, value, leftToRight}.
    static QVariantList detailRows(const SpMedia &media);
    static QString detailTitle(const SpMedia &media);
    // A tap of multiple picking: the media leaves the selection when one with its id
    // is in it, else it is added at the end.
    static QList<SpMedia> toggled(QList<SpMedia> selection, const SpMedia &media);
    // Media id (as text) -> its place in the selection, from 1.
    static QVariantMap places(const QList<SpMedia> &selection);
};

class MediaLibraryView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(MediaLibraryState)
    // The item over whose window sheets and toasts open; work stops once it is gone.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(bool pickMode READ pickMode WRITE setPickMode NOTIFY modeChanged)
    Q_PROPERTY(bool multiple READ multiple WRITE setMultiple NOTIFY modeChanged)
    // Several pictures are picked and confirmed with the bottom button.
    Q_PROPERTY(bool picksSeveral READ picksSeveral NOTIFY modeChanged)
    Q_PROPERTY(QString title READ title NOTIFY modeChanged)
    Q_PROPERTY(PagedListModel *model READ model CONSTANT)
    // The stored search text (trimmed).
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
    Q_PROPERTY(QVariantMap places READ places NOTIFY selectionChanged)
    Q_PROPERTY(int selectionCount READ selectionCount NOTIFY selectionChanged)
    Q_PROPERTY(QString confirmText READ confirmText NOTIFY selectionChanged)
    Q_PROPERTY(bool uploading READ uploading NOTIFY uploadChanged)
    Q_PROPERTY(QString uploadLine READ uploadLine NOTIFY uploadChanged)
    Q_PROPERTY(double uploadProgress READ uploadProgress NOTIFY uploadChanged)
public:
    static constexpr int uploadWidth = 2400;
    static constexpr int uploadQuality = 90;

    explicit MediaLibraryView(QObject *parent = nullptr);
    ~MediaLibraryView() override;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    bool pickMode() const { return m_pick; }
    void setPickMode(bool on);
    bool multiple() const { return m_multiple; }
    void setMultiple(bool on);
    bool picksSeveral() const { return m_pick && m_multiple; }
    QString title() const;
    PagedListModel *model() const { return m_model; }
    QString query() const;
    QVariantMap places() const { return MediaLibraryRules::places(m_selection); }
    int selectionCount() const { return int(m_selection.size()); }
    QString confirmText() const;
    bool uploading() const { return m_uploadCount > 0; }
    QString uploadLine() const;
    double uploadProgress() const { return m_progress; }

    // The submitted search text becomes the stored one (trimmed); the grid starts again.
    Q_INVOKABLE void search(const QString &text);
    // A tap on the grid's picture of that id (see tapMedia).
    Q_INVOKABLE void tap(qint64 id);
    // The details sheet of the grid's picture of that id.
    Q_INVOKABLE void details(qint64 id);
    // Closes the page with the selection, in the order of choice; nothing without one.
    Q_INVOKABLE void confirm();
    // The upload sequence; nothing while one runs.
    Q_INVOKABLE void upload();

    // Outside picking: the details sheet. Multiple picking: in or out of the selection.
    // Single picking: the page closes with this one picture.
    void tapMedia(const SpMedia &media);
    QList<SpMedia> selection() const { return m_selection; }
    // The upload sequence over files already chosen; done when it ended.
    QCoro::Task<void> uploadFiles(QStringList paths);
    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void viewChanged();
    void modeChanged();
    void queryChanged();
    void selectionChanged();
    void uploadChanged();

protected:
    void attached(Scope &scope) override;

private:
    std::optional<SpMedia> find(qint64 id) const;
    void close(QList<SpMedia> result);
    void took(const SpMedia &media);
    QCoro::Task<void> pickAndUpload();

    QPointer<QQuickItem> m_view;
    PagedListModel *m_model;
    std::shared_ptr<SpTextController> m_query;
    std::shared_ptr<SpMediaController> m_list;
    QList<SpMedia> m_selection;
    bool m_pick = false;
    bool m_multiple = false;
    bool m_closing = false;
    int m_uploadCount = 0;
    int m_position = 0;
    double m_progress = 0;
};
