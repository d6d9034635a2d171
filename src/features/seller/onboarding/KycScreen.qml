import QtQuick
import QtQuick.Layouts
import Kelvaro

// The identity documents and the bank account ("/s/kyc").
SellerPage {
    id: root
    objectName: "kycScreen"
    title: OnboardingTexts.kycTitle

    ScrollPage {
        objectName: "kycPage"
        anchors.fill: parent
        maxContentWidth: 760
        KycDocumentsSection {
            embedded: false
        }
    }
}
