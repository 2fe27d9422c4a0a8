#include "security/Password.h"

#include <sodium.h>

#include <QCryptographicHash>
#include <QRegularExpression>

#include <array>

namespace Password {
namespace {

const QString LegacySalt = QStringLiteral("TuWex");

// The empty password has nothing a salt could protect, and whether a password is empty is told at
// the login window anyway: one string for it lets the login tell at once, without 64 MiB of work.
const QString EmptyPasswordHash = QStringLiteral(
    "$argon2id$v=19$m=65536,t=2,p=1$NxGmvijzSfGUFvdimDjRww$"
    "ZIbjmhevaTvw9YZybl3wE0qEFTqCZP8eSGOultySWUQ");

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Where Windows-1252 differs from Latin-1: the characters of bytes 0x80-0x9F, in byte order; zero
// for the five bytes the code page leaves unassigned.
constexpr std::array<char16_t, 32> Windows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool Windows1252Byte(char16_t c, char& byte) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        byte = static_cast<char>(c);
        return true;
    }
    for (std::size_t i = 0; i < Windows1252High.size(); ++i) {
        if (Windows1252High[i] == c) {
            byte = static_cast<char>(0x80 + i);
            return true;
        }
    }
    return false;
}

// False when a character has no byte in the code page.
bool ToWindows1252(const QString& text, QByteArray& bytes) {
    bytes.clear();
    bytes.reserve(text.size());
    for (const QChar c : text) {
        char byte = 0;
        if (!Windows1252Byte(c.unicode(), byte)) {
            bytes.clear();
            return false;
        }
        bytes.append(byte);
    }
    return true;
}

}  // namespace

QString MD5Hex(const QString& text) {
    QByteArray bytes;
    if (!ToWindows1252(text, bytes)) {
        return {};
    }
    return QString::fromLatin1(
        QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

QString LegacyDigest(const QString& password) {
    return MD5Hex(password + LegacySalt);
}

bool IsLegacyDigest(const QString& stored) {
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return hex.match(stored).hasMatch();
}

QString Hash(const QString& password) {
    if (password.isEmpty()) {
        return EmptyPasswordHash;
    }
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
    if (stored == EmptyPasswordHash) {
        return password.isEmpty();
    }
    if (stored.isEmpty() || !SodiumReady()) {
        return false;
    }
    const QByteArray hash = stored.toLatin1();
    const QByteArray bytes = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}

bool IsEmptyPassword(const QString& stored) {
    return stored == EmptyPasswordHash || (IsLegacyDigest(stored) && Verify(QString(), stored));
}

}  // namespace Password
