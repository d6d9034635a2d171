import QtQuick
import QtQuick.Layouts
import Kelvaro

// The line under a date range whose end is not after its start: nothing while either
// end is open or the end comes later. The instants are UTC texts (empty for none); the
// form checks the range again when it saves.
FieldErrorLine {
    id: root
    objectName: "dateRangeHint"
    property string start
    property string end
    property string message

    readonly property bool wrong: start !== "" && end !== "" && !(Date.parse(end) > Date.parse(start))
    text: wrong ? message : ""
}
