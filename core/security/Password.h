#pragma once

#include <QString>

// Stored passwords. New ones are Argon2id strings; digests of the older scheme (MD5 of the
// password followed by a fixed salt, 32 upper-case hex digits) are still accepted so that
// existing staff can log in, and are replaced on their next login.
namespace Password {

// MD5 of the text's Windows-1252 bytes (the code page the old program wrote them in) as 32
// upper-case hex digits; empty when the text cannot be written in that code page, so it never
// equals a stored digest.
QString MD5Hex(const QString& text);
QString LegacyDigest(const QString& password);
bool IsLegacyDigest(const QString& stored);

// A new Argon2id string for the password; empty only if hashing itself failed. The empty
// password always gets one and the same string.
QString Hash(const QString& password);

bool Verify(const QString& password, const QString& stored);

// Whether stored is the empty password's, told without the cost of verifying an Argon2id string;
// an empty password stored under a salt of its own is found only by Verify.
bool IsEmptyPassword(const QString& stored);

}  // namespace Password
