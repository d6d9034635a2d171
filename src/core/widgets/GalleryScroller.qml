import QtQuick
import QtQuick.Controls
import Kelvaro

// The component gallery over the whole window, scrolled (development builds,
// Ctrl+Shift+G). The window makes it by its address when it opens.
AppFlickable {
    objectName: "galleryScroller"
    contentHeight: gallery.implicitHeight
    clip: true
    ScrollBar.vertical: ScrollBar {}
    // By its address too, so that the gallery's types are read only when it opens.
    Loader {
        id: gallery
        width: parent.width
        source: GalleryAccess.file
    }
}
