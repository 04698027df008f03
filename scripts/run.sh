#!/usr/bin/env bash
# Installs what is missing, builds the program folder and starts the program in it.
#
#   bash scripts/run.sh [--simulated-register] [DEBUG | STOP]
#
# --simulated-register lays the test stand-ins of the transfer program and the logo converter
# ("VOROVA.EXE", "RARIZED.EXE" from tests/standins/) into the program folder, with a simulated
# register that answers on every port and holds the KV40's factory programming. Without it the
# program folder holds no transfer program, as on a real installation, where the register maker's
# program is installed beside Tavolex.
set -euo pipefail
cd "$(dirname "$0")/.."
simulated=0
if [ "${1:-}" = "--simulated-register" ]; then
  simulated=1
  shift
fi
bash scripts/deps.sh
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)"
prog=build/Tavolex
rm -rf "$prog/VOROVA.EXE" "$prog/RARIZED.EXE" "$prog/Vorova.ini" "$prog/VOROVA.CTL" "$prog/RARIZED.CTL" \
       "$prog/Register"
if [ "$simulated" = 1 ]; then
  echo "Tavolex: SIMULATED REGISTER (test stand-ins in $prog), no real cash register is used" >&2
  cp build/tests/standins/programs/VOROVA.EXE build/tests/standins/programs/RARIZED.EXE "$prog/"
  printf '[Vorova]\r\nStandIn=1\r\n' > "$prog/Vorova.ini"
  mkdir -p "$prog/Register/reports/12"
  printf '%-36s' 'ZORUZ40/ZAZEZ60O    FW rel.1.00' > "$prog/Register/RELEASE.BIN"
  head -c 16 /dev/zero > "$prog/Register/reports/12/TIME.bin"
  cp "$prog/Dati/ZORUZ40/ZORUZ40_PRG_MODE.BIN" "$prog/Register/PRG_MODE.BIN"
  cp "$prog/Dati/ZORUZ40/ZORUZ40_PRG_PLU.BIN" "$prog/Register/PRG_PLU.BIN"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # No screen: the windows open on a virtual one (useful with STOP, or to check that it starts).
  echo "Tavolex: no display found, running on a virtual screen (xvfb-run)" >&2
  exec xvfb-run -a "$prog/Tavolex" "$@"
fi
exec "$prog/Tavolex" "$@"
