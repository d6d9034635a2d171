import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// Writing a review: stars, title, text, strengths and weaknesses, a recommendation.
// The sheet closes (giving true) once the server took the review; when it refuses,
// everything typed stays and its word about the text shows under the text field.
ColumnLayout {
    id: root
    objectName: "writeReviewForm"
    property var sheet
    property var productId: 0
    property int rating: 0
    property var pros: []
    property var cons: []
    property var recommended: null
    property bool submitting: false
    property string bodyError: ""
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false
    spacing: 14

    function submit() {
        const problem = ProductForms.reviewProblem(rating, body.text)
        if (problem.toast) {
            Toast.warning(root, problem.toast)
            return
        }
        if (problem.bodyError) {
            bodyError = problem.bodyError
            return
        }
        submitting = true
        bodyError = ""
        const life = root.life
        ProductForms.postReview(root.productId, {
            rating: root.rating, title: title.text, body: body.text,
            pros: root.pros, cons: root.cons, recommended: root.recommended
        }).then(() => {
            if (!life.alive)
                return
            Toast.success(root, ProductTexts.reviewSent)
            root.sheet.closeWith(true)
        }, error => {
            if (!life.alive)
                return
            root.bodyError = ProductForms.fieldError(error, "body")
            Toast.error(root, error)
        }).then(() => {
            if (life.alive)
                root.submitting = false
        })
    }

    RatingInput {
        objectName: "reviewRating"
        Layout.alignment: Qt.AlignHCenter
        starSize: 38
        value: root.rating
        onChanged: value => root.rating = value
    }
    AppText {
        objectName: "reviewRatingLabel"
        Layout.alignment: Qt.AlignHCenter
        text: ProductTexts.ratingLabel(root.rating)
        textStyle: "titleSmall"
        color: root.rating > 0 ? Theme.warning : Theme.onSurfaceVariant
    }
    PersianTextField {
        id: title
        objectName: "reviewTitle"
        Layout.fillWidth: true
        label: ProductTexts.reviewTitleLabel
        prefixIcon: "title"
    }
    PersianTextField {
        id: body
        objectName: "reviewBody"
        Layout.fillWidth: true
        label: ProductTexts.reviewBodyLabel
        prefixIcon: "notes"
        maxLines: 4
        errorText: root.bodyError
    }
    ListInput {
        objectName: "reviewPros"
        label: ProductTexts.pros
        icon: "add_circle_outline"
        items: root.pros
        onAdd: text => root.pros = ProductForms.withEntry(root.pros, text)
        onRemove: index => root.pros = root.pros.filter((_, i) => i !== index)
    }
    ListInput {
        objectName: "reviewCons"
        label: ProductTexts.cons
        icon: "remove_circle_outline"
        items: root.cons
        onAdd: text => root.cons = ProductForms.withEntry(root.cons, text)
        onRemove: index => root.cons = root.cons.filter((_, i) => i !== index)
    }
    AppText {
        text: ProductTexts.recommendQuestion
        textStyle: "titleSmall"
    }
    SegmentedButtons {
        objectName: "reviewRecommend"
        Layout.fillWidth: true
        options: [
            { value: true, label: ProductTexts.yes, icon: "thumb_up" },
            { value: false, label: ProductTexts.no, icon: "thumb_down" }
        ]
        currentValue: root.recommended === null ? undefined : root.recommended
        // Choosing the chosen answer again leaves the question open.
        onActivated: value => root.recommended = (root.recommended === value ? null : value)
    }
    PrimaryButton {
        objectName: "reviewSubmit"
        Layout.fillWidth: true
        Layout.topMargin: 4
        label: ProductTexts.submitReview
        icon: "send"
        loading: root.submitting
        onClicked: root.submit()
    }

    // A one-line field whose entries gather as chips under it.
    component ListInput: ColumnLayout {
        id: list
        property string label
        property string icon
        property var items: []
        signal add(string text)
        signal remove(int index)
        Layout.fillWidth: true
        spacing: 6
        function commit() {
            list.add(entry.text)
            if (entry.text.trim() !== "")
                entry.text = ""
        }
        PersianTextField {
            id: entry
            objectName: list.objectName + "Entry"
            Layout.fillWidth: true
            label: list.label
            prefixIcon: list.icon
            textInputAction: "done"
            suffix: IconButton {
                objectName: list.objectName + "Add"
                icon: "add"
                iconSize: 20
                tooltip: list.label
                onClicked: list.commit()
            }
            onSubmitted: list.commit()
        }
        Flow {
            Layout.fillWidth: true
            visible: list.items.length > 0
            spacing: 6
            Repeater {
                model: list.items
                delegate: AppChip {
                    required property string modelData
                    required property int index
                    objectName: list.objectName + "Chip"
                    label: modelData
                    removable: true
                    onRemoved: list.remove(index)
                }
            }
        }
    }
}
