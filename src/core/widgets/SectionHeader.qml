import QtQuick
import QtQuick.Layouts
import Kelvaro

// The title row of a page section: an accent bar, the title with an optional subtitle,
// and "see all" when a callback is given.
Item {
    id: root
    objectName: "sectionHeader"
    property string title
    property string subtitle
    property var seeAllCallback: null

    implicitWidth: row.implicitWidth + 32
    implicitHeight: row.implicitHeight + 8

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 10
        Rectangle {
            Layout.preferredWidth: 4
            Layout.preferredHeight: 22
            Layout.alignment: Qt.AlignVCenter
            radius: 4
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.primary }
                GradientStop { position: 1; color: Theme.secondary }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            AppText {
                Layout.fillWidth: true
                text: root.title
                textStyle: "titleLarge"
                tight: root.subtitle === ""
                elide: Text.ElideRight
            }
            AppText {
                visible: root.subtitle !== ""
                Layout.fillWidth: true
                text: root.subtitle
                textStyle: "bodySmall"
                elide: Text.ElideRight
            }
        }
        TextButton {
            objectName: "sectionHeaderSeeAll"
            visible: typeof root.seeAllCallback === "function"
            compact: true
            label: WidgetTexts.seeAll
            icon: "chevron_right"
            iconAtEnd: true
            onClicked: root.seeAllCallback()
        }
    }
}
