import QtQuick
import QtQuick.Layouts
import Kelvaro

// The search entry page: one field; below it the recent searches while the field
// holds less than two letters, live suggestions from two on. Submitting replaces
// this page with the results list.
Rectangle {
    id: screen
    objectName: "searchScreen"
    color: Theme.surface

    // The field starts empty each time, and so does the stored query.
    Component.onCompleted: ProductSearch.clear()

    function submit(text) {
        ProductSearch.submit(text)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 72
            Layout.leftMargin: 8
            Layout.rightMargin: 16
            spacing: 4
            IconButton {
                objectName: "searchBack"
                visible: Router.canPop
                icon: "arrow_back"
                mirrorIcon: true
                tooltip: WidgetTexts.back
                onClicked: Router.pop()
            }
            PersianTextField {
                id: field
                objectName: "searchField"
                Layout.fillWidth: true
                hint: SearchTexts.fieldHint
                prefixIcon: "search"
                textInputAction: "search"
                autofocus: true
                onEdited: value => ProductSearch.queryChanged(value)
                onSubmitted: value => screen.submit(value)
                suffix: IconButton {
                    objectName: "searchClear"
                    visible: ProductSearch.query !== ""
                    icon: "close"
                    iconSize: 18
                    tooltip: WidgetTexts.close
                    onClicked: {
                        field.text = ""
                        ProductSearch.clear()
                        field.editor.forceActiveFocus()
                    }
                }
            }
        }

        Loader {
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: ProductSearch.hasQuery ? suggestions : recent
        }
    }

    Component {
        id: recent
        RecentSearches { onChosen: text => screen.submit(text) }
    }
    Component {
        id: suggestions
        SearchSuggestions { onChosen: text => screen.submit(text) }
    }
}
