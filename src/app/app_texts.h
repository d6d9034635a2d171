#pragma once
#include <QString>

// The Persian texts the application root shows by itself (event toasts).
struct AppTexts {
    static QString sessionExpired();
    static QString mfaRequired();
    static QString sellerTermsRequired();
};
