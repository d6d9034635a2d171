import QtQuick
import QtQuick.Controls
import Kelvaro

// A whole page for what is not there: back to the previous page when there is one,
// else home.
AppScaffold {
    id: root
    objectName: "comingSoonScreen"
    property string message

    EmptyState {
        objectName: "comingSoonState"
        title: root.title
        message: root.message
        icon: "construction"
        actionLabel: WidgetTexts.backToHome
        actionCallback: function() {
            if (root.canGoBack)
                root.goBack()
            else
                Router.go("/c/home")
        }
    }
}
