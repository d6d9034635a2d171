#!/usr/bin/env bash
# Runs a command inside a private D-Bus session with an unlocked GNOME keyring that
# answers as the Secret Service. Everything lives in a temporary home, so it works
# for root without a login session (CI) and never touches the user's own keyring.
set -euo pipefail
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run" XDG_DATA_HOME="$tmp/home/.local/share" \
       XDG_CONFIG_HOME="$tmp/home/.config" XDG_CACHE_HOME="$tmp/home/.cache"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
export KELVARO_KEYCHAIN_TEST=1
# A throwaway keyring: its password only unlocks this temporary collection.
password="$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')"
status=0
dbus-run-session -- bash -c 'printf %s "$1" | gnome-keyring-daemon --unlock --components=secrets >/dev/null; shift; "$@"' \
  keyring "$password" "$@" || status=$?
exit "$status"
