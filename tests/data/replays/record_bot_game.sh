#!/usr/bin/env bash
# record_bot_game.sh DIFFICULTY OUT.zdr [BUILD]
#
# Records a whole game played by the scripted bot (tests/game/bot.h) in the
# real program, headless, and copies the replay it saves to OUT.zdr.
#   1. a first run starts a game and dumps the game's seed and the frame
#      count at which it began;
#   2. the bot plays the same game through the rules and writes the input
#      script (test_game's DISABLED_WriteBotScript);
#   3. the program runs that script from the title screen to the end of the
#      name entry, saving the replay under Files/240/replays/.
set -euo pipefail
difficulty=$1
out=$(realpath -m "$2")
build=$(realpath "${3:-build}")
src=$(cd "$(dirname "$0")/../../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fresh_root() {
  rm -rf "$work/root"
  mkdir -p "$work/root/Files/240"
  cp -r "$src/Files/Common" "$work/root/Files/"
  find "$src/Files/240" -maxdepth 1 -type f ! -name scores.dat \
    ! -name Setup.ini ! -name Debug.txt -exec cp {} "$work/root/Files/240/" \;
}
run() {
  "$build/zozdashmite" --headless --root "$work/root" --script "$1" \
    --now "06 Dec 2026 17:05:09" --max-ms 4000000
}
value() { grep "^$1=" "$2" | head -1 | cut -d= -f2; }

choose=""
for ((i = 0; i < difficulty; i++)); do
  choose+="t$((5000 + 300 * i)) tap Down"$'\n'
done

# 1. Where and with which seed the game starts.
fresh_root
printf '%st6000 tap Z\nt7000 dump %s\nt7100 close\nt7200 tap Space\n' \
  "$choose" "$work/probe.txt" >"$work/probe_script.txt"
run "$work/probe_script.txt" >/dev/null || true
frame=$(value frame "$work/probe.txt")
fresh_root
printf '%st6000 tap Z\nf%s dump %s\nt7100 close\nt7200 tap Space\n' \
  "$choose" "$frame" "$work/probe.txt" >"$work/probe_script.txt"
run "$work/probe_script.txt" >/dev/null || true
seed=$(value gameSeed "$work/probe.txt")
f0=$(($(value frame "$work/probe.txt") - $(value gameFrame "$work/probe.txt")))

# 2. The bot's game as an input script.
ZOZ_BOT_SEED=$seed ZOZ_BOT_F0=$f0 ZOZ_BOT_DIFFICULTY=$difficulty \
  ZOZ_BOT_SCRIPT="$work/bot.txt" ZOZ_BOT_SHOTS="$work" \
  "$build/test_game" --gtest_also_run_disabled_tests \
  --gtest_filter='*WriteBotScript*' | grep 'bot game'
grep -v -E ' (shot|dump) ' "$work/bot.txt" >"$work/moves.txt"
last=$(tail -1 "$work/moves.txt" | cut -d' ' -f1 | tr -d f)

# 3. The whole run: choose, start, the bot's moves, then the name entry
# (Return keeps the offered name), leave the title, leave the thank-you.
fresh_root
{
  printf '%st6000 tap Z\n' "$choose"
  cat "$work/moves.txt"
  printf 'f%d tap Return\nf%d tap Escape\nf%d tap Space\n' \
    $((last + 60)) $((last + 200)) $((last + 300))
} >"$work/run.txt"
run "$work/run.txt"
cp "$work"/root/Files/240/replays/*.zdr "$out"
echo "recorded $(basename "$out"): seed $seed, game from frame $f0"
