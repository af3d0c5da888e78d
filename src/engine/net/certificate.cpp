/*
 * Reads certificates into plain strings with OpenSSL, and fits a caller's check or a client's
 * identity into a TLS context. During a handshake OpenSSL calls RunCheck in place of its own chain
 * verification; it copies the presented certificate out as DER, parses that into a Certificate and
 * asks the caller's function. A client identity is unpacked once and can then be installed in
 * several contexts.
 */
#include "engine/net/certificate.h"

#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include "engine/base/error.h"
#include "engine/net/openssl_handle.h"

namespace engine {
namespace {

using X509Handle = OpenSslHandle<X509, X509_free>;

std::string NameText(const X509_NAME* name) {
    const OpenSslHandle<BIO, BIO_free> text(BIO_new(BIO_s_mem()));
    X509_NAME_print_ex(text.get(), name, 0, XN_FLAG_RFC2253);
    char* start = nullptr;
    const long size = BIO_get_mem_data(text.get(), &start);
    // The text belongs to the BIO, so it is copied before the handle frees it.
    return {start, start + size};
}

std::string ToDer(const X509* certificate) {
    // A call without a buffer just measures. The second call moves its pointer past what it wrote,
    // hence the separate variable.
    std::string der(static_cast<size_t>(std::max(i2d_X509(certificate, nullptr), 0)), '\0');
    auto* out = reinterpret_cast<unsigned char*>(der.data());
    i2d_X509(certificate, &out);
    return der;
}

// An exception must not pass through OpenSSL's C code, so it is turned into a refusal here.
int RunCheck(X509_STORE_CTX* store, void* check) {
    bool accepted = false;
    try {
        accepted = (*static_cast<const CertificateCheck*>(check))(Certificate(ToDer(X509_STORE_CTX_get0_cert(store))));
    } catch (const std::exception&) {
        accepted = false;
    }
    X509_STORE_CTX_set_error(store, accepted ? X509_V_OK : X509_V_ERR_CERT_REJECTED);
    return accepted ? 1 : 0;
}

}  // namespace

Certificate::Certificate(std::string_view der) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.data());
    const X509Handle certificate(d2i_X509(nullptr, &bytes, static_cast<long>(der.size())));
    if (!certificate) {
        // OpenSSL's error queue belongs to the thread; an entry left behind could be taken for the
        // failure of a later call.
        ERR_clear_error();
        throw Error("The data is not a certificate in DER form");
    }
    _subject = NameText(X509_get_subject_name(certificate.get()));
    _issuer = NameText(X509_get_issuer_name(certificate.get()));
    const ASN1_BIT_STRING* key = X509_get0_pubkey_bitstr(certificate.get());
    // These are the contents of the key's bit string, without the algorithm identifier that
    // precedes it in the certificate.
    _publicKey.assign(key->data, key->data + key->length);
}

void InstallCertificateCheck(ssl_ctx_st* context, const CertificateCheck& check) {
    // Without SSL_VERIFY_PEER, a client would carry on with the handshake even after RunCheck
    // returned 0.
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_cert_verify_callback(context, RunCheck, const_cast<CertificateCheck*>(&check));
}

struct ClientIdentity::Keys {
    X509Handle certificate;
    OpenSslHandle<EVP_PKEY, EVP_PKEY_free> privateKey;
};

ClientIdentity::ClientIdentity(std::string_view bundle, const std::string& password) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(bundle.data());
    const OpenSslHandle<PKCS12, PKCS12_free> parsed(d2i_PKCS12(nullptr, &bytes, static_cast<long>(bundle.size())));
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    if (parsed) {
        PKCS12_parse(parsed.get(), password.c_str(), &key, &certificate, nullptr);
    }
    ERR_clear_error();
    auto keys = std::make_shared<Keys>();
    // The handles take over both pointers before the test, so if just one was found it is freed
    // when the constructor throws.
    keys->certificate.reset(certificate);
    keys->privateKey.reset(key);
    if (!key || !certificate) {
        throw Error("The client certificate bundle is damaged, or its password is wrong");
    }
    _keys = std::move(keys);
}

bool ClientIdentity::InstallIn(ssl_ctx_st* context) const {
    // The certificate goes first, as OpenSSL then checks that the key matches it. The context
    // takes its own references and may outlive this identity.
    return SSL_CTX_use_certificate(context, _keys->certificate.get()) == 1 &&
           SSL_CTX_use_PrivateKey(context, _keys->privateKey.get()) == 1;
}

}  // namespace engine
