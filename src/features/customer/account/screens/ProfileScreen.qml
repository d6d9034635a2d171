import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The personal data of the account (name, national code, Jalali birth date, gender,
// newsletter), the profile picture, and the way to the mobile, e-mail and password
// changes, two-step login and the notification settings. The fields are filled
// from the signed-in user once; a saved record does not overwrite what was typed.
AppScaffold {
    id: root
    objectName: "profileScreen"
    title: AccountScreenTexts.profileTitle

    readonly property var session: AuthController.session
    readonly property var user: session.user
    property int birthYear: 0
    property int birthMonth: 0
    property int birthDay: 0
    property string gender: ""
    property bool newsletter: false
    property bool seeded: false
    readonly property int dayCount: editor.monthLength(birthYear, birthMonth)
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    function seed() {
        if (seeded || !session.hasUser)
            return
        const s = editor.seed()
        // Nothing until the editor has found the session (it completes after this page).
        if (s.name === undefined)
            return
        nameField.text = s.name
        nationalField.text = s.nationalCode
        birthYear = s.year
        birthMonth = s.month
        birthDay = s.day
        gender = s.gender
        newsletter = s.newsletter
        seeded = true
    }
    onSessionChanged: seed()
    onDayCountChanged: if (birthDay > dayCount) birthDay = dayCount

    function save() {
        const nameOk = nameField.validate()
        const codeOk = nationalField.validate()
        if (!nameOk || !codeOk)
            return
        const life = root.life
        editor.submit(nameField.text, nationalField.text, birthYear, birthMonth, birthDay, gender, newsletter).then(outcome => {
            if (!life.alive)
                return
            if (outcome === "saved")
                Toast.success(root, AccountScreenTexts.profileSaved)
            else if (outcome === "badDate")
                Toast.warning(root, AccountScreenTexts.birthDateIncomplete)
        }, error => { if (life.alive) Toast.error(root, error) })
    }

    function pictureOptions() {
        const options = [{ value: "pick", label: AccountScreenTexts.pickPicture, icon: "photo_library" }]
        if (root.user.avatar !== "")
            options.push({ value: "remove", label: AccountScreenTexts.removePicture, icon: "delete" })
        const life = root.life
        Sheets.showOptionsSheet(root, options, AccountScreenTexts.pictureTitle).then(choice => {
            if (!life.alive)
                return
            if (choice === "pick") {
                const path = ImagePicker.pickSingleImage(root)
                if (path === "")
                    return
                editor.uploadAvatar(path).then(() => { if (life.alive) Toast.success(root, AccountScreenTexts.pictureUpdated) },
                                                error => { if (life.alive) Toast.error(root, error) })
            } else if (choice === "remove") {
                editor.deleteAvatar().then(() => { if (life.alive) Toast.success(root, AccountScreenTexts.pictureRemoved) },
                                           error => { if (life.alive) Toast.error(root, error) })
            }
        })
    }

    function changeContact(kind) {
        Sheets.showAppSheet(root, contactSheet, {
            title: kind === "email" ? AccountScreenTexts.changeEmail : AccountScreenTexts.changeMobile,
            properties: { kind: kind }
        })
    }
    function changePassword() {
        const life = root.life
        Sheets.showAppSheet(root, passwordSheet, {
            title: root.user.hasPassword ? AccountScreenTexts.changePassword : AccountScreenTexts.setPassword,
            properties: { hasPassword: root.user.hasPassword }
        }).then(saved => {
            if (saved === true && life.alive)
                AccountHub.refresh()
        })
    }

    Component { id: contactSheet; ContactSheet {} }
    Component { id: passwordSheet; PasswordSheet {} }

    ProfileEditor {
        id: editor
        onFailed: error => Toast.error(root, error)
        Component.onCompleted: root.seed()
    }

    ScrollPage {
        id: page
        anchors.fill: parent
        maxContentWidth: 640

        ColumnLayout {
            spacing: 0

            Item {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 96
                Layout.preferredHeight: 96
                AvatarImage {
                    objectName: "profileAvatar"
                    anchors.fill: parent
                    size: 96
                    url: root.user.avatar
                    initials: root.user.initials
                }
                Rectangle {
                    objectName: "profileAvatarButton"
                    width: 34
                    height: 34
                    radius: 17
                    anchors.bottom: parent.bottom
                    anchors.left: parent.left
                    color: Theme.primary
                    border.width: 2
                    border.color: Theme.surface
                    opacity: editor.busy ? 0.5 : 1
                    activeFocusOnTab: !editor.busy
                    Accessible.role: Accessible.Button
                    Accessible.name: AccountScreenTexts.pictureTitle
                    Keys.onPressed: event => {
                        if (!editor.busy && (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter)) {
                            event.accepted = true
                            root.pictureOptions()
                        }
                    }
                    FocusRing { radius: 20 }
                    AppIcon {
                        anchors.centerIn: parent
                        name: "photo_camera"
                        size: 18
                        color: "white"
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: !editor.busy
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.pictureOptions()
                    }
                }
            }
            Item { Layout.preferredHeight: 20 }

            PersianTextField {
                id: nameField
                objectName: "profileName"
                Layout.fillWidth: true
                label: AccountScreenTexts.nameLabel
                prefixIcon: "person"
                validator: text => editor.checkName(text)
                errorText: editor.fieldErrors["name"] || ""
            }
            Item { Layout.preferredHeight: 12 }
            PersianTextField {
                id: nationalField
                objectName: "profileNationalCode"
                Layout.fillWidth: true
                kind: FieldKind.Number
                label: AccountScreenTexts.nationalCodeLabel
                prefixIcon: "badge"
                maxLength: 10
                validator: text => editor.checkNationalCode(text)
                errorText: editor.fieldErrors["national_code"] || ""
            }
            Item { Layout.preferredHeight: 16 }

            AppText {
                Layout.fillWidth: true
                text: AccountScreenTexts.birthDate
                textStyle: "titleSmall"
                weight: 700
                horizontalAlignment: Text.AlignLeft
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 8
                spacing: 8
                Chooser {
                    id: dayChooser
                    objectName: "profileDay"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    placeholder: AccountScreenTexts.day
                    choices: Array.from({ length: root.dayCount }, (_, i) => ({ value: i + 1, label: Fmt.digits(i + 1) }))
                    value: root.birthDay
                    onChosen: v => root.birthDay = v
                }
                Chooser {
                    objectName: "profileMonth"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 2
                    placeholder: AccountScreenTexts.month
                    choices: editor.months
                    value: root.birthMonth
                    onChosen: v => root.birthMonth = v
                }
                Chooser {
                    objectName: "profileYear"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    placeholder: AccountScreenTexts.year
                    // A stored year outside the offered range stays chosen.
                    choices: editor.years.some(y => y.value === root.birthYear) || root.birthYear === 0
                             ? editor.years : [{ value: root.birthYear, label: Fmt.digits(root.birthYear) }].concat(editor.years)
                    value: root.birthYear
                    onChosen: v => root.birthYear = v
                }
            }
            AppText {
                objectName: "profileBirthDateError"
                Layout.fillWidth: true
                Layout.topMargin: 4
                visible: text !== ""
                text: editor.fieldErrors["birth_date"] || ""
                textStyle: "bodySmall"
                color: Theme.error
                horizontalAlignment: Text.AlignLeft
            }
            Item { Layout.preferredHeight: 16 }

            AppText {
                Layout.fillWidth: true
                text: AccountScreenTexts.gender
                textStyle: "titleSmall"
                weight: 700
                horizontalAlignment: Text.AlignLeft
            }
            SegmentedButtons {
                objectName: "profileGender"
                Layout.fillWidth: true
                Layout.topMargin: 8
                options: [
                    { value: "male", label: AccountScreenTexts.male, icon: "male" },
                    { value: "female", label: AccountScreenTexts.female, icon: "female" }
                ]
                currentValue: root.gender
                // Choosing the chosen part again clears the choice.
                onActivated: value => root.gender = (value === root.gender ? "" : value)
            }
            AppText {
                Layout.fillWidth: true
                Layout.topMargin: 4
                visible: text !== ""
                text: editor.fieldErrors["gender"] || ""
                textStyle: "bodySmall"
                color: Theme.error
                horizontalAlignment: Text.AlignLeft
            }
            Item { Layout.preferredHeight: 8 }
            SettingsTile {
                objectName: "profileNewsletter"
                Layout.fillWidth: true
                Layout.leftMargin: -16
                Layout.rightMargin: -16
                icon: "mail"
                title: AccountScreenTexts.newsletter
                subtitle: AccountScreenTexts.newsletterSubtitle
                trailing: AppSwitch {
                    objectName: "profileNewsletterSwitch"
                    checked: root.newsletter
                    focusPolicy: Qt.NoFocus
                    onToggled: root.newsletter = checked
                }
                onClicked: root.newsletter = !root.newsletter
            }
            Item { Layout.preferredHeight: 12 }
            PrimaryButton {
                objectName: "profileSave"
                Layout.fillWidth: true
                label: AccountScreenTexts.saveChanges
                loading: editor.busy
                onClicked: if (!editor.busy) root.save()
            }
            Item { Layout.preferredHeight: 24 }

            AppText {
                Layout.fillWidth: true
                text: AccountScreenTexts.security
                textStyle: "titleMedium"
                weight: 700
                horizontalAlignment: Text.AlignLeft
            }
            SoftCard {
                objectName: "profileSecurity"
                Layout.fillWidth: true
                Layout.topMargin: 10
                padding: 0
                shadow: true
                ColumnLayout {
                    spacing: 0
                    SettingsTile {
                        objectName: "profileMobile"
                        Layout.fillWidth: true
                        icon: "phone"
                        title: AccountScreenTexts.mobile
                        subtitle: root.user.mobile !== "" ? Fmt.mobile(root.user.mobile) : AccountScreenTexts.notSet
                        onClicked: root.changeContact("mobile")
                    }
                    SettingsTile {
                        objectName: "profileEmail"
                        Layout.fillWidth: true
                        divider: true
                        icon: "alternate_email"
                        title: AccountScreenTexts.email
                        subtitle: root.user.email !== "" ? Fmt.ltr(root.user.email) : AccountScreenTexts.notSet
                        onClicked: root.changeContact("email")
                    }
                    SettingsTile {
                        objectName: "profilePassword"
                        Layout.fillWidth: true
                        divider: true
                        icon: "lock"
                        title: root.user.hasPassword ? AccountScreenTexts.changePassword : AccountScreenTexts.setPassword
                        onClicked: root.changePassword()
                    }
                    SettingsTile {
                        objectName: "profileTwoStep"
                        Layout.fillWidth: true
                        divider: true
                        visible: AccountHub.opens("/s/security")
                        icon: "shield"
                        title: AccountScreenTexts.twoStep
                        subtitle: root.user.mfaEnabled ? AccountScreenTexts.enabled : AccountScreenTexts.disabled
                        onClicked: Router.push("/s/security")
                    }
                    SettingsTile {
                        objectName: "profileNotificationSettings"
                        Layout.fillWidth: true
                        divider: true
                        icon: "notifications"
                        title: AccountScreenTexts.notificationSettings
                        subtitle: AccountScreenTexts.notificationSettingsHint
                        onClicked: Router.push("/c/account/notification-settings")
                    }
                }
            }
        }
    }

    // A drop-down of whole-number choices; 0 shows the placeholder.
    component Chooser: SelectField {
        id: chooser
        property var choices: []
        property int value: 0
        property string placeholder
        signal chosen(int value)
        hint: placeholder
        model: choices
        textRole: "label"
        valueRole: "value"
        currentIndex: choices.findIndex(c => c.value === value)
        onActivated: index => {
            chosen(choices[index].value)
            currentIndex = Qt.binding(() => choices.findIndex(c => c.value === value))
        }
    }
}
