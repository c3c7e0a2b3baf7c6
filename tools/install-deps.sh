#!/bin/sh
# Installs, from Debian's packages, everything needed to build and test Brantol.
# Safe to run again: apt-get install skips what is there.
set -e
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends \
    build-essential cmake \
    qtbase5-dev libqwt-qt5-dev qttools5-dev-tools qttranslations5-l10n \
    libceres-dev libeigen3-dev libbenchmark-dev >/dev/null
