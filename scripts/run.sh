#!/usr/bin/env bash
# Set up (packages, build, program folder) and start Velorama.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
exec "$root/dist/Velorama/velorama" "$@"
