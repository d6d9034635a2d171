import QtQuick
import Kelvaro

// The customers' questions on the shop's products ("/s/questions"): unanswered ones
// only, or all of them, by the app-bar switch (kept while the program runs). A
// question is answered, or its answer edited, in a sheet; answers are reviewed before
// customers see them.
SellerPage {
    id: root
    objectName: "sellerQuestionsScreen"
    title: SellerSupportTexts.questionsTitle

    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    function openAnswer(row) {
        const context = root
        const life = root.life
        Sheets.showAppSheet(root, answerContent, {
            title: row.answered ? SellerSupportTexts.editAnswer : SellerSupportTexts.answerQuestionTitle,
            properties: { question: row.body, answer: row.answer || "" }
        }).then(text => {
            if (typeof text !== "string" || !life.alive)
                return
            queue.answer(row.id, text).then(() => {
                if (life.alive)
                    Toast.success(context, SellerSupportTexts.answerSaved)
            }, error => {
                if (life.alive)
                    Toast.error(context, error)
            })
        })
    }

    actions: [
        TextButton {
            objectName: "sellerQuestionsFilter"
            label: queue.unansweredOnly ? SellerSupportTexts.unansweredFilter : SellerSupportTexts.allFilter
            icon: queue.unansweredOnly ? "filter_alt" : "filter_alt_off"
            color: "white"
            focusRingColor: "#FBBF24"
            onClicked: queue.toggleFilter()
        }
    ]

    SellerSupportQueue {
        id: queue
        kind: "questions"
    }

    Component {
        id: answerContent
        QuestionAnswerContent {}
    }

    PagedListView {
        objectName: "sellerQuestionsList"
        list: queue.model
        emptyIcon: "help_outline"
        emptyTitle: queue.unansweredOnly ? SellerSupportTexts.noUnansweredQuestions : SellerSupportTexts.noQuestions
        readonly property real columnWidth: Math.min(width - 32, 900)
        leftPadding: Math.max(16, (width - columnWidth) / 2)
        rightPadding: leftPadding
        topPadding: 16
        separatorHeight: 12
        delegate: SellerQuestionTile {
            id: tile
            onAnswerRequested: root.openAnswer(tile.row)
        }
    }
}
