#!/usr/bin/env bash
# Makes the film of a sample for the teaching content: zel-screens runs the sample in the program's window
# and writes its frames into a temporary folder, and Debian's ffmpeg encodes them as an MPEG-1 program
# stream of 640 x 480 pixels at 25 frames per second. The encoder writes no version, date or other
# metadata, so the same frames give the same file on every run.
#
# The film lasts the given seconds, ten when none are given.
#
#   bash tools/content/make_film.sh <zel-screens> <sample.Zel2> <out.mpg> [seconds]
set -euo pipefail

if [[ $# -lt 3 || $# -gt 4 ]]; then
    echo "Aufruf: make_film.sh <zel-screens> <Beispiel.Zel2> <Film.mpg> [Sekunden]" >&2
    exit 2
fi
screens=$1
sample=$2
out=$3
seconds=${4:-10}

frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT

"$screens" film --sample "$sample" --seconds "$seconds" --out "$frames"
# The film is written beside its target and moved there when complete, so a failure leaves no half film.
ffmpeg -nostdin -loglevel error -y -framerate 25 -i "$frames/frame-%04d.png" -c:v mpeg1video -q:v 4 \
    -fflags +bitexact -flags:v +bitexact -map_metadata -1 -f mpeg "$frames/film.mpg"
mv "$frames/film.mpg" "$out"
