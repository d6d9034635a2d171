import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The product's own words: the short description, the description (clipped with a
// fade until "ادامهٔ مطلب" opens it) and what comes in the box.
ColumnLayout {
    id: root
    objectName: "descriptionSection"
    property var product: ({})
    property bool expanded: false
    readonly property bool hasHtml: product.hasHtml === true
    readonly property string shortText: product.shortDescription || ""
    readonly property var box: product.boxContents || []
    readonly property bool nothing: !hasHtml && shortText === "" && box.length === 0
    spacing: 12

    AppText {
        objectName: "descriptionEmpty"
        visible: root.nothing
        text: ProductTexts.noDescription
        textStyle: "bodySmall"
    }
    AppText {
        objectName: "descriptionShort"
        Layout.fillWidth: true
        visible: root.shortText !== ""
        text: root.shortText
        textStyle: "bodyLarge"
        lineHeight: 1.9 / Theme.naturalLineRatio
        wrapMode: Text.Wrap
    }
    Item {
        objectName: "descriptionBody"
        Layout.fillWidth: true
        visible: root.hasHtml
        implicitHeight: root.expanded ? html.implicitHeight : Math.min(220, html.implicitHeight)
        clip: true
        HtmlView {
            id: html
            width: parent.width
            html: root.hasHtml ? root.product.descriptionHtml : ""
        }
        Rectangle {
            visible: !root.expanded && html.implicitHeight > 220
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 80
            gradient: Gradient {
                GradientStop { position: 0; color: AppColors.alpha(Theme.surface, 0) }
                GradientStop { position: 1; color: Theme.surface }
            }
        }
    }
    TextButton {
        objectName: "descriptionToggle"
        Layout.alignment: Qt.AlignHCenter
        visible: root.hasHtml
        label: root.expanded ? ProductTexts.readLess : ProductTexts.readMore
        icon: root.expanded ? "expand_less" : "expand_more"
        onClicked: root.expanded = !root.expanded
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: root.box.length > 0
        spacing: 8
        AppText {
            objectName: "boxContentsTitle"
            text: ProductTexts.boxContents
            textStyle: "titleSmall"
            weight: 700
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: root.box
                delegate: BadgeChip {
                    required property string modelData
                    objectName: "boxContentsChip"
                    label: modelData
                    tone: BadgeTone.Neutral
                }
            }
        }
    }
}
