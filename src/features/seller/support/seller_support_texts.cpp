/*
 * Picks the wording and flags of the return decision sheet from the action word.
 */
#include "features/seller/support/seller_support_texts.h"

#include <QVariantMap>

QVariantMap SellerSupportTextsQml::decision(const QString &action) const
{
    using T = SellerSupportTexts;
    // A word that is neither "reject" nor "receive" falls through to the approve texts. Only a
    // rejection requires a note and turns the gradient off.
    const bool reject = action == u"reject";
    const bool receive = action == u"receive";
    return {
        {QStringLiteral("title"), reject ? T::rejectTitle() : receive ? T::receiveTitle() : T::approveTitle()},
        {QStringLiteral("message"), reject ? T::rejectMessage() : receive ? T::receiveMessage() : T::approveMessage()},
        {QStringLiteral("noteLabel"), reject ? T::reasonForCustomer() : T::optionalNote()},
        {QStringLiteral("confirmLabel"), reject ? T::confirmReject() : receive ? T::confirmReceive() : T::confirmApprove()},
        {QStringLiteral("noteRequired"), reject},
        {QStringLiteral("gradient"), !reject},
    };
}
