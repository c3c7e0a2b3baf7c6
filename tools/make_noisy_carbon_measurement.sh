#!/bin/sh
# Builds and runs make_noisy_carbon_measurement.cpp against a build's model
# library; writes the realistic measured curve used for looking at the main window.
# Usage: tools/make_noisy_carbon_measurement.sh <build dir>
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=$(mktemp -d)
g++ -std=c++17 -fPIC -O2 -I"$root/model" $(pkg-config --cflags Qt5Core) \
    "$root/tools/make_noisy_carbon_measurement.cpp" "$build/model/libmodel.a" \
    $(pkg-config --libs Qt5Core Qt5Widgets) -o "$out/make_noisy_carbon_measurement"
"$out/make_noisy_carbon_measurement" "$root/data" \
    "$root/tests/data/mainwindow/noncrystalline_carbon_2theta_counts_noisy.txt"
rm -r "$out"
