#include "auth/pkce.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace pkce {

QString generateVerifier() {
    QString verifier;
    verifier.reserve(112);
    for (int i = 0; i < 56; ++i)
        verifier += QStringLiteral("%1").arg(QRandomGenerator::system()->generate() & 0xFFu, 2, 16, QLatin1Char('0'));
    return verifier;
}

QString challengeFor(const QString& verifier) {
    const QByteArray digest = QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace pkce
