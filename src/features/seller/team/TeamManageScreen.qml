import QtQuick
import Kelvaro

// The shop's staff with everything the signed-in role may change ("/s/team/manage"):
// invite, change a role, switch a member's text messages, send an invitation again,
// disable, enable and remove.
//
// Keys: Tab walks "دعوت عضو", each row's switch and options button; Enter opens the
// options, Esc closes a sheet or leaves the page; F5 or Ctrl+R reloads.
SellerPage {
    id: root
    objectName: "teamManageScreen"
    title: TeamManageTexts.title

    TeamManageBody {
        anchors.fill: parent
    }
}
