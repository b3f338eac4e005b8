#!/usr/bin/env bash
# The Windows build of the core, tested under Wine.
set -euo pipefail
exec bash "$(dirname "${BASH_SOURCE[0]}")/../windows-test.sh"
