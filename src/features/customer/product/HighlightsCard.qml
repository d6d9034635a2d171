import QtQuick
import QtQuick.Layouts
import Kelvaro

// The product's highlights, each with a check; nothing without any.
SoftCard {
    id: root
    objectName: "highlightsCard"
    property var highlights: []
    visible: highlights.length > 0
    color: AppColors.alpha(Theme.primary, Theme.dark ? 0.08 : 0.04)
    bordered: true

    ColumnLayout {
        spacing: 10
        AppText {
            objectName: "highlightsTitle"
            text: ProductTexts.highlights
            textStyle: "titleMedium"
            weight: 700
        }
        Repeater {
            model: root.highlights
            delegate: RowLayout {
                required property string modelData
                Layout.fillWidth: true
                spacing: 8
                AppIcon {
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 2
                    name: "check_circle"
                    size: 18
                    color: Theme.primary
                }
                AppText {
                    objectName: "highlightText"
                    Layout.fillWidth: true
                    text: modelData
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
