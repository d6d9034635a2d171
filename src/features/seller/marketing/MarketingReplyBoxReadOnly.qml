import QtQuick
import Kelvaro

// The seller's reply where no new one may be written: a note box with "پاسخ شما: ".
NoteBox {
    objectName: "replyReadOnly"
    property string reply: ""
    icon: "reply"
    text: ReviewTexts.yourReplyColon(reply)
}
