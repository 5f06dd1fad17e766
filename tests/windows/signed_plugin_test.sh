#!/usr/bin/env bash
# The Windows plug-in signed as scripts/package signs it, with a throwaway
# self-signed certificate: the signature verifies against that certificate,
# stops verifying when a byte of the signed file changes, and the signed
# plug-in still loads in quarn.exe. Without a certificate the plug-in is
# left as it is, and the script says it is unsigned.
# Usage: signed_plugin_test.sh SIGN-PLUGIN WINE-RUN PREFIX QUARN-EXE PLUGIN
set -euo pipefail
sign="$1" wine_run="$2" prefix="$3" quarn="$4" plugin="$5"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cp "$plugin" "$work/unsigned.fmx64"
said="$(env -u QUARN_SIGN_PKCS12 "$sign" "$work/unsigned.fmx64")"
grep -q unsigned <<<"$said" || fail "no certificate, yet it said: $said"
cmp -s "$plugin" "$work/unsigned.fmx64" || fail "no certificate, yet the plug-in changed"

openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/cert.pem" -days 1 \
  -subj "/CN=Quarn throwaway test signer" -addext "extendedKeyUsage=codeSigning" 2>/dev/null
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -out "$work/cert.p12" \
  -passout pass:throwaway-password

cp "$plugin" "$work/QuarnText.fmx64"
QUARN_SIGN_PKCS12="$work/cert.p12" QUARN_SIGN_PASSWORD=throwaway-password \
  "$sign" "$work/QuarnText.fmx64" || fail "signing failed"
osslsigncode verify -CAfile "$work/cert.pem" -ignore-crl -in "$work/QuarnText.fmx64" >/dev/null ||
  fail "the signature does not verify"

# One byte of the code changed: the signature no longer matches.
cp "$work/QuarnText.fmx64" "$work/tampered.fmx64"
printf '\x90' | dd of="$work/tampered.fmx64" bs=1 seek=4096 conv=notrunc status=none
if osslsigncode verify -CAfile "$work/cert.pem" -ignore-crl -in "$work/tampered.fmx64" \
  >/dev/null 2>&1; then
  fail "a changed file still verifies"
fi

windows_path="$(WINEPREFIX="$prefix" winepath -w "$work/QuarnText.fmx64" 2>/dev/null)"
answer="$("$wine_run" "$prefix" "$quarn" eval --plugin "$windows_path" \
  'Zelvo_Version ( "-getversionstring" )' 2>&1 | tr -d '\r')"
[[ "$answer" == "Quarn Text Plug-In "* ]] || fail "the signed plug-in answered: $answer"

((failures == 0))
