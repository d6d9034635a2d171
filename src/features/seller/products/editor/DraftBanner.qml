import QtQuick
import QtQuick.Layouts
import Kelvaro

// The offer of a draft kept on this device, above the step: a light blue box with a
// history icon and when the draft was saved, then, at the end, "حذف" (discard) and
// the tonal button that takes the draft up again.
Rectangle {
    id: banner
    objectName: "draftBanner"
    property string text
    signal restore()
    signal discard()

    readonly property color tone: "#2563EB"
    readonly property color ink: Theme.dark ? Qt.tint(tone, "#99FFFFFF") : Qt.darker(tone, 1.25)

    implicitWidth: 320
    implicitHeight: column.implicitHeight + 24
    radius: 14
    color: AppColors.alpha(tone, Theme.dark ? 0.18 : 0.1)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            AppIcon {
                Layout.alignment: Qt.AlignTop
                name: "history"
                size: 20
                color: banner.ink
            }
            AppText {
                objectName: "draftBannerText"
                Layout.fillWidth: true
                text: banner.text
                textStyle: "bodySmall"
                color: Theme.onSurface
                wrapMode: Text.Wrap
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Item { Layout.fillWidth: true }
            TextButton {
                objectName: "draftBannerDiscard"
                label: EditorScreenTexts.draftDiscard
                color: banner.ink
                onClicked: banner.discard()
            }
            PrimaryButton {
                objectName: "draftBannerRestore"
                expand: false
                buttonHeight: 40
                labelSize: 13
                gradient: false
                color: Theme.primaryContainer
                foregroundColor: Theme.onPrimaryContainer
                label: EditorScreenTexts.draftRestore
                onClicked: banner.restore()
            }
        }
    }
}
