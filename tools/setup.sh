#!/usr/bin/env bash
# Installs everything needed to build, run and test Kelvaro on Debian 12.
# Safe to run again: packages already present are kept, fonts already fetched are reused.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

VAZIRMATN_VERSION=33.0.3
ICON_FONT_VERSION=6.7.0
OUTLINED_ICONS_VERSION=1.13.14

packages=(
  build-essential cmake ninja-build pkg-config ccache git ca-certificates
  qt6-base-dev qt6-base-private-dev qt6-declarative-dev qt6-declarative-private-dev
  qt6-svg-dev qt6-multimedia-dev qt6-httpserver-dev qt6-websockets-dev qt6-pdf-dev
  qt6-tools-dev qt6-l10n-tools libqt6opengl6-dev libgl-dev
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtquick-shapes
  qml6-module-qtquick-dialogs qml6-module-qtquick-pdf qml6-module-qtmultimedia qml6-module-qtcharts
  qml6-module-qttest qml6-module-qtcore qml6-module-qt-labs-platform
  qt6-image-formats-plugins qt6-qpa-plugins libqt6svg6 qt6-translations-l10n
  nlohmann-json3-dev qtkeychain-qt6-dev libzxing-dev qcoro-qt6-dev
  dbus dbus-x11 gnome-keyring libsecret-tools python3
  xvfb xauth
)
# npm fetches the fonts; a machine that already has Node.js keeps its own.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Vazirmatn fonts from the npm registry, pinned; kept out of the repository.
fonts="$here/assets/fonts"
mkdir -p "$fonts"
if [ ! -f "$fonts/.version" ] || [ "$(cat "$fonts/.version")" != "$VAZIRMATN_VERSION" ] \
   || [ ! -f "$fonts/Vazirmatn-Regular.ttf" ]; then
  tmp="$(mktemp -d)"
  trap 'rm -rf "$tmp"' EXIT
  (cd "$tmp" && npm pack --silent "vazirmatn@$VAZIRMATN_VERSION" >/dev/null)
  tar -xzf "$tmp"/vazirmatn-*.tgz -C "$tmp"
  for w in Regular Medium Bold; do
    f="$(find "$tmp/package" -path '*fonts/ttf/*' -name "Vazirmatn-$w.ttf" | head -n 1)"
    [ -n "$f" ] || { echo "Vazirmatn-$w.ttf not found in the npm package" >&2; exit 1; }
    cp "$f" "$fonts/Vazirmatn-$w.ttf"
  done
  echo "$VAZIRMATN_VERSION" > "$fonts/.version"
fi
# The Material Icons font (Apache 2.0) from the npm registry, pinned; the shared
# widgets draw their icons with it.
if [ ! -f "$fonts/.icons-version" ] || [ "$(cat "$fonts/.icons-version")" != "$ICON_FONT_VERSION" ] \
   || [ ! -f "$fonts/MaterialIcons-Regular.ttf" ]; then
  tmp_icons="$(mktemp -d)"
  (cd "$tmp_icons" && npm pack --silent "material-design-icons-iconfont@$ICON_FONT_VERSION" >/dev/null)
  tar -xzf "$tmp_icons"/material-design-icons-iconfont-*.tgz -C "$tmp_icons"
  cp "$tmp_icons/package/dist/fonts/MaterialIcons-Regular.ttf" "$fonts/MaterialIcons-Regular.ttf"
  rm -rf "$tmp_icons"
  echo "$ICON_FONT_VERSION" > "$fonts/.icons-version"
fi
# The outlined Material Icons (Apache 2.0) from the npm registry, pinned: unselected
# tabs and not-yet-reached states draw their icons in outline.
if [ ! -f "$fonts/.outlined-icons-version" ] || [ "$(cat "$fonts/.outlined-icons-version")" != "$OUTLINED_ICONS_VERSION" ] \
   || [ ! -f "$fonts/MaterialIconsOutlined-Regular.otf" ]; then
  tmp_outlined="$(mktemp -d)"
  (cd "$tmp_outlined" && npm pack --silent "material-icons@$OUTLINED_ICONS_VERSION" >/dev/null)
  tar -xzf "$tmp_outlined"/material-icons-*.tgz -C "$tmp_outlined"
  # The package has it only as WOFF; unpacked once here, the font loader need not
  # inflate it at every start.
  python3 "$here/tools/woff_to_sfnt.py" "$tmp_outlined/package/iconfont/material-icons-outlined.woff" \
    "$fonts/MaterialIconsOutlined-Regular.otf"
  rm -f "$fonts/MaterialIconsOutlined-Regular.woff"
  rm -rf "$tmp_outlined"
  echo "$OUTLINED_ICONS_VERSION" > "$fonts/.outlined-icons-version"
fi
echo "setup: done"
