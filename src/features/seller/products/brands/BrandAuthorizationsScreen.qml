import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The seller's brand authorisations ("/s/brand-authorizations"): a row of status chips
// (every status first), the requests page by page as tiles, and the floating button
// that asks for a new one in a sheet. A tile withdraws its request when the server
// allows it, after a question.
//
// Keys: Tab reaches the chips, the list, each tile's buttons and the floating button;
// Enter or Space runs them; Esc leaves the page (or closes an open sheet); F5 or
// Ctrl+R reloads the list.
SellerPage {
    id: root
    objectName: "brandAuthorizationsScreen"
    title: BrandAuthTexts.title

    BrandAuthorizationsState {
        id: page
        objectName: "brandAuthorizationsState"
        view: root
    }

    floatingButton: requestButton
    property Item requestButton: PrimaryButton {
        objectName: "brandAuthRequest"
        expand: false
        gradient: true
        buttonHeight: 48
        icon: "verified_user"
        label: BrandAuthTexts.requestAction
        enabled: !page.busy
        onClicked: page.request()
    }

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        onActivated: page.model.refresh()
    }

    ColumnLayout {
        spacing: 0

        Flickable {
            id: chipsFlick
            objectName: "brandAuthTabs"
            Layout.fillWidth: true
            Layout.preferredHeight: chipsRow.implicitHeight + 24
            contentWidth: chipsRow.implicitWidth + 32
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Row {
                id: chipsRow
                x: 16
                y: 12
                spacing: 8
                Repeater {
                    model: page.tabs
                    delegate: AppChip {
                        required property var modelData
                        objectName: "brandAuthTab_" + (modelData.key === "" ? "all" : modelData.key)
                        label: modelData.label
                        selected: modelData.key === page.status
                        icon: selected ? "check" : ""
                        Accessible.role: Accessible.RadioButton
                        Accessible.checked: selected
                        onClicked: page.setStatus(modelData.key)
                    }
                }
            }
        }

        PagedListView {
            objectName: "brandAuthList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            list: page.model
            emptyIcon: "verified"
            emptyTitle: BrandAuthTexts.emptyTitle
            emptyMessage: BrandAuthTexts.emptyMessage
            readonly property real columnWidth: Math.min(width - 32, 900)
            leftPadding: Math.max(16, (width - columnWidth) / 2)
            rightPadding: leftPadding
            topPadding: 4
            bottomPadding: 96
            separatorHeight: 10
            delegate: BrandAuthTile {
                id: tile
                busy: page.busy
                onWithdrawn: page.withdraw(tile.row.id)
                onDocumentOpened: page.openDocument(tile.row.id)
            }
        }
    }
}
