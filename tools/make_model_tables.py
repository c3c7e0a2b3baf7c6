#!/usr/bin/python3
"""Writes the model tables data/IIcomC.txt, data/fN.txt and data/fO.txt.

    /usr/bin/python3 tools/make_model_tables.py        (from the repository root)

Needs the xraylib Python bindings (Debian package python3-xraylib). The tables hold, against
s = 2 sin(theta) / lambda in 1/Å from 0 to 20 in steps of 0.01:
  IIcomC.txt  the incoherent scattering function S of carbon (xraylib SF_Compt, Z = 6),
  fN.txt      the atomic form factor of nitrogen (xraylib FF_Rayl, Z = 7),
  fO.txt      the atomic form factor of oxygen (xraylib FF_Rayl, Z = 8).
xraylib takes the momentum transfer q = sin(theta) / lambda = s / 2. It refuses q = 0 for S, whose
value there is 0.

Format read by the program: 4 comment lines, then one "x;y" line per point; Windows-1252 text.
"""
import os
import sys

import xraylib

S_STEP = 0.01
S_POINTS = 2001  # s = 0 ... 20 1/Å

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, os.pardir, "data")


def incoherent_carbon(s):
    return 0.0 if s == 0.0 else xraylib.SF_Compt(6, s / 2.0)


def form_factor(z):
    return lambda s: xraylib.FF_Rayl(z, s / 2.0)


TABLES = [
    ("IIcomC.txt",
     "Incoherent scattering function S(s) of carbon (Z = 6), dimensionless (per atom)",
     "Source: xraylib SF_Compt(6, q), Hubbell et al. (1975) incoherent scattering functions as xraylib tabulates them",
     incoherent_carbon),
    ("fN.txt",
     "Atomic form factor f(s) of nitrogen (Z = 7), in electrons",
     "Source: xraylib FF_Rayl(7, q), Hubbell et al. / Waasmaier-Kirfel form factors as xraylib documents them",
     form_factor(7)),
    ("fO.txt",
     "Atomic form factor f(s) of oxygen (Z = 8), in electrons",
     "Source: xraylib FF_Rayl(8, q), Hubbell et al. / Waasmaier-Kirfel form factors as xraylib documents them",
     form_factor(8)),
]


def main():
    for name, what, source, function in TABLES:
        lines = [
            what,
            source + ", q = sin(theta)/lambda = s/2",
            "Made by tools/make_model_tables.py; s = 2 sin(theta)/lambda from 0 to 20 in steps of 0.01",
            "s [1/Å];value",
        ]
        for i in range(S_POINTS):
            s = round(i * S_STEP, 10)
            lines.append("%.2f;%.10g" % (s, function(s)))
        path = os.path.join(DATA, name)
        with open(path, "w", encoding="cp1252", newline="\n") as out:
            out.write("\n".join(lines) + "\n")
        print("wrote", os.path.normpath(path), file=sys.stderr)


if __name__ == "__main__":
    main()
