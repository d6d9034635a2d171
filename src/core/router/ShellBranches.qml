import QtQuick
import Kelvaro

// The branch stacks of a tab shell, for the shell's frame view to place where the
// page content goes. A branch is built when it is first shown and kept afterwards.
Item {
    id: branches
    property ShellNavigation shell

    Repeater {
        model: branches.shell ? branches.shell.branchCount : 0
        delegate: Loader {
            id: branchLoader
            required property int index
            width: branches.width
            height: branches.height
            active: branches.shell.built[index] === true
            visible: branches.shell.currentIndex === index
            sourceComponent: PageStackView {
                stack: branches.shell.branches[branchLoader.index]
            }
        }
    }
}
