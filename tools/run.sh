#!/usr/bin/env bash
# Builds the program and runs it against the substitute server with its sample data.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/tools/setup.sh"
build="$here/build"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARO_DEVELOPMENT=ON >/dev/null
cmake --build "$build" --target kelvaro kelvaro-sandbox
port="${KELVARO_SANDBOX_PORT:-8787}"
"$build/tools/sandbox/kelvaro-sandbox" --port "$port" --data "$build/sandbox-data" &
sandbox=$!
trap 'kill $sandbox 2>/dev/null || true' EXIT
sleep 0.5
export KELVARO_API_ORIGIN="http://127.0.0.1:$port"
export KELVARO_DATA_DIR="${KELVARO_DATA_DIR:-$build/app-data}"
"$build/host/kelvaro" "$@"
