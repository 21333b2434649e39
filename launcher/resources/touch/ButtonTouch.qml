// One cell of the touch test: black border, its colour and its touch count.
import QtQuick 2.0

Rectangle {
    property int count: 0
    property string fill: "white"

    width: 40
    height: 40
    color: fill
    border.color: "black"
    border.width: 1

    Text {
        anchors.centerIn: parent
        text: parent.count
        font.pixelSize: 16
    }
}
