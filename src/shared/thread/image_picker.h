#pragma once
// The picture pickers of support messages, return photos, single uploads (the
// profile picture, the seller's documents) and the seller's product pictures: the
// system's open panel limited to images, each picture made at most 2048 pixels wide
// and stored as JPEG of quality 85 before it is sent (the product pictures ask for
// their own count, width and quality). Problems are told by toast; the callers get
// paths or nothing.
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

    // Up to the room left beside `already` of `max` pictures (the first ones chosen),
    // each made at most `width` pixels wide as a JPEG of `jpegQuality`; with no room a
    // warning toast and no panel.
    Q_INVOKABLE QStringList pickImages(QObject *context, int already, int max = maxImages, int width = maxWidth,
                                       int jpegQuality = quality);
    // One picture's path, or "" when none was chosen.
    Q_INVOKABLE QString pickSingleImage(QObject *context);

    // Opens an attachment's address outside the program when it is an http or https
    // address; an error toast (while `context` is shown) when that fails. Other
    // addresses do nothing.
    Q_INVOKABLE void openAttachment(QObject *context, const QString &url);

    // The picture at `path` made at most `width` pixels wide (never wider than it
    // was), as a JPEG of `jpegQuality` in the upload folder; none when it cannot be read
    // or written.
    static std::optional<QString> prepare(const QString &path, int width = maxWidth, int jpegQuality = quality);
    // The folder prepare() writes to (each copy in a folder of its own, under the
    // picture's own name, which is the name the server gets), and whether a path lies
    // in it (a caller that must not keep what it sent removes the copy once it is sent).
    static QString uploadFolder();
    static bool isPreparedCopy(const QString &path);
    // Removes a copy of prepare() with its own folder; any other path is left alone.
    static void discardPreparedCopy(const QString &path);

private:
    QPointer<FilePickerService> m_picker;
    QPointer<LinkOpener> m_links;
};
