import QtQuick
import QtQuick.Layouts
import Kelvaro

// The shop's identity: the logo and banner tiles (a tap picks an image and uploads it,
// one upload at a time), the name, the slug with the shop's address under it and the
// description. The fields are filled once, when the section is first shown.
SettingsSectionCard {
    id: root
    objectName: "identitySection"
    required property ShopSettingsState page
    readonly property var s: page.settings
    readonly property var errors: page.errors.identity || ({})
    title: ShopSettingsTexts.identityTitle
    icon: "storefront"
    saving: !!page.saving.identity
    onSave: page.saveIdentity(nameField.text, slugField.text, aboutField.text)

    Component.onCompleted: {
        nameField.text = s.shopName
        slugField.text = s.slug
        aboutField.text = s.description
    }

    function pick(type) {
        if (root.page.uploading !== "")
            return
        const path = ImagePicker.pickSingleImage(root)
        if (path !== "")
            root.page.upload(type, path)
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        Repeater {
            model: [
                { type: "logo", name: ShopSettingsTexts.logo, url: root.s.logo, fallback: "storefront" },
                { type: "banner", name: ShopSettingsTexts.banner, url: root.s.banner, fallback: "image" }
            ]
            delegate: ColumnLayout {
                id: tile
                required property var modelData
                objectName: modelData.type + "Tile"
                readonly property bool logo: modelData.type === "logo"
                Layout.fillWidth: !logo
                Layout.preferredWidth: logo ? 92 : -1
                Layout.alignment: Qt.AlignBottom
                spacing: 6
                Item {
                    Layout.fillWidth: true
                    Layout.preferredHeight: tile.logo ? 92 : Math.max(40, width / 4)
                    AppImage {
                        anchors.fill: parent
                        url: tile.modelData.url
                        radius: 14
                        fallbackIcon: tile.modelData.fallback
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 14
                        color: "#99000000"
                        visible: root.page.uploading === tile.modelData.type
                        Spinner {
                            anchors.centerIn: parent
                            width: 28
                            height: 28
                            color: "white"
                        }
                    }
                }
                TextButton {
                    objectName: tile.modelData.type + "Change"
                    Layout.alignment: Qt.AlignHCenter
                    compact: true
                    label: tile.modelData.name + ShopSettingsTexts.change
                    enabled: root.page.uploading === ""
                    onClicked: root.pick(tile.modelData.type)
                }
            }
        }
    }

    PersianTextField {
        id: nameField
        objectName: "shopNameField"
        Layout.fillWidth: true
        label: ShopSettingsTexts.shopName
        prefixIcon: "store"
        errorText: root.errors["identity.shop_name"] || ""
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4
        PersianTextField {
            id: slugField
            objectName: "slugField"
            Layout.fillWidth: true
            label: ShopSettingsTexts.slug
            prefixIcon: "link"
            errorText: root.errors["identity.slug"] || ""
        }
        AppText {
            objectName: "shopUrl"
            Layout.fillWidth: true
            visible: root.s.shopUrl !== ""
            text: root.s.shopUrl
            textFormat: Text.PlainText
            textStyle: "bodySmall"
            color: Theme.onSurfaceVariant
            horizontalAlignment: Text.AlignLeft
            LayoutMirroring.enabled: false
            elide: Text.ElideMiddle
        }
    }
    PersianTextField {
        id: aboutField
        objectName: "aboutField"
        Layout.fillWidth: true
        label: ShopSettingsTexts.about
        maxLines: 4
        maxLength: 1000
        errorText: root.errors["identity.description"] || ""
    }
    AppText {
        objectName: "mediaError"
        Layout.fillWidth: true
        readonly property string message: root.errors["identity.logo_media_id"] || root.errors["identity.banner_media_id"] || ""
        visible: message !== ""
        text: message
        textStyle: "bodySmall"
        color: Theme.error
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
}
