#pragma once
// What the two-step sign-in of the substitute server computes: the authenticator
// code of a key at a moment (RFC 6238: HMAC-SHA1, 30-second steps, six digits), a new
// key, and a QR picture of a text as vector markup. Tests use the same code to type
// what an authenticator application would show.
#include "../sandbox_server.h"

#include <QString>
#include <string>

namespace SandboxSecurity {
// The six-digit code of a base32 key at the Unix time given; empty for a key that does
// not decode.
QString totp(const QString &base32Secret, qint64 unixSeconds);
// The code an authenticator shows now.
QString totpNow(const QString &base32Secret);
// Whether the code is the key's code now, a step ago or a step ahead.
bool totpMatches(const QString &base32Secret, const QString &code);
// Sixteen random characters of the base32 alphabet.
QString newSecret();
// The QR code of the text as SVG markup: a white square with one black square per dark
// module, four modules of quiet zone around it. Empty when the writer refuses the text.
QString qrSvg(const QString &text);
// A white square of the same kind without a single dark module.
QString blankSvg();
} // namespace SandboxSecurity

// Tokens and the profile of the account, or its second-factor challenge when a factor
// is on (the sign-in's own answer, also given by an accepted invitation).
SandboxResponse sandboxSignInOrChallenge(SandboxServer &server, const std::string &key, const SandboxJson &device);
