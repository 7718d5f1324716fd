#!/usr/bin/env bash
# Makes the tiny test clips in videos/ with the ffmpeg command-line tool (Debian package
# ffmpeg): 16x16 MPEG-4 pictures of a moving test pattern, no sound, of exact lengths.
# Run it again only to change the clips; their lengths and frame counts are what the
# tests expect.
set -euo pipefail
cd "$(dirname "$0")/videos"
clip() { # name, seconds, frames per second
    ffmpeg -hide_banner -loglevel error -y -f lavfi -i "testsrc=size=16x16:rate=$3" \
        -t "$2" -c:v mpeg4 -q:v 31 -g 1000 -an -map_metadata -1 -fflags +bitexact \
        -flags:v +bitexact "$1"
}
clip two-seconds.mp4 2 25
clip clip-7.4.mp4 7.4 10
clip clip-7.5.mp4 7.5 10
clip clip-8.5.mp4 8.5 10
clip clip-10.mp4 10 10
# Not a video at all: a player reads it as an empty clip.
printf 'not a video\n' > broken.mp4
