import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The images step: the hint with the count, the upload and library buttons, a tile
// per picture and then one per running upload (three to a row), the gallery's own
// error, and the video address. The tiles are kept by media id across changes, so
// that a move or an edit leaves the keyboard on the tile that made it. A picture
// opens full screen in the gallery viewer (Esc closes it).
ColumnLayout {
    id: step
    objectName: "editorImagesStep"
    property var editor: null
    readonly property alias body: imagesBody
    readonly property real tileSide: Math.max(60, Math.floor((width - 16) / 3))
    readonly property var itemsById: {
        const map = {}
        for (const item of imagesBody.items)
            map[item.mediaId] = item
        return map
    }
    spacing: 16

    EditorImagesBody {
        id: imagesBody
        editor: step.editor
        onChanged: step.syncKeys()
        onViewRequested: (images, start) => step.openViewer(images, start)
    }
    Component.onCompleted: syncKeys()

    function openViewer(images, start) {
        const viewer = viewerComponent.createObject(Overlay.overlay, { images: images, startIndex: start })
        viewer.open()
    }

    // Brings the list model of media ids into the gallery's order, moving, adding and
    // removing entries (never replacing them), so that the tiles of kept ids stay.
    function syncKeys() {
        const keys = imagesBody.items.map(i => String(i.mediaId))
        const wanted = new Set(keys)
        for (let i = tileKeys.count - 1; i >= 0; --i)
            if (!wanted.has(tileKeys.get(i).key))
                tileKeys.remove(i)
        for (let i = 0; i < keys.length; ++i) {
            let at = -1
            for (let j = i; j < tileKeys.count; ++j)
                if (tileKeys.get(j).key === keys[i]) {
                    at = j
                    break
                }
            if (at < 0)
                tileKeys.insert(i, { key: keys[i] })
            else if (at !== i)
                tileKeys.move(at, i, 1)
        }
    }
    ListModel { id: tileKeys }

    AppText {
        objectName: "imagesHint"
        Layout.fillWidth: true
        text: imagesBody.hint
        textStyle: "bodySmall"
        color: Theme.onSurfaceVariant
        wrapMode: Text.Wrap
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        PrimaryButton {
            objectName: "imagesUpload"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            buttonHeight: 48
            labelSize: 14
            gradient: false
            color: Theme.primaryContainer
            foregroundColor: Theme.onPrimaryContainer
            icon: "add_photo_alternate"
            label: ImagesStepTexts.upload
            onClicked: imagesBody.upload()
        }
        SecondaryButton {
            objectName: "imagesFromLibrary"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            buttonHeight: 48
            icon: "photo_library"
            label: ImagesStepTexts.fromLibrary
            onClicked: imagesBody.fromLibrary()
        }
    }

    Flow {
        objectName: "imagesTiles"
        Layout.fillWidth: true
        visible: tileKeys.count > 0 || imagesBody.uploads.length > 0
        spacing: 8
        Repeater {
            model: tileKeys
            delegate: ImageGalleryTile {
                required property string key
                body: imagesBody
                side: step.tileSide
                item: step.itemsById[key] || ({})
            }
        }
        Repeater {
            model: imagesBody.uploads
            delegate: ImageUploadTile {
                required property var modelData
                side: step.tileSide
                upload: modelData
            }
        }
    }
    FieldErrorLine {
        objectName: "imagesGalleryError"
        Layout.topMargin: -8
        text: imagesBody.galleryError
    }

    FormSectionTitle {
        Layout.topMargin: 4
        title: ImagesStepTexts.videoTitle
    }
    SpTextField {
        objectName: "imagesVideoUrl"
        label: ImagesStepTexts.videoLabel
        ltr: true
        inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
        formatter: (text, caret) => SpInput.latinEdit(text, caret)
        value: imagesBody.videoUrl
        errorText: imagesBody.videoError
        onEdited: text => imagesBody.setVideoUrl(text)
    }

    Component {
        id: viewerComponent
        GalleryViewer {}
    }
}
