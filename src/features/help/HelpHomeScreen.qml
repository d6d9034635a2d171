import QtQuick
import Kelvaro

// The help centre's home for one readership: customers in the standard page frame,
// sellers in the seller area's frame.
Item {
    id: root
    objectName: "helpHomeScreen"
    // "customer" or "seller" (the route's value).
    property string audience: "customer"

    Loader {
        anchors.fill: parent
        sourceComponent: root.audience === "seller" ? sellerFrame : customerFrame
    }
    Component {
        id: customerFrame
        AppScaffold {
            title: HelpTexts.helpTitle
            HelpHomeBody { anchors.fill: parent; audience: root.audience }
        }
    }
    Component {
        id: sellerFrame
        SellerPage {
            title: HelpTexts.sellerHelpTitle
            HelpHomeBody { anchors.fill: parent; audience: root.audience }
        }
    }
}
