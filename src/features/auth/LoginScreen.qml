import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The page of "/login": sign-in by code or password, registration and password reset,
// with the second factor when the account has one. All sign-in state lives in the
// flow controller; the page shows it and leaves once the flow has completed.
Item {
    id: page
    objectName: "loginScreen"
    property string routeLocation
    readonly property var flow: LoginFlowController
    // Steps: 0 identifier, 1 code, 2 second factor, 3 done.
    readonly property int step: flow.step
    readonly property string contentKey: ["identifier", "code", "mfa", "done"][step] + "-"
                                         + ["login", "register", "reset"][flow.purpose]
    property bool hasLeft: false
    property bool wasCompleted: false

    function title() {
        if (step === 1) return LoginTexts.codeTitle
        if (step === 2) return LoginTexts.mfaTitle
        if (step === 3) return LoginTexts.doneTitle
        return flow.purpose === 1 ? LoginTexts.registerTitle : flow.purpose === 2 ? LoginTexts.resetTitle
                                                                                  : LoginTexts.loginTitle
    }
    function subtitle() {
        if (step === 1) return flow.codeSentMessage
        if (step === 2) return LoginTexts.mfaSubtitle
        if (step === 3) return LoginTexts.doneSubtitle
        return flow.purpose === 1 ? LoginTexts.registerSubtitle : flow.purpose === 2 ? LoginTexts.resetSubtitle
                                                                                     : LoginTexts.loginSubtitle
    }
    function leave() {
        if (hasLeft || !page.visible)
            return
        hasLeft = true
        const target = LoginRules.onwardTarget(routeLocation)
        const action = LoginRules.leaveAction(target, Router.canPop)
        if (action === "go") {
            Router.go(target !== "" ? target : "/c/home")
            return
        }
        Router.pop(true)
        if (action === "backPush")
            Router.push(target)
        else if (action === "backGo")
            Router.go(target)
    }
    function close() {
        if (!Router.pop())
            Router.go("/c/home")
    }

    Component.onCompleted: Qt.callLater(() => { if (page.visible) page.flow.resetFlow() })
    Component.onDestruction: flow.closePage()

    Connections {
        target: page.flow
        function onStateChanged() {
            const now = page.flow.completed
            if (now && !page.wasCompleted)
                Qt.callLater(page.leave)
            page.wasCompleted = now
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OfflineBanner {
            Layout.fillWidth: true
        }

        AppFlickable {
            id: scroller
            objectName: "loginScroller"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: width
            contentHeight: content.height + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            onMovementStarted: page.forceActiveFocus()

            Item {
                id: content
                width: scroller.width
                height: card.y + card.height + 20 + terms.height

                LoginHero {
                    id: hero
                    width: parent.width
                    height: (page.height < 700 ? 280 : 304)
                    title: page.title()
                    subtitle: page.subtitle()
                    showBack: page.step !== 0 && !page.flow.busy
                    onBack: page.flow.goBack()
                    onClose: page.close()
                }

                Item {
                    id: card
                    objectName: "loginCard"
                    width: Math.min(parent.width - 32, 480)
                    x: (parent.width - width) / 2
                    y: hero.height - 36
                    height: stepHolder.height + 48
                    Behavior on height { NumberAnimation { duration: 260; easing.type: Easing.OutCubic } }
                    opacity: 0
                    transform: Translate { id: cardShift; y: 24 }
                    ParallelAnimation {
                        running: true
                        NumberAnimation { target: card; property: "opacity"; to: 1; duration: 350; easing.type: Easing.OutCubic }
                        NumberAnimation { target: cardShift; property: "y"; to: 0; duration: 350; easing.type: Easing.OutCubic }
                    }

                    SoftShadow {
                        anchors.fill: parent
                        anchors.margins: -blur
                        radius: 28
                        blur: 28
                        offsetY: 10
                        color: Qt.rgba(0.30, 0.11, 0.58, Theme.dark ? 0.35 : 0.12)
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 28
                        color: Theme.surface
                        border.width: Theme.dark ? 1 : 0
                        border.color: Theme.outlineVariant
                    }
                    Item {
                        id: stepHolder
                        x: 24
                        y: 24
                        width: card.width - 48
                        height: loader.item ? loader.item.implicitHeight : 0
                        clip: false
                        Loader {
                            id: loader
                            objectName: "loginStepLoader"
                            width: parent.width
                            property string key: page.contentKey
                            sourceComponent: page.step === 1 ? otpStep : page.step === 2 ? mfaStep
                                           : page.step === 3 ? doneStep : identifierStep
                            onKeyChanged: {
                                // A new purpose on the same step still gets a fresh step.
                                active = false
                                active = true
                                entrance.restart()
                            }
                            onLoaded: if (item) item.width = Qt.binding(() => loader.width)
                            transform: Translate { id: stepShift }
                            ParallelAnimation {
                                id: entrance
                                NumberAnimation { target: loader; property: "opacity"; from: 0; to: 1; duration: 260; easing.type: Easing.OutCubic }
                                NumberAnimation { target: stepShift; property: "y"; from: loader.height * 0.04; to: 0; duration: 260; easing.type: Easing.OutCubic }
                            }
                        }
                    }
                }

                Row {
                    id: terms
                    objectName: "loginTerms"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: card.y + card.height + 20
                    spacing: 6
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "shield"
                        size: 16
                        color: Theme.onSurfaceVariant
                    }
                    AppText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: LoginTexts.termsNote
                        textStyle: "bodySmall"
                        color: Theme.onSurfaceVariant
                    }
                }
            }
        }
    }

    Component { id: identifierStep; LoginIdentifierStep {} }
    Component { id: otpStep; LoginOtpStep {} }
    Component { id: mfaStep; LoginMfaStep {} }
    Component {
        id: doneStep
        Item {
            implicitHeight: 96
            Spinner { anchors.centerIn: parent; width: 36; height: 36 }
        }
    }
}
