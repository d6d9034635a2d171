/*
 * Lets the user choose pictures through the platform's file panel and turns each one into a
 * width-limited JPEG in a temporary upload folder. Both pick methods go through prepare() and fall
 * back to the picked path when it returns nothing. Callers can therefore hold either a prepared
 * copy or the user's own file, so discardPreparedCopy() checks the location before it deletes.
 * Attachment addresses take a separate way, to the link opener, after their scheme and host are
 * checked.
 */
#include "shared/thread/image_picker.h"

#include "core/platform/platform_registry.h"
#include "core/platform/platform_services.h"
#include "core/scope/scope.h"
#include "core/widgets/link_opener.h"
#include "core/widgets/toast.h"
#include "shared/thread/thread_texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QImageReader>
#include <QQuickItem>
#include <QQuickWindow>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QUrl>
#include <QUuid>

namespace {
// The system's open panel is a window of its own: once it closes, the window of the
// control that asked takes the activation back, so that the keyboard reaches what
// opens next there (a sheet's field) without a click.
void reactivatePickersWindow(QObject *context)
{
    auto *item = qobject_cast<QQuickItem *>(context);
    if (QQuickWindow *window = item ? item->window() : nullptr)
        window->requestActivate();
}
} // namespace

ImagePicker::ImagePicker(FilePickerService *picker, LinkOpener *links, QObject *parent)
    : QObject(parent), m_picker(picker), m_links(links)
{
}

ImagePicker *ImagePicker::create(QQmlEngine *engine, QJSEngine *)
{
    Scope *scope = Scope::of(engine);
    // Without a scope or platform the picker stays null, and the pick methods then answer with an
    // error toast instead of a panel.
    FilePickerService *picker = scope && scope->platform() ? scope->platform()->filePicker() : nullptr;
    auto *made = new ImagePicker(picker, scope ? linkOpenerProvider(*scope) : nullptr);
    made->setParent(engine);
    // The engine is the parent and deletes the object, so the JavaScript garbage collector must
    // not own it too.
    QJSEngine::setObjectOwnership(made, QJSEngine::CppOwnership);
    return made;
}

QString ImagePicker::uploadFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation) + QStringLiteral("/kelvaro-uploads");
}

bool ImagePicker::isPreparedCopy(const QString &path)
{
    if (path.isEmpty())
        return false;
    // The closing slash keeps a sibling folder such as "kelvaro-uploads-old" from matching as a
    // prefix.
    const QString folder = QFileInfo(uploadFolder()).absoluteFilePath() + QLatin1Char('/');
    return QFileInfo(path).absoluteFilePath().startsWith(folder);
}

void ImagePicker::discardPreparedCopy(const QString &path)
{
    if (!isPreparedCopy(path))
        return;
    QFile::remove(path);
    const QString own = QFileInfo(path).absolutePath();
    // A file lying directly in the upload folder has no folder of its own, and the shared one must
    // stay.
    if (own != QFileInfo(uploadFolder()).absoluteFilePath())
        QDir().rmdir(own); // only when empty
}

std::optional<QString> ImagePicker::prepare(const QString &path, int width, int jpegQuality)
{
    QImageReader reader(path);
    // Applies the orientation stored in the file, so the width compared below is the width as
    // seen.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    // A width of 0 or less means no limit. With 2048, a 4000x3000 picture becomes 2048x1536, and a
    // smaller one keeps its size.
    if (width > 0 && image.width() > width)
        image = image.scaledToWidth(width, Qt::SmoothTransformation);
    // JPEG has no transparency, so see-through areas are laid over white first.
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter(&flat).drawImage(0, 0, image);
        image = flat;
    }
    // A fresh folder for each copy lets two pictures of the same name coexist without renaming
    // either.
    const QString dir = uploadFolder() + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QDir().mkpath(dir);
    QString base = QFileInfo(path).completeBaseName();
    if (base.isEmpty())
        base = QStringLiteral("image");
    const QString out = dir + QLatin1Char('/') + base + QStringLiteral(".jpg");
    if (!image.save(out, "JPEG", qBound(0, jpegQuality, 100))) {
        QDir().rmdir(dir);
        return std::nullopt;
    }
    return out;
}

QStringList ImagePicker::pickImages(QObject *context, int already, int max, int width, int jpegQuality)
{
    const int room = max - already;
    if (room <= 0) {
        Toast::warning(context, ThreadTexts::attachLimit(max));
        return {};
    }
    if (!m_picker) {
        Toast::error(context, ThreadTexts::imagePickFailed());
        return {};
    }
    const QList<PickedFile> picked = m_picker->pick(FilePickerService::Kind::Image, true);
    reactivatePickersWindow(context);
    QStringList paths;
    for (const PickedFile &file : picked) {
        // Stops before preparing more than fits: with 3 of 4 already attached, only the first
        // choice is decoded and the rest are dropped without a toast.
        if (paths.size() >= room)
            break;
        // A picture that cannot be read is kept as it is (its tile shows it broken).
        paths.append(prepare(file.path, width, jpegQuality).value_or(file.path));
    }
    return paths;
}

QString ImagePicker::pickSingleImage(QObject *context)
{
    if (!m_picker) {
        Toast::error(context, ThreadTexts::imagePickFailed());
        return QString();
    }
    const QList<PickedFile> picked = m_picker->pick(FilePickerService::Kind::Image, false);
    reactivatePickersWindow(context);
    if (picked.isEmpty())
        return QString();
    return prepare(picked.first().path).value_or(picked.first().path);
}

void ImagePicker::openAttachment(QObject *context, const QString &url)
{
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return;
    if (!m_links || !m_links->openOutside(address))
        Toast::error(context, ThreadTexts::attachmentOpenFailed());
}
