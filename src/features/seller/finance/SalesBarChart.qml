import QtQuick
import QtQuick.Layouts
import QtCharts
import Kelvaro

// The best sellers of the sales report: one bar per product, the largest revenues
// first, drawn left to right whatever the page's direction, on a dashed horizontal grid
// with short money labels beside it and the products' places under it; the products'
// names are listed under the chart. Pointing at a bar, or moving along the bars with
// the arrow keys while the chart has the focus, shows the product's name and revenue.
SoftCard {
    id: root
    objectName: "salesBarChart"
    // ReportRules::chart
    property var chart: ({})
    readonly property var bars: chart.bars || []
    bordered: true
    padding: 16

    ColumnLayout {
        spacing: 0
        FinCardTitle {
            title: ReportTexts.chartTitle
            icon: "bar_chart"
        }
        Item {
            Layout.fillWidth: true
            implicitHeight: 200
            // Time and places run from left to right whatever the page's direction.
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true

            Item {
                id: area
                objectName: "salesBars"
                anchors.fill: parent
                property int current: -1
                property string shownKey: ""
                activeFocusOnTab: root.bars.length > 0
                Accessible.role: Accessible.Chart
                Accessible.name: ReportTexts.chartTitle

                // The scale and its step change together. Qt Charts makes one label item per
                // step at once, so a scale of millions over the old step of a third would
                // make millions of them: the step goes wide first, then the scale, then the
                // step of the new scale.
                function scale() {
                    const top = root.chart.top || 1
                    const yMax = root.chart.yMax || 1.15
                    yAxis.tickInterval = Math.max(yAxis.max, yMax)
                    yAxis.max = yMax
                    yAxis.tickInterval = top / 3
                }
                function fill() {
                    scale()
                    const bars = root.chart.bars || []
                    const values = bars.map(b => b.value)
                    const key = JSON.stringify(values)
                    if (key === shownKey)
                        return
                    shownKey = key
                    set.values = values
                    categories.categories = bars.map(b => String(b.x))
                    if (current >= values.length)
                        current = -1
                }
                function style() {
                    SalesChartStyle.dashGrid(yAxis, AppColors.alpha(Theme.outline, 0.6))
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
                Keys.onRightPressed: current = Math.min(root.bars.length - 1, current + 1)
                onActiveFocusChanged: if (!activeFocus && !hover.containsMouse) current = -1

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
                    margins.right: 4
                    margins.top: 6
                    margins.bottom: 22
                    animationOptions: ChartView.SeriesAnimations
                    animationDuration: 300
                    animationEasingCurve.type: Easing.Linear

                    BarCategoryAxis {
                        id: categories
                        labelsVisible: false
                        gridVisible: false
                        lineVisible: false
                        visible: false
                    }
                    ValueAxis {
                        id: yAxis
                        // Set by area.scale().
                        min: 0
                        max: 1.15
                        tickType: ValueAxis.TicksDynamic
                        tickAnchor: 0
                        tickInterval: 1.15
                        labelsVisible: false
                        lineVisible: false
                        minorGridVisible: false
                    }
                    BarSeries {
                        id: series
                        axisX: categories
                        axisY: yAxis
                        // 16 px of each product's share of the width.
                        barWidth: root.bars.length > 0 ? Math.min(1, 16 / Math.max(16, view.plotArea.width / root.bars.length)) : 0.5
                        BarSet {
                            id: set
                            color: "#7C3AED"
                            borderColor: "#7C3AED"
                            borderWidth: 0
                        }
                    }
                }

                Repeater {
                    model: root.chart.xLabels || []
                    delegate: AppText {
                        required property var modelData
                        objectName: "salesBarPlace"
                        text: modelData.label
                        size: 9.5
                        color: Theme.onSurfaceVariant
                        x: { view.plotArea; return view.plotArea.x + (modelData.value + 0.5) * view.plotArea.width / Math.max(1, root.bars.length) - width / 2 }
                        y: view.plotArea.y + view.plotArea.height + 4
                    }
                }
                Repeater {
                    model: root.chart.yLabels || []
                    delegate: AppText {
                        required property var modelData
                        objectName: "salesBarAmount"
                        text: modelData.label
                        size: 9.5
                        color: Theme.onSurfaceVariant
                        x: view.plotArea.x - width - 6
                        y: { view.plotArea; yAxis.max; return view.plotArea.y + view.plotArea.height * (1 - modelData.value / yAxis.max) - height / 2 }
                    }
                }

                MouseArea {
                    id: hover
                    anchors.fill: parent
                    hoverEnabled: true
                    acceptedButtons: Qt.LeftButton
                    onPositionChanged: mouse => area.barAt(mouse.x)
                    onPressed: mouse => area.barAt(mouse.x)
                    onEntered: area.barAt(mouseX)
                    onExited: if (!area.activeFocus) area.current = -1
                }
                function barAt(x) {
                    const n = root.bars.length
                    const k = Math.floor((x - view.plotArea.x) / (view.plotArea.width / Math.max(1, n)))
                    current = n > 0 && x >= view.plotArea.x && k >= 0 && k < n ? k : -1
                }

                // The top middle of the bar pointed at.
                readonly property point spot: {
                    view.plotArea
                    yAxis.max
                    const n = root.bars.length
                    if (current < 0 || current >= n)
                        return Qt.point(0, 0)
                    return Qt.point(view.plotArea.x + (current + 0.5) * view.plotArea.width / n,
                                    view.plotArea.y + view.plotArea.height * (1 - root.bars[current].value / yAxis.max))
                }
                Rectangle {
                    objectName: "salesBarTooltip"
                    visible: area.current >= 0
                    width: tip.implicitWidth + 20
                    height: tip.implicitHeight + 12
                    radius: 8
                    color: "#1F1B2E"
                    x: Math.max(0, Math.min(area.width - width, area.spot.x - width / 2))
                    y: Math.max(0, area.spot.y - height - 8)
                    AppText {
                        id: tip
                        objectName: "salesBarTooltipText"
                        anchors.centerIn: parent
                        text: area.current >= 0 ? ((root.chart.tooltips || [])[area.current] || "") : ""
                        size: 11
                        color: "white"
                        horizontalAlignment: Text.AlignHCenter
                        LayoutMirroring.enabled: false
                    }
                }
                FocusRing {
                    shown: area.activeFocus
                    offset: 2
                }
            }
        }
        Repeater {
            model: root.chart.names || []
            delegate: AppText {
                required property var modelData
                required property int index
                objectName: "salesBarName"
                Layout.fillWidth: true
                Layout.topMargin: index === 0 ? 8 : 0
                text: modelData
                textStyle: "bodySmall"
                horizontalAlignment: Text.AlignLeft
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
    }
}
