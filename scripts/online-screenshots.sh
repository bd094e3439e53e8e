#!/usr/bin/env bash
# Takes the pictures of docs/screenshots/online.script on the real network: starts a
# tambrel-server of its own on a port the system picks, with Ann and Bob friends on its social
# network and no start-up advert, plays docs/screenshots/online-friend.script headless as Bob,
# then online.script as Ann in the desktop game under a virtual display, and stops the server.
# Needs a build in build/ (or $BUILD) and Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
work=$(mktemp -d)
server=""
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

mkdir -p "$work/server/social" "$work/config"
cp assets/config/CommonData.txt "$work/config/"
python3 -c 'import json, sys
base = json.load(open("assets/config/BaseData.txt"))
base["MenuAds"] = [1]
json.dump(base, open(sys.argv[1], "w"), indent=2)' "$work/config/BaseData.txt"
cat > "$work/server/social/graph.json" <<'GRAPH'
{"users": [{"id": "ann", "name": "Ann"}, {"id": "bob", "name": "Bob"}], "friendships": [["ann", "bob"]]}
GRAPH

"$build/server/tambrel-server" --port 0 --data "$work/server" --config "$work/config" >"$work/server.log" 2>&1 &
server=$!
url=""
for _ in $(seq 100); do
  url=$(grep -o 'http://127\.0\.0\.1:[0-9]*' "$work/server.log" | head -n 1 || true)
  [ -n "$url" ] && break
  kill -0 "$server" 2>/dev/null || { cat "$work/server.log" >&2; exit 1; }
  sleep 0.1
done
[ -n "$url" ] || { echo "tambrel-server did not start" >&2; exit 1; }

"$build/app/sim/tambrel-sim" --quiet --network real --server "$url" --data "$work/bob" \
  docs/screenshots/online-friend.script
ALSOFT_DRIVERS=null tests/backends/desktop/run_under_xvfb.sh "$build/app/tambrel/tambrel" --data "$work/ann" \
  --fixed-step --network real --server "$url" --script docs/screenshots/online.script
