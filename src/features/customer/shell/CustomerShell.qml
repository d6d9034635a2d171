import QtQuick
import QtQuick.Layouts
import Kelvaro

// The customer frame: the current tab's page stack above the bottom navigation of
// five tabs; the cart and wishlist tabs carry their counts as badges.
Item {
    id: frame
    objectName: "customerShell"
    property ShellNavigation shell

    // Drawn in outline while their tab is not chosen; the heart's outline is a glyph
    // of its own (the outlined font draws "favorite" filled).
    readonly property var icons: ["home", "grid_view", "shopping_bag", "favorite_border", "person"]
    readonly property var selectedIcons: ["home", "grid_view", "shopping_bag", "favorite", "person"]

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        ShellBranches {
            Layout.fillWidth: true
            Layout.fillHeight: true
            shell: frame.shell
        }
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: bar.implicitHeight
            // A soft shadow cast upwards onto the page.
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.top }
                height: 16
                gradient: Gradient {
                    GradientStop { position: 0; color: "transparent" }
                    GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.05) }
                }
            }
            NavigationBar {
                id: bar
                anchors.fill: parent
                borderColor: AppColors.alpha(Theme.outline, 0.7)
                outlineUnselected: true
                currentIndex: frame.shell ? frame.shell.currentIndex : 0
                items: [0, 1, 2, 3, 4].map(i => ({
                    "icon": i === bar.currentIndex ? frame.selectedIcons[i] : frame.icons[i],
                    "label": HomeTexts.tabLabels[i],
                    "badge": i === 2 ? BadgeCounters.cart : i === 3 ? BadgeCounters.wishlist : 0
                }))
                onActivated: index => frame.shell.goBranch(index, index === frame.shell.currentIndex)
            }
        }
    }
}
