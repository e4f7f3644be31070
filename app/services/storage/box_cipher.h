#pragma once
#include "app/core/app_export.h"
#include <QByteArray>
#include <optional>

// AES-256-GCM sealing of box values (OpenSSL libcrypto). A sealed value is the 12-byte nonce,
// the cipher text and the 16-byte tag; the associated data binds it to its box.
class APP_EXPORT BoxCipher {
public:
    static constexpr int kKeySize = 32;
    static constexpr int kNonceSize = 12;
    static constexpr int kTagSize = 16;

    // `count` bytes from the system's cryptographically secure generator; throws when it fails.
    static QByteArray randomBytes(int count);
    // Seals with a fresh nonce. Throws std::runtime_error on a bad key or a cipher failure.
    static QByteArray seal(const QByteArray& key, const QByteArray& associatedData, const QByteArray& plain);
    // The plain text, or nothing when the value was not sealed with this key and data.
    static std::optional<QByteArray> open(const QByteArray& key, const QByteArray& associatedData,
                                          const QByteArray& sealed);
};
