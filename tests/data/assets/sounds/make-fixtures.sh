#!/usr/bin/env bash
# Writes the small sound files the audio tests read lengths from, with sox. Run from this
# folder. not-a-sound.wav is text under a sound file's name.
set -euo pipefail
cd "$(dirname "$0")"
sox -n -r 8000 -c 1 -b 16 tick.wav synth 0.25 sine 1000 gain -6
sox -n -r 8000 -c 1 tone.ogg synth 0.75 sine 440 gain -6
printf 'RIFF? no: these are words, not samples\n' > not-a-sound.wav
