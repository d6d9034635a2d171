#pragma once
// The digital files step of the product editor: the switch that marks the product as
// digital, one row per downloadable file (its stored file, display name and download
// limit, by the row's uid), and the upload of one file at a time with its progress.
// Made by the step's QML, one per shown step: an upload still running when the step
// goes is dropped with it (the file may be stored on the server all the same; the
// product does not refer to it).
//
//   EditorDigitalBody { id: body; editor: root.editor }
//   // body.isDigital, body.rows, body.uploading, body.progress; body.upload()
#include "features/seller/products/editor/steps/editor_step_body.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

struct SpDigitalFile;

class EditorDigitalBody : public EditorStepBody {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isDigital READ isDigital NOTIFY changed)
    // False when the shop may not sell digital products and the product is not digital.
    Q_PROPERTY(bool switchEnabled READ switchEnabled NOTIFY changed)
    // The first message of "is_digital" and of "files"; empty for none.
    Q_PROPERTY(QString switchError READ switchError NOTIFY changed)
    Q_PROPERTY(QString filesError READ filesError NOTIFY changed)
    // "حداکثر ۲۰۰ مگابایت. ..."
    Q_PROPERTY(QString note READ note NOTIFY changed)
    // [{uid, index, hasFile, fileName (the stored file's, or "بدون فایل"), sizeText,
    // fileLine ("guide.pdf · ۱٫۲ مگابایت"), name, downloadLimit (null
    // or a number), hasErrors, nameError, limitError, pathError}], in the form's order.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool uploading READ uploading NOTIFY uploadChanged)
    // "در حال بارگذاری guide.pdf"; empty while no upload runs.
    Q_PROPERTY(QString uploadLine READ uploadLine NOTIFY uploadChanged)
    // The part sent, 0..1; 0 until the first report of the upload.
    Q_PROPERTY(double progress READ progress NOTIFY uploadChanged)

public:
    explicit EditorDigitalBody(QObject *parent = nullptr);
    ~EditorDigitalBody() override;

    bool isDigital() const;
    bool switchEnabled() const;
    QString switchError() const;
    QString filesError() const;
    QString note() const;
    QVariantList rows() const;
    bool uploading() const { return !m_uploadName.isEmpty(); }
    QString uploadLine() const;
    double progress() const { return m_progress; }

    // Turning it on needs the switch enabled; turning it off always works.
    Q_INVOKABLE void setDigital(bool digital);
    // Picks one file and uploads it; nothing while an upload runs.
    Q_INVOKABLE void upload();
    // The row leaves the form at once (the file stays on the server).
    Q_INVOKABLE void remove(const QString &uid);
    Q_INVOKABLE void setName(const QString &uid, const QString &name);
    // null or undefined for none (unlimited).
    Q_INVOKABLE void setDownloadLimit(const QString &uid, const QVariant &limit);

    // For C++ callers and tests.
    QCoro::Task<void> uploadTask();

signals:
    void uploadChanged();

private:
    bool editRow(const QString &uid, const std::function<void(SpDigitalFile &)> &change);
    qint64 limitMb() const;

    QString m_uploadName;
    double m_progress = 0;
};
