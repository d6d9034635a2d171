#pragma once
// The picture pickers of support messages, return photos and single uploads (the
// profile picture, the seller's documents): the system's open panel limited to
// images, each picture made at most 2048 pixels wide and stored as JPEG of quality
// 85 before it is sent. Problems are told by toast; the callers get paths or nothing.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class FilePickerService;
class LinkOpener;
class QJSEngine;
class QQmlEngine;

class ImagePicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static constexpr int maxImages = 4;
    static constexpr int maxWidth = 2048;
    static constexpr int quality = 85;

    ImagePicker(FilePickerService *picker, LinkOpener *links, QObject *parent = nullptr);
    static ImagePicker *create(QQmlEngine *engine, QJSEngine *);

    // Up to the room left beside `already` pictures (the first ones chosen); with no
    // room a warning toast and no panel.
    Q_INVOKABLE QStringList pickImages(QObject *context, int already);
    // One picture's path, or "" when none was chosen.
    Q_INVOKABLE QString pickSingleImage(QObject *context);

    // Opens an attachment's address outside the program when it is an http or https
    // address; an error toast (while `context` is shown) when that fails. Other
    // addresses do nothing.
    Q_INVOKABLE void openAttachment(QObject *context, const QString &url);

    // The picture at `path` made at most 2048 pixels wide, as a JPEG of quality 85 in
    // the upload folder; none when it cannot be read.
    static std::optional<QString> prepare(const QString &path);
    // The folder prepare() writes to, and whether a path is one of its copies (a
    // caller that must not keep what it sent removes the copy once it is sent).
    static QString uploadFolder();
    static bool isPreparedCopy(const QString &path);

private:
    QPointer<FilePickerService> m_picker;
    QPointer<LinkOpener> m_links;
};
