import QtQuick
import Kelvaro

// One help article for one readership, in the frame of that readership; the title
// is the article's section once known.
Item {
    id: root
    objectName: "helpArticleScreen"
    property string audience: "customer"
    property string slug

    HelpContent {
        id: articleContent
        kind: "article"
        audience: root.audience
        key: root.slug
    }

    readonly property string pageTitle: articleContent.hasValue && articleContent.value.section !== "" ? articleContent.value.section
                                                                                        : HelpTexts.helpTitle
    readonly property bool canShare: articleContent.hasValue && articleContent.value.webUrl !== ""

    function share() {
        HelpCentre.share(articleContent.value.title, articleContent.value.webUrl)
    }

    Loader {
        anchors.fill: parent
        sourceComponent: root.audience === "seller" ? sellerFrame : customerFrame
    }
    Component {
        id: customerFrame
        AppScaffold {
            title: root.pageTitle
            actions: [
                IconButton {
                    objectName: "helpShare"
                    visible: root.canShare
                    icon: "share"
                    tooltip: HelpTexts.share
                    onClicked: root.share()
                }
            ]
            HelpArticleBody { anchors.fill: parent; audience: root.audience; article: articleContent }
        }
    }
    Component {
        id: sellerFrame
        SellerPage {
            title: root.pageTitle
            actions: [
                IconButton {
                    objectName: "helpShare"
                    visible: root.canShare
                    icon: "share"
                    color: "white"
                    tooltip: HelpTexts.share
                    onClicked: root.share()
                }
            ]
            HelpArticleBody { anchors.fill: parent; audience: root.audience; article: articleContent }
        }
    }
}
