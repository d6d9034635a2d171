#pragma once
#include <QString>
#include <optional>

// What the redirect rules read of the session, the configuration, the installed
// version and the application mode, taken at the moment of navigation.
struct RedirectInput {
    enum class Session { unknown, guest, authenticated };
    Session session = Session::unknown;
    // The account holds a seller membership, whatever its status.
    bool hasSeller = false;
    // The session's one test of seller-area access.
    bool canEnterSellerArea = false;
    // The seller membership asks for new terms to be accepted.
    bool sellerTermsRequired = false;
    // A configuration value is present (the update gate is skipped without one).
    bool configKnown = false;
    // The configuration requires the installed version to update.
    bool updateRequired = false;
    // The stored application mode is the seller workspace.
    bool sellerMode = false;
};

// The redirect rules: where a location must go instead of being shown, or none to
// show it. Links of the own scheme, payment returns and web-site paths become in-app
// locations first; then the update gate, the splash gate while the session is not
// known, the sign-in gate and the seller-area gates apply. Pure: the same location
// and input always give the same answer.
std::optional<QString> redirectLocation(const QString &location, const RedirectInput &input);
