#!/usr/bin/env bash
# The package as a track gets it: builds it, installs it with apt-get, sets up
# a main station with the installed vud-dbsetup against a private MariaDB
# server, starts the installed station offscreen up to the championship
# selection with nothing but its own files, and removes the package again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deb=$("$root/scripts/package.sh" | tail -n 1)
state=$root/.local/package-db
port=${VUD_PACKAGE_DB_PORT:-33762}
work=$(mktemp -d)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
cleanup() {
  $sudo apt-get remove -y -q -o DPkg::Lock::Timeout=300 vud-station >/dev/null || true
  "$root/scripts/db-server.sh" stop "$state"
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "package test: $*" >&2; exit 1; }

export DEBIAN_FRONTEND=noninteractive
$sudo apt-get install -y -q -o DPkg::Lock::Timeout=300 --no-install-recommends "$deb"
for program in vud vud-dbsetup vud-controller-sim vud-weather-sim; do
  [ -x "/usr/bin/$program" ] || fail "/usr/bin/$program not installed"
done

"$root/scripts/db-server.sh" start "$state" "$port"
sock=$state/mysqld.sock
# As the Debian service leaves a server: no station database or user yet.
mariadb --no-defaults --socket="$sock" -uroot \
  -e "DROP DATABASE IF EXISTS vud; DROP USER IF EXISTS 'vud'@'%', 'vud'@'localhost'"

# A user of its own: the installed programs must find ~/Arrancada by themselves.
user_home=$work/pista
mkdir -p "$user_home"
clean_env=(env -i "PATH=/usr/sbin:/usr/bin:/sbin:/bin" "HOME=$user_home" LANG=C.UTF-8)
station_env=("${clean_env[@]}" QT_QPA_PLATFORM=offscreen
  VUD_DISCOVERY_ADDRESS=127.0.0.1 "VUD_DISCOVERY_PORT=${VUD_DISCOVERY_PORT:-3334}"
  VUD_DISCOVERY_TIMEOUT_MS=300 "VUD_HUB_PORT=${VUD_HUB_PORT:-3335}" VUD_WEB_PORT=0
  VUD_WEB_ADDRESS=127.0.0.1)

# An installed station that was never set up says what to run.
set +e
"${station_env[@]}" timeout 120 /usr/bin/vud --smoke-test >"$work/unset.out" 2>"$work/unset.err"
code=$?
set -e
[ "$code" -eq 1 ] || fail "station without vud.conf ended with $code"
grep -q 'Banco de dados não configurado: execute sudo vud-dbsetup --main' "$work/unset.err" ||
  fail "no set-up advice: $(cat "$work/unset.err")"

"${clean_env[@]}" /usr/bin/vud-dbsetup --main --socket "$sock" | tee "$work/setup1.out"
conf=$user_home/Arrancada/vud.conf
[ -f "$conf" ] || fail "no $conf"
[ "$(stat -c %a "$conf")" = 600 ] || fail "$conf is not private"
"${clean_env[@]}" /usr/bin/vud-dbsetup --main --socket "$sock" | tee "$work/setup2.out"
grep -q 'nada foi alterado' "$work/setup2.out" || fail "second set-up changed something"

"${station_env[@]}" timeout 120 /usr/bin/vud --smoke-test >"$work/smoke.out" 2>"$work/smoke.err" ||
  fail "installed station did not start: $(cat "$work/smoke.err")"
cat "$work/smoke.out"
grep -Eq '^SELECIONE O CAMPEONATO: [1-9]' "$work/smoke.out" ||
  fail "no championship to choose: $(cat "$work/smoke.out" "$work/smoke.err")"
password=$(sed -n 's/^Senha do banco de dados para as outras estações: //p' "$work/setup1.out")
[ -n "$password" ] || fail "the set-up printed no password"
if grep -rqF "$password" "$work/smoke.out" "$work/smoke.err" "$user_home/Arrancada" --exclude=vud.conf; then
  fail "the station wrote its password out"
fi
echo "package test passed: $deb"
