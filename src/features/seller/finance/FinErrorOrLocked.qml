import QtQuick
import Kelvaro

// The error view of a money page: for a refusal of the member's access ("forbidden",
// "ability_missing") a lock with "دسترسی ندارید" and the server's message, without
// retry; for any other failure the usual error view with its retry.
Item {
    id: root
    objectName: "finErrorOrLocked"
    // QmlPromise's error map: {code, message, ...}
    property var error: ({})
    property var retryCallback: null
    property bool compact: false
    readonly property bool locked: !!error && (error.code === "forbidden" || error.code === "ability_missing")
    implicitWidth: locked ? lockedView.implicitWidth : errorView.implicitWidth
    implicitHeight: locked ? lockedView.implicitHeight : errorView.implicitHeight

    EmptyState {
        id: lockedView
        objectName: "finLocked"
        anchors.fill: parent
        visible: root.locked
        compact: root.compact
        icon: "lock"
        title: LedgerTexts.noAccess
        message: root.error && root.error.message ? root.error.message : ""
    }
    ErrorView {
        id: errorView
        objectName: "finError"
        anchors.fill: parent
        visible: !root.locked
        compact: root.compact
        error: root.error
        retryCallback: root.retryCallback
    }
}
