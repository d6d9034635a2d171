import QtQuick
import QtQuick.Layouts
import Kelvaro

// The marketplace's shops page by page, narrowed by part of a shop's name: the
// server is asked 400 ms after the last keystroke, or at once with the search key.
AppScaffold {
    id: root
    objectName: "sellersScreen"
    title: ContentTexts.sellersTitle

    SellerDirectory { id: directory }

    ColumnLayout {
        spacing: 0

        PersianTextField {
            id: field
            objectName: "sellerSearch"
            Layout.fillWidth: true
            Layout.maximumWidth: 760
            Layout.alignment: Qt.AlignHCenter
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 12
            hint: ContentTexts.sellerSearchHint
            prefixIcon: "search"
            textInputAction: "search"
            onEdited: value => directory.edited(value)
            onSubmitted: value => directory.submit(value)
            suffix: IconButton {
                objectName: "sellerSearchClear"
                visible: field.text !== ""
                icon: "close"
                iconSize: 18
                tooltip: ContentTexts.clearSearch
                onClicked: {
                    field.text = ""
                    directory.submit("")
                    field.editor.forceActiveFocus()
                }
            }
        }

        PagedListView {
            objectName: "sellersList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            list: directory.model
            loadAhead: 400
            // A further page that fails leaves the rows as they are; the next scroll
            // near the end asks for it again.
            pageErrorRow: false
            leftPadding: Math.max(20, (width - 760) / 2)
            rightPadding: leftPadding
            skeletonRows: 6
            skeletonThumbnail: 64
            emptyIcon: "storefront"
            emptyTitle: directory.query !== "" ? ContentTexts.sellersNotFound : ContentTexts.noSellers
            emptyMessage: directory.query !== "" ? ContentTexts.tryAnother : ""
            delegate: SellerCardTile {}
        }
    }
}
