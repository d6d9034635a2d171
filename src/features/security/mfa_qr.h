#pragma once
// The QR picture of an authenticator set-up: the server's markup drawn with Qt SVG,
// or, when that is missing, unreadable or blank (no dark module once drawn), the
// provisioning link drawn as a QR code with the code writer. Either way on white,
// with its quiet zone.
#include "features/security/mfa_models.h"

#include <QImage>
#include <QString>

namespace MfaQr {
// The picture, `size` pixels square; a null image when there is nothing to draw.
QImage picture(const MfaAppSetup &setup, int size = 320);
// The markup drawn; null when it does not draw or draws nothing dark.
QImage fromMarkup(const QString &markup, int size);
// The text as a QR code; null when the writer refuses it.
QImage fromText(const QString &text, int size);
// "data:image/png;base64,…" for an image element; empty for a null image.
QString dataUrl(const QImage &image);
} // namespace MfaQr
