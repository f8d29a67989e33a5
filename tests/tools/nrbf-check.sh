#!/bin/sh
# The saved game the game writes, read and written back by the .NET binary formatter itself
# (mono's, through tools/nrbf-check), and what the formatter wrote read back by the game.
# Skipped (77) where mono's C# compiler is not installed.
#   nrbf-check.sh TUVELO TUVELO_SAVE SOURCE_DIR DATA_DIR
set -eu
game=$1 save=$2 source=$3 data=$4
command -v mcs >/dev/null && command -v mono >/dev/null || { echo "no mcs or mono: skipped"; exit 77; }
fail() { echo "nrbf-check: $*" >&2; exit 1; }
rm -rf "$data" && mkdir -p "$data"
mcs -warnaserror+ -out:"$data/nrbf-check.exe" "$source/tools/nrbf-check/NrbfCheck.cs"
scripts=$source/tests/app/scripts

# A saved game with a skin bought, as the game writes it.
"$game" --headless --ads none --dev --set save.Money=150 --data-dir "$data/game" \
  --script "$scripts/skin-shop-buy.script" > "$data/buy.log" 2>&1 || { cat "$data/buy.log"; fail "the purchase failed"; }
mono "$data/nrbf-check.exe" "$data/game/game.data" "$data/back.data" > "$data/fields.txt"
cat "$data/fields.txt"
for line in 'Money: 30' 'OwnedSkin: "0-1.0.0.0"' 'CurrentSkin: "1.0.0.0"' 'SaveSystemVersion: "1.0"' \
            'Levels: 10000 texts'; do
  grep -qF "$line" "$data/fields.txt" || fail "the formatter read no $line"
done
cmp "$data/game/game.data" "$data/back.data" || fail "the formatter writes the record otherwise"

# Records whose texts repeat (references, and the ids the formatter spends on them), nulls
# between and texts beyond ASCII come back from the formatter byte for byte too.
"$save" write "$data/repeats.data" --set LastOpenDate=1.0 --set 'Levels[0]=a' --set 'Levels[1]=a' \
  --set 'Levels[2]=b' --set 'Levels[300]=b' --set 'Levels[9999]=1.0' --set 'Language=Ünïcode ✓' \
  --set OwnedSkin=0-1..2 > /dev/null
mono "$data/nrbf-check.exe" "$data/repeats.data" "$data/repeats.back" > /dev/null
cmp "$data/repeats.data" "$data/repeats.back" || fail "the formatter writes repeated texts otherwise"

# What the formatter wrote is the game's saved game: the skin still owned and in use.
cp "$data/back.data" "$data/game/game.data"
"$game" --headless --ads none --data-dir "$data/game" \
  --script "$scripts/skin-shop-after-restart.script" > "$data/restart.log" 2>&1 || { cat "$data/restart.log"; fail "the restart on the formatter's file failed"; }
# A field the formatter changed reads back as changed, the rest as before.
mono "$data/nrbf-check.exe" "$data/back.data" "$data/changed.data" --money 555 > /dev/null
"$save" dump "$data/changed.data" > "$data/changed.json"
for line in '"Money": 555,' '"OwnedSkin": "0-1.0.0.0",' '"CurrentSkin": "1.0.0.0",'; do
  grep -qF "$line" "$data/changed.json" || fail "the game read no $line: $(cat "$data/changed.json")"
done
echo "nrbf-check: the formatter and the game agree"
