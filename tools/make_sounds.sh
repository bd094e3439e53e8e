#!/usr/bin/env bash
# Synthesises the game's sound clips into assets/audio/ with sox: short 16-bit mono 22050 Hz
# WAV files, plus three loopable background tunes. Run from anywhere; needs sox.
set -euo pipefail

out_dir="${1:-$(cd "$(dirname "$0")/.." && pwd)/assets/audio}"
mkdir -p "$out_dir"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fmt=(-r 22050 -b 16 -c 1)
# Repeatable noise and dither, so a rerun gives the same files.
export SOX_OPTS="-R"

# Frequency of a note given in semitones from A4 (440 Hz).
hz() { awk -v s="$1" 'BEGIN { printf "%.2f", 440 * 2 ^ (s / 12) }'; }

# tone FILE SECONDS WAVE SEMITONES [sox effects...]: one note with a soft attack and release.
tone() {
  local file="$1" dur="$2" wave="$3" semi="$4"
  shift 4
  sox -n "${fmt[@]}" "$file" synth "$dur" "$wave" "$(hz "$semi")" fade q 0.005 "$dur" "$(awk -v d="$dur" 'BEGIN { print d * 0.6 }')" "$@"
}

# seq FILE WAVE NOTE_SECONDS SEMITONES...: a melody; "r" is a rest.
seq_notes() {
  local file="$1" wave="$2" dur="$3"
  shift 3
  local parts=() i=0
  for semi in "$@"; do
    local part="$work/seq_$$_${i}.wav"
    if [[ "$semi" == r ]]; then
      sox -n "${fmt[@]}" "$part" trim 0 "$dur"
    else
      tone "$part" "$dur" "$wave" "$semi"
    fi
    parts+=("$part")
    i=$((i + 1))
  done
  sox "${parts[@]}" "$file"
  rm -f "${parts[@]}"
}

# finish NAME FILE [effects...]: normalises to a comfortable level and writes the clip.
finish() {
  local name="$1" file="$2"
  shift 2
  sox -G "$file" "${fmt[@]}" "$out_dir/$name.wav" gain -6 "$@" gain -n -3
}

# Coins: a bright two-tone blip (B5 then E6); the passenger and gold variants sit lower/higher.
coin_blip() {
  local name="$1" low="$2" high="$3"
  tone "$work/a.wav" 0.06 square "$low" lowpass 5000
  tone "$work/b.wav" 0.16 square "$high" lowpass 5000
  sox "$work/a.wav" "$work/b.wav" "$work/coin.wav"
  finish "$name" "$work/coin.wav"
}
coin_blip coin 14 19
coin_blip coin_passenger 10 15
coin_blip coin_gold_passenger 17 22

# Key: a glassy rising triad.
seq_notes "$work/key.wav" sine 0.07 15 19 22
tone "$work/key_tail.wav" 0.3 sine 27
sox "$work/key.wav" "$work/key_tail.wav" "$work/key2.wav"
finish key "$work/key2.wav" reverb 30

# Booster: a rising sweep with a shimmer.
sox -n "${fmt[@]}" "$work/booster.wav" synth 0.7 sawtooth 220-880 synth 0.7 sine amod 12 fade q 0.02 0.7 0.2 lowpass 3000
finish booster "$work/booster.wav"

# Boost: a whoosh of filtered noise.
sox -n "${fmt[@]}" "$work/boost.wav" synth 0.6 pinknoise fade q 0.15 0.6 0.35 bandpass 1200 800 tremolo 6 40
finish boost "$work/boost.wav"

# Win cheer: a major fanfare over a noisy crowd.
seq_notes "$work/fan.wav" square 0.14 3 7 10 15
tone "$work/fan_end.wav" 0.8 square 15 tremolo 7 30
sox "$work/fan.wav" "$work/fan_end.wav" "$work/fanfare.wav"
sox -n "${fmt[@]}" "$work/crowd.wav" synth 1.36 pinknoise fade q 0.3 1.36 0.6 bandpass 1500 1200 tremolo 9 60 gain -12
sox -m "$work/fanfare.wav" "$work/crowd.wav" "$work/cheer.wav" lowpass 6000
finish win_cheer "$work/cheer.wav"

# Crash: a low noise burst that dies away.
sox -n "${fmt[@]}" "$work/crash.wav" synth 0.9 brownnoise gain -8 fade q 0.005 0.9 0.8 lowpass 900 overdrive 10
finish crash "$work/crash.wav"

# High score: a quick climbing arpeggio.
seq_notes "$work/hs.wav" triangle 0.09 3 7 10 15 19 22
tone "$work/hs_end.wav" 0.5 triangle 27 tremolo 8 20
sox "$work/hs.wav" "$work/hs_end.wav" "$work/high.wav"
finish high_score "$work/high.wav"

# Track shift: the clack of switching points.
sox -n "${fmt[@]}" "$work/click1.wav" synth 0.04 square 180 fade q 0.001 0.04 0.035 lowpass 1500
sox -n "${fmt[@]}" "$work/gap.wav" trim 0 0.05
sox "$work/click1.wav" "$work/gap.wav" "$work/click1.wav" "$work/shift.wav"
finish track_shift "$work/shift.wav"

