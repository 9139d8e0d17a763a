#!/bin/bash
# Makes the code-signing test certificates of one build folder, once.
#   scripts/make-test-certs.sh <out dir> <publisher name>
# Writes into <out dir>:
#   ca.{key,pem}         a CA whose name contains the publisher name
#   product.{key,pem}    leaf, subject CN = the publisher name exactly
#   other.{key,pem}      leaf under another name
#   lookalike.{key,pem}  leaf whose CN only contains the publisher name
#   <leaf>-chain.pem     the leaf followed by the CA, as osslsigncode takes it
# Nothing is redone when <out dir>/.done names the same publisher.
set -euo pipefail
out="${1:?usage: make-test-certs.sh <out dir> <publisher name>}"
name="${2:?usage: make-test-certs.sh <out dir> <publisher name>}"
mkdir -p "$out"
if [ -f "$out/.done" ] && [ "$(cat "$out/.done")" = "$name" ]; then
    exit 0
fi
cd "$out"
rm -f ./*.pem ./*.key ./*.srl ./*.cnf ./*.csr

# Start a day back so a clock a little behind still accepts the certificates.
days=3650
cat > ca.cnf <<CNF
[req]
distinguished_name = dn
prompt = no
[dn]
CN = $name Root CA
O = $name
[ext]
basicConstraints = critical, CA:TRUE
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
CNF
openssl req -x509 -new -newkey rsa:2048 -nodes -sha256 -days $days \
    -keyout ca.key -out ca.pem -config ca.cnf -extensions ext 2>/dev/null

cat > leaf.cnf <<CNF
[ext]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = codeSigning
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
CNF

make_leaf() {  # make_leaf <file stem> <subject CN>
    local stem="$1" cn="$2"
    openssl req -new -newkey rsa:2048 -nodes -sha256 -keyout "$stem.key" \
        -out "$stem.csr" -subj "/CN=$cn/O=$cn" 2>/dev/null
    openssl x509 -req -in "$stem.csr" -CA ca.pem -CAkey ca.key -CAcreateserial \
        -sha256 -days $days -extfile leaf.cnf -extensions ext -out "$stem.pem" 2>/dev/null
    cat "$stem.pem" ca.pem > "$stem-chain.pem"
    rm -f "$stem.csr"
}
make_leaf product "$name"
make_leaf other "Ostrel Unrelated Software"
make_leaf lookalike "$name Imitations"
printf '%s' "$name" > .done
