import QtQuick
import QtQuick.Layouts
import Kelvaro

// One order line: picture, name, variant, quantity × unit price, returned units and the
// line total; it opens the product page when the line names its product.
Item {
    id: root
    objectName: "orderItemRow"
    property var item: ({})
    readonly property bool linked: item.slug !== undefined && item.slug !== ""
    OrderColors { id: colors }
    implicitHeight: row.implicitHeight + 12

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        AppImage {
            Layout.preferredWidth: 60
            Layout.preferredHeight: 60
            url: root.item.image || ""
            fit: NetworkImage.Contain
            radius: 12
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            AppText {
                objectName: "orderItemName"
                Layout.fillWidth: true
                text: root.item.name || ""
                maximumLineCount: 2
                elide: Text.ElideRight
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            AppText {
                visible: (root.item.variantLabel || "") !== ""
                text: root.item.variantLabel || ""
                textStyle: "bodySmall"
            }
            AppText {
                Layout.topMargin: 2
                text: Fmt.digits(root.item.quantity) + " × " + Fmt.toman(root.item.unitPrice)
                textStyle: "bodySmall"
            }
            AppText {
                objectName: "orderItemReturned"
                visible: root.item.refundedQuantity > 0
                text: Fmt.digits(root.item.refundedQuantity) + OrderTexts.returnedSuffix
                textStyle: "bodySmall"
                color: colors.amber
            }
        }
        AppText {
            Layout.leftMargin: 8
            text: Fmt.toman(root.item.total)
            textStyle: "titleSmall"
        }
    }
    TapLayer {
        anchors.fill: parent
        visible: root.linked
        enabled: root.linked
        radius: 12
        accessibleName: root.item.name || ""
        onActivated: Router.push(Routes.productPath(root.item.slug))
    }
}
