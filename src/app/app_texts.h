#pragma once
#include <QString>

// The Persian texts the application root shows by itself (event toasts).
struct AppTexts {
    static QString sessionExpired();
    static QString mfaRequired();
    static QString sellerTermsRequired();
    // The keychain did not store a new session: it ends with the program.
    static QString sessionNotRemembered();
};
