import QtQuick
import Kelvaro

// Pays an order again: the gateway choice (asked only when there is more than one
// online gateway), the pay link, the payment flow and its result page. start()
// resolves with true once a payment was started, and calls `onStarted` then (also
// when the start succeeds through the retry of an error message). A gateway list that
// could not be had is shown as an error with a retry; nothing is started then.
QtObject {
    id: root
    property Item context: null
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    function start(number, onStarted) {
        return OrderPayments.gateways(true).then(list => {
            if (!root.life.alive)
                return false
            if (list.length === 0)
                return root.pay(number, -1, onStarted)
            if (list.length === 1)
                return root.pay(number, list[0].value, onStarted)
            return Sheets.showOptionsSheet(root.context, list, OrderTexts.chooseGateway).then(id => {
                if (!root.life.alive || id === undefined || id === null)
                    return false
                return root.pay(number, id, onStarted)
            })
        }, () => {
            if (root.life.alive)
                Toast.error(root.context, OrderTexts.gatewaysFailed, () => root.start(number, onStarted))
            return false
        })
    }

    function pay(number, gatewayId, onStarted) {
        return OrderPayments.payOrder(number, gatewayId).then(uuid => {
            if (!root.life.alive)
                return false
            Router.push(Routes.paymentPath(uuid))
            if (typeof onStarted === "function")
                onStarted()
            return true
        }, error => {
            if (root.life.alive)
                Toast.error(root.context, error)
            return false
        })
    }
}
