/*
 * Seals and opens byte arrays with AES-256-GCM through OpenSSL's EVP calls. seal draws a nonce
 * from randomBytes and writes nonce, cipher text and tag into one array, which open takes apart by
 * the same fixed offsets. Failures differ by direction: seal throws, while open answers a value it
 * cannot authenticate with nullopt.
 */
#include "app/services/storage/box_cipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>

#if defined(Q_OS_LINUX)
#include <sys/random.h>
#endif

namespace {
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The smart pointer frees the context on each way out, including the early returns and throws of
// seal and open.
CipherContext newContext() {
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) throw std::runtime_error("cipher context allocation failed");
    return ctx;
}

const unsigned char* bytes(const QByteArray& a) { return reinterpret_cast<const unsigned char*>(a.constData()); }
// data() detaches an array that shares its bytes, so writing through this pointer leaves other
// copies unchanged.
unsigned char* bytes(QByteArray& a) { return reinterpret_cast<unsigned char*>(a.data()); }
}  // namespace

// On Linux the keys and nonces come straight from the kernel's generator, the one OpenSSL seeds
// its own from: OpenSSL's generator keeps three seeded instances (about 200 KB) for the whole run
// once it is first used, and a start would pay for them for a few nonces.
QByteArray BoxCipher::randomBytes(int count) {
    QByteArray out(count, Qt::Uninitialized);
#if defined(Q_OS_LINUX)
    qsizetype filled = 0;
    // getrandom may deliver less than asked: if 32 bytes are wanted and 20 arrive, the next pass
    // asks for 12 at offset 20. A signal that interrupts the call only causes another try.
    while (filled < count) {
        const ssize_t got = getrandom(out.data() + filled, size_t(count - filled), 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) throw std::runtime_error("secure random generator failed");
        filled += got;
    }
#else
    if (RAND_bytes(bytes(out), count) != 1) throw std::runtime_error("secure random generator failed");
#endif
    return out;
}

QByteArray BoxCipher::seal(const QByteArray& key, const QByteArray& associatedData, const QByteArray& plain) {
    if (key.size() != kKeySize) throw std::runtime_error("box key must be 32 bytes");
    // GCM loses both secrecy and authenticity when a nonce repeats under one key, so it must never
    // be derived from the entry or reused.
    const QByteArray nonce = randomBytes(kNonceSize);
    CipherContext ctx = newContext();
    // GCM cipher text is as long as the plain text, so 5 bytes of plain text give 12 + 5 + 16 =
    // 33.
    QByteArray out(kNonceSize + plain.size() + kTagSize, Qt::Uninitialized);
    std::memcpy(out.data(), nonce.constData(), kNonceSize);
    unsigned char* cipher = bytes(out) + kNonceSize;
    int len = 0;
    // The order matters: the nonce length is set before the nonce is handed over, and the
    // associated data, marked by a null output pointer, goes in before the plain text.
    bool ok = EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
              EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(nonce)) == 1 &&
              EVP_EncryptUpdate(ctx.get(), nullptr, &len, bytes(associatedData), int(associatedData.size())) == 1 &&
              EVP_EncryptUpdate(ctx.get(), cipher, &len, bytes(plain), int(plain.size())) == 1;
    int finalLen = 0;
    // The tag exists only after the final step, which adds no bytes in GCM, so it goes right
    // behind the cipher text.
    ok = ok && EVP_EncryptFinal_ex(ctx.get(), cipher + len, &finalLen) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, cipher + plain.size()) == 1;
    if (!ok) throw std::runtime_error("sealing failed");
    return out;
}

std::optional<QByteArray> BoxCipher::open(const QByteArray& key, const QByteArray& associatedData,
                                          const QByteArray& sealed) {
    // Anything under 28 bytes cannot hold a nonce and a tag; exactly 28 is a sealed empty text.
    if (key.size() != kKeySize || sealed.size() < kNonceSize + kTagSize) return std::nullopt;
    const int cipherSize = int(sealed.size()) - kNonceSize - kTagSize;
    const unsigned char* nonce = bytes(sealed);
    const unsigned char* cipher = nonce + kNonceSize;
    QByteArray tag = sealed.right(kTagSize);
    CipherContext ctx = newContext();
    QByteArray plain(cipherSize, Qt::Uninitialized);
    int len = 0;
    int finalLen = 0;
    // DecryptUpdate fills `plain` before anything is authenticated; only the final step compares
    // the tag. So `plain` must not be used or returned until the whole chain has succeeded.
    const bool ok =
        EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), nonce) == 1 &&
        EVP_DecryptUpdate(ctx.get(), nullptr, &len, bytes(associatedData), int(associatedData.size())) == 1 &&
        EVP_DecryptUpdate(ctx.get(), bytes(plain), &len, cipher, cipherSize) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, bytes(tag)) == 1 &&
        EVP_DecryptFinal_ex(ctx.get(), bytes(plain) + len, &finalLen) == 1;
    if (!ok) return std::nullopt;
    return plain;
}
