// Full-screen touch test of the panel: a grid of 40 x 40 cells; each touch turns the cell
// under the finger red and counts it. Five seconds without a touch clear the grid; five more
// close the test.
import QtQuick 2.0

Rectangle {
    id: root
    width: 1080
    height: 1920
    color: "white"

    signal closeMe()

    property int interval: 5000
    property var lastCell: null
    property bool running: false
    property int idle: 0

    function startTimer() {
        idle = 0
        running = true
    }

    function stopTimer() {
        running = false
        idle = 0
        closeMe()
    }

    function cellAt(row, column) {
        if (row < 0 || row >= grid.rows || column < 0 || column >= grid.columns)
            return null
        return cells.itemAt(row * grid.columns + column)
    }

    function resetCells() {
        for (var i = 0; i < cells.count; ++i) {
            var cell = cells.itemAt(i)
            cell.count = 0
            cell.fill = "white"
        }
    }

    // A cell holds the points with c * 40 < x <= c * 40 + 40 (rows alike).
    function touchAt(x, y) {
        var cell = cellAt(Math.ceil(y / 40) - 1, Math.ceil(x / 40) - 1)
        if (cell === null || cell === lastCell)
            return
        lastCell = cell
        cell.count += 1
        cell.fill = "red"
        idle = 0
        timer.restart()
        running = true
    }

    function release() {
        lastCell = null
    }

    function countAt(row, column) {
        var cell = cellAt(row, column)
        return cell === null ? -1 : cell.count
    }

    Grid {
        id: grid
        rows: 48
        columns: 27
        spacing: 0
        Repeater {
            id: cells
            model: grid.rows * grid.columns
            ButtonTouch {}
        }
    }

    MouseArea {
        anchors.fill: parent
        onPressed: root.touchAt(mouse.x, mouse.y)
        onPositionChanged: root.touchAt(mouse.x, mouse.y)
        onReleased: root.release()
    }

    Timer {
        id: timer
        interval: root.interval
        repeat: true
        running: root.running
        onTriggered: {
            if (root.idle === 0)
                root.resetCells()
            else
                root.stopTimer()
            root.idle += 1
        }
    }
}
