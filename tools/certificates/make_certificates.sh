#!/bin/sh
# Makes a throwaway set of certificates for servers on loopback, so that no private key is ever committed.
# Usage: make_certificates.sh GAME_FOLDER SERVER_FOLDER BUNDLE_PASSWORD
# GAME_FOLDER gets what ships with the game: the pins and the client bundle. SERVER_FOLDER gets what a server needs.
set -eu
game=$1
server=$2
mkdir -p -- "$game" "$server"
cd -- "$server"

# certificate NAME COMMON_NAME [OPTION...] writes NAME.pem and NAME.key.
certificate() {
    name=$1
    common_name=$2
    shift 2
    openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 7300 -config /dev/null \
        -subj "/O=Quorrel/CN=$common_name" -keyout "$name.key" -out "$name.pem" "$@" 2>openssl.log ||
        { cat openssl.log >&2; exit 1; }
}

issued() {
    certificate "$@" -CA authority.pem -CAkey authority.key -addext "subjectAltName=DNS:localhost,IP:127.0.0.1"
}

certificate authority "Loopback authority" -addext "basicConstraints=critical,CA:TRUE"
issued pinned localhost
issued unpinned localhost
issued client "Loopback client"

openssl x509 -in pinned.pem -outform DER -out "$game/ovix.cer.bytes"
openssl x509 -in authority.pem -outform DER -out "$game/ovix_test_ca.cer.bytes"
# One round of key derivation: the password ships with the game, so more would only slow the start.
BUNDLE_PASSWORD=$3 openssl pkcs12 -export -in client.pem -inkey client.key -iter 1 -passout env:BUNDLE_PASSWORD \
    -out "$game/client.p12.bytes"
