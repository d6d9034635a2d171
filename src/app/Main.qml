import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelvaro

ApplicationWindow {
    id: window
    objectName: "mainWindow"
    visible: true
    width: 1280
    height: 800
    minimumWidth: 360
    minimumHeight: 480
    title: "Kelvaro"
    font: Theme.font("bodyMedium")
    color: Theme.pageBackground
    // The light or dark theme chosen by the theme mode (Theme follows "theme_mode").
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    Material.background: Theme.pageBackground
    Material.foreground: Theme.onSurface
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    // The page column: at most 1280 wide, centred at the top.
    Item {
        id: frame
        objectName: "contentFrame"
        width: Math.min(window.width, 1280)
        height: window.height
        anchors.horizontalCenter: parent.horizontalCenter

        RouterView {
            anchors.fill: parent
        }
    }

    // Document pages opened by showPdfPreview, above the router's pages. The host is
    // made by its address while a page is open, so that starting up reads none of the
    // viewer's types.
    Loader {
        active: PdfPreview.pages.length > 0
        source: "../shared/pdf/PdfPreviewHost.qml"
    }

    // The window's message host: Toast.show(...) and friends land here.
    ToastHost {}

    // The component gallery, in development builds only (Ctrl+Shift+G).
    Shortcut {
        enabled: GalleryAccess.available
        sequence: "Ctrl+Shift+G"
        onActivated: galleryLoader.active = !galleryLoader.active
    }
    // By its address, so that neither the gallery's types nor its scroll bar's are
    // read before it opens.
    Loader {
        id: galleryLoader
        objectName: "galleryLoader"
        active: false
        anchors.fill: parent
        z: 100
        source: "../core/widgets/GalleryScroller.qml"
    }
}
