#!/usr/bin/env bash
# The peer benchmark: this instrument (its Release bundle) against amsynth and ZynAddSubFX (the Debian
# packages amsynth and zynaddsubfx-vst, installed when missing), every case at 44.1, 48 and 96 kHz. Options
# go to build/release/bench/pairs (--runs, --seconds, --rates, --block, --case, --also NAME=PATH to time another
# build of this instrument in the same turns); see bench/README.md.
# A benchmark, never a test: a peer that cannot be installed or loaded is skipped with a message.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

packages=(amsynth zynaddsubfx-vst)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "peers: installing ${missing[*]}"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    { $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"; } ||
        echo "peers: could not install ${missing[*]}; those peers are skipped"
fi

if [ ! -x build/release/bench/pairs ]; then
    cmake -S "$root" -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build/release -j "$(nproc)" --target pairs
fi
# "ours" is the bundle as it ships: the Release build (profile feedback, link-time optimisation), built when
# missing; the test tree's build/release bundle can be timed beside it with --also.
ours="build/bundle/morvEX II player.vst/Contents/x86_64-linux/morvEX II player.so"
if [ ! -f "$ours" ]; then
    cmake -S "$root" -B build/bundle -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVEX_TESTS=OFF -DMORVEX_BENCH=OFF >/dev/null
    cmake --build build/bundle -j "$(nproc)" --target morvex_vst
fi
args=(--plugin "ours=$ours")
for peer in amsynth=/usr/lib/vst/amsynth_vst.so zyn=/usr/lib/vst/ZynAddSubFX.so; do
    if [ -f "${peer#*=}" ]; then
        args+=(--plugin "$peer")
    else
        echo "peers: ${peer#*=} not found; ${peer%%=*} skipped"
    fi
done

# Every plug-in's files go to a scratch home, never the real one.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/config" "$scratch/data"
HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" XDG_DATA_DIRS="$scratch/data" \
    build/release/bench/pairs "${args[@]}" --dry "$@" 2> >(grep -v "^lo server running" >&2)
