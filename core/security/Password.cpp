#include "security/Password.h"

#include <sodium.h>

#include <QCryptographicHash>
#include <QRegularExpression>

namespace Password {
namespace {

const QString LegacySalt = QStringLiteral("TuWex");

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

QString MD5Hex(const QString& text) {
    // Stored digests were made from 8-bit text; Latin-1 keeps every ASCII password identical.
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toLatin1(), QCryptographicHash::Md5).toHex().toUpper());
}

QString LegacyDigest(const QString& password) { return MD5Hex(password + LegacySalt); }

bool IsLegacyDigest(const QString& stored) {
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return hex.match(stored).hasMatch();
}

QString Hash(const QString& password) {
    if (!SodiumReady()) {
        return {};
    }
    const QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        return {};
    }
    return QString::fromLatin1(out);
}

bool Verify(const QString& password, const QString& stored) {
    if (IsLegacyDigest(stored)) {
        return LegacyDigest(password).compare(stored, Qt::CaseInsensitive) == 0;
    }
    if (stored.isEmpty() || !SodiumReady()) {
        return false;
    }
    const QByteArray hash = stored.toLatin1();
    const QByteArray bytes = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}

}  // namespace Password
