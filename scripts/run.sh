#!/usr/bin/env bash
# Installs, builds, starts a private MariaDB with the demo championship and
# starts the station against it, with discovery kept on loopback.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build=${VUD_BUILD_DIR:-$root/build}
state=$root/.local/demo-db
home=${VUD_HOME:-$root/.local/station}
port=${VUD_DEMO_DB_PORT:-33760}
"$root/scripts/db-server.sh" start "$state" "$port"
# The web site's registrations for "Importar PTL": a stand-in on the same server.
"$root/scripts/db-server.sh" web "$state" "$root/data"
eval "$("$root/scripts/db-server.sh" env "$state")"
export VUD_DB_PORT VUD_DB_PASSWORD VUD_WEB_DB_HOST VUD_WEB_DB_PORT VUD_WEB_DB_PASSWORD
"$build/vud-dbsetup" --demo "$root/data/demo.sql"

mkdir -p "$home"
# Sibling programs read the database host from bd.ini; the station keeps it up to date.
[ -f "$home/bd.ini" ] || printf 'servidorOFF127.0.0.1\n3.8\n' >"$home/bd.ini"
export VUD_HOME=$home
export VUD_DISCOVERY_ADDRESS=${VUD_DISCOVERY_ADDRESS:-127.0.0.1}
export VUD_DISCOVERY_PORT=${VUD_DISCOVERY_PORT:-3334}
export VUD_DISCOVERY_TIMEOUT_MS=${VUD_DISCOVERY_TIMEOUT_MS:-1500}
# The results page stays on this PC in the demo: http://127.0.0.1:8080/
export VUD_WEB_ADDRESS=${VUD_WEB_ADDRESS:-127.0.0.1}
echo "Station folder: $home (database on 127.0.0.1:$VUD_DB_PORT; stop it with scripts/db-server.sh stop $state)"

# The controller simulator stands in for the timing controller: its
# pseudo-terminal, reached through a fixed link, joins the station's port list.
sim_link=$root/.local/controlador
sim_out=$root/.local/controller-sim.out
sim_log=$root/.local/controller-sim.log
# The weather simulator does the same for the weather station.
weather_link=$root/.local/estacao
weather_out=$root/.local/weather-sim.out
pids=()
stop_sims() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap stop_sims EXIT
# Waits for the "ready" line of a simulator started in the background.
wait_ready() { # name pid output-file
  for _ in $(seq 100); do
    grep -q '^ready ' "$3" && return 0
    kill -0 "$2" 2>/dev/null || break
    sleep 0.1
  done
  echo "The $1 did not start:" >&2
  cat "$3" >&2
  exit 1
}
# VUD_SIM_ARGS picks the simulator's race, e.g. "--lane-a 0.300,9.900 --lane-b 0.050,10.300".
# shellcheck disable=SC2086
"$build/vud-controller-sim" --link "$sim_link" --log "$sim_log" ${VUD_SIM_ARGS:-} >"$sim_out" 2>&1 &
pids+=($!)
wait_ready "controller simulator" "${pids[-1]}" "$sim_out"
"$build/vud-weather-sim" --link "$weather_link" >"$weather_out" 2>&1 &
pids+=($!)
wait_ready "weather simulator" "${pids[-1]}" "$weather_out"
export VUD_SERIAL_PORTS="$sim_link:$weather_link${VUD_SERIAL_PORTS:+:$VUD_SERIAL_PORTS}"
# A broker on this PC stands in for one on the Internet: the station
# publishes to it, and the page opened from a file reads it over a WebSocket.
mqtt_port=${VUD_DEMO_MQTT_PORT:-1883}
mqtt_ws_port=${VUD_DEMO_MQTT_WS_PORT:-9001}
mqtt_conf=$root/.local/mosquitto.conf
printf 'persistence false\nlog_dest stderr\nlistener %s 127.0.0.1\nallow_anonymous true\nlistener %s 127.0.0.1\nprotocol websockets\n' \
  "$mqtt_port" "$mqtt_ws_port" >"$mqtt_conf"
mosquitto -c "$mqtt_conf" 2>>"$root/.local/mosquitto.log" &
pids+=($!)
export VUD_MQTT_URL=${VUD_MQTT_URL:-mqtt://127.0.0.1:$mqtt_port}
echo "Broker: $VUD_MQTT_URL (pid ${pids[-1]}: stop it with kill ${pids[-1]}, start it again with mosquitto -c $mqtt_conf)"
echo "The results page from a file, reading the broker:"
echo "  file://$root/data/live/index.html?mqtt=ws://127.0.0.1:$mqtt_ws_port"
echo "Controller simulator: choose $sim_link in the port list (commands it receives: $sim_log)"
echo "Weather simulator: choose $weather_link under Configurações, \" Config Estação \", Comunicar"
"$build/vud" "$@"