# Horn: the train's two-note chord, reedy and held, with a short swell.
tone "$work/horn_low.wav" 0.7 sawtooth -10 lowpass 1800
tone "$work/horn_high.wav" 0.7 sawtooth -6 lowpass 1800
sox -m "$work/horn_low.wav" "$work/horn_high.wav" "$work/horn.wav" tremolo 5 10
finish horn "$work/horn.wav"

# Timer: one count-down beep.
tone "$work/timer.wav" 0.15 sine 12
finish timer "$work/timer.wav"

# Level up: five rising notes and a held top.
seq_notes "$work/lu.wav" square 0.08 -2 2 5 10 14
tone "$work/lu_end.wav" 0.45 square 17 tremolo 6 30
sox "$work/lu.wav" "$work/lu_end.wav" "$work/levelup.wav" lowpass 4000
finish level_up "$work/levelup.wav"

# Star fill: a sparkle sweeping up.
sox -n "${fmt[@]}" "$work/sf.wav" synth 0.3 sine 1500-2600 fade q 0.005 0.3 0.25
finish star_fill "$work/sf.wav" reverb 40

# Stars: chimes at rising pitches.
for n in 1 2 3; do
  semi=$((12 + (n - 1) * 4))
  tone "$work/star.wav" 0.45 sine "$semi" synth 0.45 sine amod 6
  tone "$work/star_h.wav" 0.45 sine $((semi + 12)) gain -10
  sox -m "$work/star.wav" "$work/star_h.wav" "$work/starm.wav"
  finish "star$n" "$work/starm.wav" reverb 30
done

# Coin blast: a shower of coin blips.
parts=()
for i in 0 1 2 3 4 5; do
  tone "$work/cb_$i.wav" 0.07 square $((14 + (i % 3) * 2)) lowpass 5000
  parts+=("$work/cb_$i.wav")
done
sox "${parts[@]}" "$work/cblast.wav"
finish coin_blast "$work/cblast.wav" reverb 20

# Train unlock: two fanfares.
seq_notes "$work/tu1.wav" triangle 0.12 -9 -5 -2 3
tone "$work/tu1_end.wav" 0.6 triangle 3 tremolo 6 25
sox "$work/tu1.wav" "$work/tu1_end.wav" "$work/tu1m.wav"
finish train_unlock_1 "$work/tu1m.wav"
seq_notes "$work/tu2.wav" square 0.1 -2 2 5 2 5 10
tone "$work/tu2_end.wav" 0.5 square 10 tremolo 6 25
sox "$work/tu2.wav" "$work/tu2_end.wav" "$work/tu2m.wav" lowpass 3500
finish train_unlock_2 "$work/tu2m.wav"

# Gift box open: a pop and a twinkle, two ways.
sox -n "${fmt[@]}" "$work/pop.wav" synth 0.08 sine 400-120 fade q 0.002 0.08 0.06
seq_notes "$work/tw1.wav" sine 0.06 19 22 27 31
sox "$work/pop.wav" "$work/tw1.wav" "$work/g1.wav"
finish gift_box_open_1 "$work/g1.wav" reverb 30
seq_notes "$work/tw2.wav" triangle 0.07 24 19 27 22 31
sox "$work/pop.wav" "$work/tw2.wav" "$work/g2.wav"
finish gift_box_open_2 "$work/g2.wav" reverb 30

# Button click: a soft tick.
sox -n "${fmt[@]}" "$work/btn.wav" synth 0.05 sine 1200-600 fade q 0.001 0.05 0.04
finish button_click "$work/btn.wav"

# Background tunes: a melody over a bass line, a whole number of bars so the end meets the
# start; every note fades in and out, so the loop point does not click.
tune() {
  local name="$1" step="$2" lead_wave="$3"
  shift 3
  local lead=() bass=() in_bass=0
  for n in "$@"; do
    if [[ "$n" == "|" ]]; then in_bass=1; continue; fi
    if ((in_bass)); then bass+=("$n"); else lead+=("$n"); fi
  done
  seq_notes "$work/lead.wav" "$lead_wave" "$step" "${lead[@]}"
  local bass_step
  bass_step=$(awk -v s="$step" -v l="${#lead[@]}" -v b="${#bass[@]}" 'BEGIN { printf "%.4f", s * l / b }')
  seq_notes "$work/bass.wav" triangle "$bass_step" "${bass[@]}"
  sox "$work/lead.wav" "$work/lead_soft.wav" lowpass 3000 gain -4
  sox -m "$work/lead_soft.wav" "$work/bass.wav" "$work/tune.wav"
  finish "$name" "$work/tune.wav"
}

# Game play: C major, bright and busy (16 steps of 0.25 s = 4 s).
tune game_play_bg 0.25 square \
  3 7 10 7 12 10 7 5 3 7 10 15 14 10 7 r \
  "|" -21 -14 -16 -9 -19 -12 -21 -14
# Bonus level: faster and higher (24 steps of 0.18 s).
tune game_play_bonus_bg 0.18 square \
  15 19 22 19 15 19 22 27 24 22 19 17 15 19 22 19 24 22 19 17 15 12 15 r \
  "|" -9 -2 -4 3 -9 -2 -7 0
# Menu: calm, in F (20 steps of 0.3 s = 6 s).
tune menu_bg 0.3 triangle \
  8 12 15 12 10 13 17 13 8 12 15 20 19 15 12 10 8 r 8 r \
  "|" -16 -9 -11 -4 -16
