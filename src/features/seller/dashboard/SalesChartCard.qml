import QtQuick
import QtQuick.Layouts
import QtCharts
import Kelvaro

// The last thirty days of sales: the orders and the sales of the period above a line
// chart (Jalali days under it, short money labels beside it, time running left to
// right in either direction of the page). Pointing at a day, or moving along the days
// with the arrow keys while the chart has the focus, shows that day's date, sales
// and orders. One point or none shows a message instead of the chart.
SoftCard {
    id: root
    objectName: "salesChartCard"
    // DashboardFormat::chart
    property var chart: ({})
    readonly property bool hasChart: chart.hasChart === true
    bordered: true
    padding: 16

    ColumnLayout {
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            AppText {
                Layout.fillWidth: true
                text: DashboardTexts.chartTitle
                textStyle: "titleSmall"
                weight: 700
            }
            AppText {
                objectName: "salesChartOrders"
                text: root.chart.orders || ""
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
            }
        }
        AppText {
            objectName: "salesChartTotal"
            text: root.chart.total || ""
            textStyle: "bodySmall"
            color: Theme.onSurfaceVariant
        }
        Item {
            Layout.fillWidth: true
            Layout.topMargin: 8
            implicitHeight: 180
            AppText {
                objectName: "salesChartEmpty"
                anchors.centerIn: parent
                visible: !root.hasChart
                text: DashboardTexts.noChartData
                textStyle: "bodyMedium"
                color: Theme.onSurfaceVariant
            }
            Loader {
                anchors.fill: parent
                active: root.hasChart
                // Time runs from left to right whatever the page's direction.
                LayoutMirroring.enabled: false
                LayoutMirroring.childrenInherit: true
                sourceComponent: chartComponent
            }
        }
    }

    Component {
        id: chartComponent
        Item {
            id: area
            objectName: "salesChart"
            readonly property var points: root.chart.points || []
            readonly property var tooltips: root.chart.tooltips || []
            property int current: -1
            // What the series shows now: new data is drawn (and animated) only when it
            // differs.
            property string shownKey: ""
            activeFocusOnTab: true
            Accessible.role: Accessible.Chart
            Accessible.name: DashboardTexts.chartTitle

            // The scale and its step change together. Qt Charts makes one label item per
            // step at once, so a scale of millions over a step of a third (or the other way
            // round) would make millions of them: the step goes wide first, then the scale,
            // then the step of the new scale.
            // What the grid shows now: its top and the step between its lines.
            readonly property real scaleTop: yAxis.max
            readonly property real scaleStep: yAxis.tickInterval
            function scale() {
                const top = root.chart.top || 1
                const yMax = root.chart.yMax || 1.15
                yAxis.tickInterval = Math.max(yAxis.max, yMax)
                yAxis.max = yMax
                yAxis.tickInterval = top / 3
            }
            function fill() {
                scale()
                const key = JSON.stringify(points)
                if (key === shownKey)
                    return
                shownKey = key
                line.clear()
                edge.clear()
                for (const p of points) {
                    line.append(p.x, p.y)
                    edge.append(p.x, p.y)
                }
                if (current >= points.length)
                    current = -1
            }
            function style() {
                SalesChartStyle.dashGrid(yAxis, AppColors.alpha(Theme.outline, 0.6))
                SalesChartStyle.fadeArea(fillSeries, "#8B5CF6", 0.35, 0.02)
            }
            Component.onCompleted: {
                style()
                fill()
            }
            Connections {
                target: root
                function onChartChanged() { area.fill() }
            }
            Connections {
                target: Theme
                function onChanged() { area.style() }
            }
            Keys.onLeftPressed: current = Math.max(0, current < 0 ? 0 : current - 1)
            Keys.onRightPressed: current = Math.min(points.length - 1, current + 1)
            onActiveFocusChanged: if (!activeFocus && !hover.containsMouse) current = -1

            // The chart view draws the series and the grid; the axis labels are drawn
            // here (the view's category axis loses its labels when they are replaced).
            ChartView {
                id: view
                anchors.fill: parent
                legend.visible: false
                antialiasing: true
                backgroundColor: "transparent"
                plotAreaColor: "transparent"
                backgroundRoundness: 0
                dropShadowEnabled: false
                margins.left: 38
                margins.right: 6
                margins.top: 6
                margins.bottom: 26
                animationOptions: ChartView.SeriesAnimations
                animationDuration: 300
                animationEasingCurve.type: Easing.Linear

                ValueAxis {
                    id: xAxis
                    min: 0
                    max: Math.max(1, area.points.length - 1)
                    labelsVisible: false
                    gridVisible: false
                    lineVisible: false
                    visible: false
                }
                ValueAxis {
                    id: yAxis
                    min: 0
                    // Set by area.scale().
                    max: 1.15
                    tickType: ValueAxis.TicksDynamic
                    tickAnchor: 0
                    tickInterval: 1.15
                    labelsVisible: false
                    lineVisible: false
                    minorGridVisible: false
                }
                AreaSeries {
                    id: fillSeries
                    axisX: xAxis
                    axisY: yAxis
                    borderWidth: 0
                    borderColor: "transparent"
                    upperSeries: LineSeries {
                        id: edge
                    }
                }
                LineSeries {
                    id: line
                    axisX: xAxis
                    axisY: yAxis
                    color: "#7C3AED"
                    width: 2.5
                    pointsVisible: root.chart.dots === true
                }
            }

            Repeater {
                model: root.chart.xLabels || []
                delegate: AppText {
                    required property var modelData
                    objectName: "salesChartDay"
                    text: modelData.label
                    size: 9.5
                    color: Theme.onSurfaceVariant
                    x: { view.plotArea; xAxis.max; return view.mapToPosition(Qt.point(modelData.value, 0), line).x - width / 2 }
                    y: view.plotArea.y + view.plotArea.height + 6
                }
            }
            Repeater {
                model: root.chart.yLabels || []
                delegate: AppText {
                    required property var modelData
                    objectName: "salesChartAmount"
                    text: modelData.label
                    size: 9.5
                    color: Theme.onSurfaceVariant
                    x: view.plotArea.x - width - 6
                    y: { view.plotArea; yAxis.max; return view.mapToPosition(Qt.point(0, modelData.value), line).y - height / 2 }
                }
            }

            MouseArea {
                id: hover
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.LeftButton
                onPositionChanged: mouse => area.pointAt(mouse.x, mouse.y)
                onPressed: mouse => area.pointAt(mouse.x, mouse.y)
                // The first move into the chart may come as the entry alone.
                onEntered: area.pointAt(mouseX, mouseY)
                onExited: if (!area.activeFocus) area.current = -1
            }
            function pointAt(x, y) {
                const value = view.mapToValue(Qt.point(x, y), line)
                const k = Math.round(value.x)
                current = k >= 0 && k < points.length ? k : -1
            }

            // Follows the plot area too, so the highlight stays on its day when the
            // chart is resized.
            readonly property point spot: {
                view.plotArea
                yAxis.max
                xAxis.max
                return current >= 0 && current < points.length
                        ? view.mapToPosition(Qt.point(points[current].x, points[current].y), line)
                        : Qt.point(0, 0)
            }
            Rectangle {
                objectName: "salesChartHighlight"
                visible: area.current >= 0
                x: area.spot.x - width / 2
                y: area.spot.y - height / 2
                width: 12
                height: 12
                radius: 6
                color: "#7C3AED"
                border.width: 2
                border.color: "white"
            }
            Rectangle {
                objectName: "salesChartTooltip"
                visible: area.current >= 0
                width: tip.implicitWidth + 20
                height: tip.implicitHeight + 12
                radius: 8
                color: "#1F1B2E"
                x: Math.max(0, Math.min(area.width - width, area.spot.x - width / 2))
                y: Math.max(0, area.spot.y - height - 12)
                AppText {
                    id: tip
                    objectName: "salesChartTooltipText"
                    anchors.centerIn: parent
                    text: area.current >= 0 ? (area.tooltips[area.current] || "") : ""
                    size: 11
                    color: "white"
                    horizontalAlignment: Text.AlignHCenter
                }
            }
            FocusRing {
                shown: area.activeFocus
                offset: 2
            }
        }
    }
}
