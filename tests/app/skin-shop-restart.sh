#!/bin/sh
# A skin bought in one run of the game, checked in a second run on the same data folder.
#   skin-shop-restart.sh TUVELO TUVELO_SAVE SCRIPTS_DIR DATA_DIR
set -eu
game=$1 save=$2 scripts=$3 data=$4
rm -rf "$data"
"$game" --headless --ads none --dev --set save.Money=150 --data-dir "$data" \
  --script "$scripts/skin-shop-buy.script"
"$game" --headless --ads none --data-dir "$data" --trace "$data/restart.jsonl" \
  --script "$scripts/skin-shop-after-restart.script"

fail() { echo "skin-shop-restart: $*" >&2; exit 1; }
# From its first announcement on, the second run's tiles wear the skin bought in the first.
first=$(grep -m1 '"kind":"skin","list":"Tiles"' "$data/restart.jsonl") || fail "no tiles skin announced"
case $first in *'"skin":"Mint"'*) ;; *) fail "the restart first showed $first" ;; esac
"$save" dump "$data/game.data" > "$data/game.json"
for line in '"Money": 30,' '"OwnedSkin": "0-1.0.0.0",' '"CurrentSkin": "1.0.0.0",'; do
  grep -qF "$line" "$data/game.json" || fail "the saved game lacks $line: $(cat "$data/game.json")"
done
