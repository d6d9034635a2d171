import QtQuick
import Kelvaro

// Stands in for a screen this version does not have yet: a page of the frame that
// says so in Persian and offers the way back (to the page beneath, else to the home
// of its area). The screen's name and the location are kept for tests and never shown.
AppScaffold {
    id: page
    objectName: "routePlaceholder"
    property string routeScreen
    property string routeLocation
    property string routePattern
    property string message

    title: RouterTexts.notAvailableTitle()

    EmptyState {
        objectName: "placeholderState"
        icon: "construction"
        title: RouterTexts.notAvailableHeading()
        message: page.message !== "" ? page.message : RouterTexts.notAvailableMessage()
        actionLabel: page.canGoBack ? WidgetTexts.back : RouterTexts.backHome()
        actionCallback: function() {
            if (page.canGoBack)
                page.goBack()
            else
                Router.go(page.routeLocation.startsWith("/s/") ? "/s/dashboard" : "/c/home")
        }
    }
}
