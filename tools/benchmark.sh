#!/usr/bin/env bash
# Start-up figures of the program beside the bare window (first frame, home drawn,
# resident memory at rest), medians of paired runs: tools/bench/startup.sh [--build] [runs].
# The other figures: tools/bench/.
exec bash "$(dirname "${BASH_SOURCE[0]}")/bench/startup.sh" "$@"
