#!/usr/bin/python3
"""Reference values of the scattering model, computed independently at high precision with mpmath.

    /usr/bin/python3 tools/make_model_reference.py     (from the repository root)

Writes tests/data/model/*.txt, read by tests/model/tst_scatteringmodel.cpp and tst_hypergeometric2f1.cpp.
Everything here is computed from the model's formulas with 40 significant digits; in particular the layer
line profiles go through mpmath.hyp2f1 term by term (not the Legendre closed form the program sums), so
the reference checks that identity as well. The tables are read as the program reads them (4 header
lines skipped, parts split at ';', empty parts dropped) and interpolated by the same natural cubic spline,
here solved in high precision.

Each output file: comment lines starting with '#', then one case per line, numbers separated by blanks,
the reference value(s) last, with 17 significant digits.
"""
import math
import os
import sys

import mpmath
from mpmath import mp, mpf, mpc

mp.dps = 40

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, os.pardir)
OUT = os.path.join(ROOT, "tests", "data", "model")

PI = mp.pi


def fmt(x):
    return "%.17g" % float(x)


# ----------------------------------------------------------------------------------------------------
# Layers


def s_hk(h, k, lcc):
    return 2 * mp.sqrt(h * h + k * k + h * k) / 3 / lcc


def reflection_weight(h, k):
    m = 1 if (h == 0 and k == 0) else (6 if (k == 0 or h == k) else 12)
    f = 4 if (h - k) % 3 == 0 else 1
    return f * m


def reflections(lam):
    if lam <= 0.5:
        return [(h, k) for h in range(1, 8) for k in range(0, h + 1)]
    groups = [
        (None, [(1, 0), (1, 1), (2, 0), (2, 1), (3, 0)]),
        (1.25, [(2, 2), (3, 1), (4, 0)]),
        (1.0, [(3, 2), (4, 1), (5, 0)]),
        (0.75, [(3, 3), (4, 2), (5, 1), (6, 0), (4, 3), (5, 2)]),
    ]
    out = []
    for limit, members in groups:
        if limit is None or lam <= limit:
            out += members
    return out


def term_count(nu):
    lower = math.floor(nu)
    if nu - lower == 0.5:
        return int(lower if lower % 2 == 0 else lower + 1)
    return int(math.floor(nu + 0.5))


def line_profile(j, nu, r, lcc, sig1, h, k, s):
    """Term j of a reflection's profile, from the hypergeometric form."""
    A = mpf(nu) / mpf(r)
    shk = s_hk(h, k, lcc)
    w = mpc(2 * PI**2 * shk**2 * mpf(sig1) ** 2 * 2 / 3 / mpf(lcc) + A, -2 * PI * mpf(s))
    z = -4 * PI**2 * shk**2 / w**2
    H = mpmath.hyp2f1(mpf(j + 1) / 2, mpf(j + 2) / 2, 1, z)
    return H * mpmath.gamma(j + 1) * A**j * w ** (-1 - j)


def layer_reflection(nu, r, lcc, sig1, h, k, q, s):
    n = term_count(nu)
    shk = s_hk(h, k, lcc)
    q = mpf(q)
    s = mpf(s)
    if q == 0:
        o = mpf(1)
    else:
        t = mp.sqrt(q)
        a = mp.atanh(t)
        if shk > s:
            o = t / a / (q + 1)
        else:
            o = (t * (1 + q) / a) / ((1 - q) ** 2 + 4 * q * shk**2 / s**2)
    F = o / mpf(nu) / s
    total = mpf(0)
    for j in range(n):
        total += mp.im(line_profile(j, nu, r, lcc, sig1, h, k, s)) * (n - j) / mp.factorial(j)
    return F * total


def layer_term(nu, r, lcc, sig1, q, s, lam):
    total = mpf(0)
    for h, k in reflections(lam):
        total += reflection_weight(h, k) * layer_reflection(nu, r, lcc, sig1, h, k, q, s)
    return total / (3 * mp.sqrt(3) * mpf(lcc) ** 2)


# ----------------------------------------------------------------------------------------------------
# Stacks


def stack_g(a3min, da3, sig3, s):
    a3min, da3, sig3, s = map(mpf, (a3min, da3, sig3, s))
    base = mpc(1, -2 * PI * sig3**2 * s / da3)
    return mp.exp(mpc(0, 2 * PI * a3min * s)) / base ** (da3**2 / sig3**2)


def stack_h(mu, r, a3min, da3, sig3, s):
    g = stack_g(a3min, da3, sig3, s)
    return (1 - mpf(r) * mp.log(g) / mpf(mu)) ** (-mpf(mu))


def stack_phase(mu, r, a3min, da3, s):
    mu, r, s = mpf(mu), mpf(r), mpf(s)
    T = mpf(a3min) + mpf(da3)
    x = T * 2 * PI * r * s / mu
    W = (1 + x**2) ** (mu / 2)
    return (1 - mp.cos(mu * mp.atan(x)) / W) / (2 * PI**2 * s**2 * r * T**2)


def stack_sum(mu, r, a3min, da3, sig3, s):
    g = stack_g(a3min, da3, sig3, s)
    hh = stack_h(mu, r, a3min, da3, sig3, s)
    p = mp.re((1 + g) / (1 - g)) - mp.re((1 - hh) * 2 * g / mpf(r) / (1 - g) ** 2)
    return p - stack_phase(mu, r, a3min, da3, s)


def stack_term(mu, r, a3min, da3, sig3, u3, eta, lcc, q, s):
    q = mpf(q)
    s = mpf(s)
    if q == 0:
        V = 2 / PI
    else:
        t = mp.sqrt(q)
        V = 2 * ((1 + q) * t / (mp.atanh(t) * (1 - q) ** 2)) / PI
    n0 = V / s**2 / (3 * mp.sqrt(3) * mpf(lcc) ** 2)
    E = mpf(eta) * mp.exp(-4 * PI**2 * mpf(u3) ** 2 * s**2)
    return n0 * (1 + E * (stack_sum(mu, r, a3min, da3, sig3, s) - 1))


# ----------------------------------------------------------------------------------------------------
# Tables, atoms, total intensity


class Spline:
    """Natural cubic spline through the table points, end cubics continued (as the program does)."""

    def __init__(self, path):
        xs, ys = [], []
        with open(path, encoding="cp1252") as f:
            lines = f.read().splitlines()[4:]
        for line in lines:
            parts = [p for p in line.split(";") if p != ""]
            xs.append(mpf(parts[0]))
            ys.append(mpf(parts[1]))
        n = len(xs)
        # Tridiagonal system for the inner second derivatives (natural ends).
        diag = [mpf(1)] * n
        rhs = [mpf(0)] * n
        for i in range(1, n - 1):
            hl = xs[i] - xs[i - 1]
            hr = xs[i + 1] - xs[i]
            diag[i] = 2 * (hl + hr)
            rhs[i] = 6 * ((ys[i + 1] - ys[i]) / hr - (ys[i] - ys[i - 1]) / hl)
            if i > 1:
                f_ = hl / diag[i - 1]
                diag[i] -= f_ * hl
                rhs[i] -= f_ * rhs[i - 1]
        m = [mpf(0)] * n
        for i in range(n - 2, 0, -1):
            m[i] = (rhs[i] - (xs[i + 1] - xs[i]) * m[i + 1]) / diag[i]
        self.xs, self.ys, self.m = xs, ys, m

    def __call__(self, x):
        x = mpf(x)
        xs = self.xs
        lo, hi = 0, len(xs) - 1
        i = 0
        # last index with xs[i] <= x, clamped to the end intervals
        import bisect
        i = bisect.bisect_right(xs, x) - 1
        i = max(0, min(i, len(xs) - 2))
        h = xs[i + 1] - xs[i]
        a = (xs[i + 1] - x) / h
        b = (x - xs[i]) / h
        return a * self.ys[i] + b * self.ys[i + 1] + ((a**3 - a) * self.m[i] + (b**3 - b) * self.m[i + 1]) * h * h / 6


TABLES = {}


def table(name):
    if name not in TABLES:
        TABLES[name] = Spline(os.path.join(ROOT, "data", name))
    return TABLES[name]


def form_factor_c(s, dan=0):
    s2 = mpf(s) ** 2
    return (mpf("1.05075") * mp.exp(-mpf("2.43905") * s2) + mpf("0.289677")
            + mpf("1.56165") * mp.exp(-mpf("0.164166") * s2)
            + mpf("3.09995") * mp.exp((-28 - mpf(dan)) * s2 / 4))


def monochromator_q(b, s, lam):
    b, s, lam = mpf(b), mpf(s), mpf(lam)
    s2 = s**2
    c2 = mpf("0.53") ** 2
    e = s * (lam**2 / 137) * (mpf("3.05") * s2 / (s2 + c2))
    d = (mpf("0.012125") * s2 - mpf("0.0015") * s**4 / (s2 + c2) ** 2) * lam**2
    return (1 / (1 + e / b)) / (1 + PI**2 * d**2 / (b + e) ** 2)


def total_intensity(useQ, b, k, cno, mu, mob, a3min, da3, sig3, u3, eta, nu, noa, lcc, sig1, q, cN, cO, dan,
                    s, lam):
    s_, lam_ = mpf(s), mpf(lam)
    theta = mp.asin(s_ * lam_ / 2)
    P = (1 + mp.cos(2 * theta) ** 2) / 2
    fC = form_factor_c(s)
    fCan = form_factor_c(s, dan)
    fN = table("fN.txt")(s)
    fO = table("fO.txt")(s)
    St = stack_term(mu, mob, a3min, da3, sig3, u3, eta, lcc, q, s)
    L = layer_term(nu, noa, lcc, sig1, q, s, lam)
    C = (1 - mpf(cno)) * (St * fCan**2 + L * fC**2) + mpf(cno) * fC**2 + mpf(cN) * fN**2 + mpf(cO) * fO**2
    bd = (lam_ / (lam_ + mpf("0.0485") * lam_**2 * s_**2 / 4)) ** 3
    I = table("IIcomC.txt")(s) * bd / (1 + mpf("0.0485") * 3 * lam_ * s_**2 / 8)
    if useQ:
        I *= monochromator_q(b, s, lam)
    return (I + C) * P * mpf(k)


# ----------------------------------------------------------------------------------------------------
# Cases


def write(name, header, columns, rows):
    path = os.path.join(OUT, name)
    with open(path, "w", encoding="ascii", newline="\n") as out:
        for line in header:
            out.write("# " + line + "\n")
        out.write("# columns: " + " ".join(columns) + "\n")
        for row in rows:
            out.write(" ".join(fmt(v) if not isinstance(v, int) else str(v) for v in row) + "\n")
    print("wrote", os.path.normpath(path))


def layer_cases():
    lcc, sig1, q = 1.42, 0.05, 0.1
    s10 = float(s_hk(1, 0, lcc))
    s11 = float(s_hk(1, 1, lcc))
    rows = []
    for lam in (1.5418, 0.7107, 0.5):
        for nu, alpha in ((5, 0.2), (20, 0.2), (20, 1.0), (40, 0.5)):
            for s in (0.05, s10, s10 + 0.002, s11 - 0.01, 1.2):
                rows.append((nu, nu / alpha, lcc, sig1, q, s, lam))
    # orientation off, sharper layers, other bond length
    rows.append((12, 12 / 0.3, 1.42, 0.02, 0.0, s10, 1.5418))
    rows.append((8, 8 / 0.6, 1.40, 0.08, 0.3, 0.9, 1.5418))
    out = []
    for nu, r, lcc_, sig1_, q_, s, lam in rows:
        out.append((nu, r, lcc_, sig1_, q_, s, lam, layer_term(nu, r, lcc_, sig1_, q_, s, lam)))
    write("layer_term_reference.txt",
          ["Layer interference term, mpmath (40 digits), line profiles through mpmath.hyp2f1.",
           "Made by tools/make_model_reference.py."],
          ["nu", "nuOverAlpha", "lcc", "sig1", "q", "s", "lambda", "layerTerm"], out)


def stack_cases():
    out = []
    base = dict(mu=3.0, beta=0.75, a3=3.44, da3=0.2, sig3=0.1, u3=0.05, eta=1.0, lcc=1.42, q=0.1)
    variants = [
        base,
        dict(base, q=0.0),
        dict(base, mu=8.0, beta=1.0, da3=0.3, sig3=0.15),
        dict(base, u3=0.1, eta=0.6, q=0.4),
    ]
    for v in variants:
        for s in (0.05, 0.2, 1 / v["a3"], 0.5, 2 / v["a3"], 0.8, 1.2):
            args = (v["mu"], v["mu"] / v["beta"], v["a3"] - v["da3"], v["da3"], v["sig3"], v["u3"], v["eta"],
                    v["lcc"], v["q"], s)
            out.append(args + (stack_term(*args),))
    write("stack_term_reference.txt",
          ["Stack interference term, mpmath (40 digits).", "Made by tools/make_model_reference.py."],
          ["mu", "muOverBeta", "a3min", "da3", "sig3", "u3", "eta", "lcc", "q", "s", "stackTerm"], out)


def total_cases():
    out = []
    p = dict(useQ=0, b=0.01, k=1.0, cno=0.1, mu=3.0, beta=0.75, a3=3.44, da3=0.2, sig3=0.1, u3=0.05, eta=1.0,
             nu=5.0, alpha=0.2, lcc=1.42, sig1=0.05, q=0.1, cN=0.01, cO=0.02, dan=0.0, lam=1.5418)
    variants = [
        p,
        dict(p, nu=20.0, alpha=1.0),
        dict(p, useQ=1, b=0.02, dan=2.0, k=2.5),
        dict(p, nu=10.0, alpha=0.5, lam=0.7107, q=0.0),
        dict(p, nu=12.0, alpha=0.4, lam=0.5, cno=0.3),
    ]
    for v in variants:
        for s in (0.05, 0.291, 0.47, 0.6, 1.2):
            args = (v["useQ"], v["b"], v["k"], v["cno"], v["mu"], v["mu"] / v["beta"], v["a3"] - v["da3"],
                    v["da3"], v["sig3"], v["u3"], v["eta"], v["nu"], v["nu"] / v["alpha"], v["lcc"], v["sig1"],
                    v["q"], v["cN"], v["cO"], v["dan"], s, v["lam"])
            out.append(args + (total_intensity(*args),))
    write("total_intensity_reference.txt",
          ["Total model intensity, mpmath (40 digits), tables of data/ through a natural cubic spline.",
           "Made by tools/make_model_reference.py."],
          ["useQ", "b", "k", "cno", "mu", "muOverBeta", "a3min", "da3", "sig3", "u3", "eta", "nu", "nuOverAlpha",
           "lcc", "sig1", "q", "cN", "cO", "dan", "s", "lambda", "totalIntensity"], out)


def hypergeometric_cases():
    rows = []
    # The layer profile's family a = (j+1)/2, b = (j+2)/2, c = 1 at the arguments z = -b^2/w^2 the model
    # produces: far below a reflection (large |z|), at it (z near 1) and above it.
    lcc = 1.42
    cases = [(h, k, s, alpha, 0.05) for (h, k) in ((1, 0), (2, 1), (7, 7))
             for s in (0.05, 0.2, 0.4, 0.4695, 0.5, 0.8, 1.2) for alpha in (0.2, 1.0)]
    cases += [(1, 0, 0.4695, 0.05, 0.01), (1, 1, 1.2, 0.2, 0.02), (3, 0, 1.22, 0.1, 0.02)]
    for j in (0, 1, 2, 7, 17, 34, 39):
        for (h, k, s, alpha, sig1) in cases:
            shk = s_hk(h, k, lcc)
            w = mpc(2 * PI**2 * shk**2 * mpf(sig1) ** 2 * 2 / 3 / lcc + alpha, -2 * PI * mpf(s))
            z = -4 * PI**2 * shk**2 / w**2
            z = mpc(float(z.real), float(z.imag))  # the test passes the double z
            rows.append(((j + 1) / 2, (j + 2) / 2, 1.0, z))
    # General arguments: inside and outside the unit circle, near exp(i pi/3), on the cut (from below).
    general = [
        (1.0, 1.0, 2.0, mpc(0.3, 0.1)), (1.0, 1.0, 2.0, mpc(-5.0, 0.0)), (0.5, 1.5, 2.5, mpc(0.5, 0.8660254037844386)),
        (0.25, 0.75, 1.3, mpc(0.5, -0.8660254037844386)), (2.0, 3.0, 4.5, mpc(0.95, 0.2)), (1.5, 2.0, 1.0, mpc(-30.0, 4.0)),
        (-3.0, 2.5, 1.5, mpc(7.0, 2.0)), (1.0, 2.0, 3.0, mpc(2.0, 0.0)), (0.3, 0.7, 1.9, mpc(1.2, 0.5)),
        (3.0, 3.0, 1.0, mpc(0.4, 0.0)), (0.5, 1.25, 2.5, mpc(3.0, 0.0)), (17.5, 18.0, 1.0, mpc(1.5, 0.0)), (1.0, 1.0, 1.0, mpc(0.999, 0.001)), (4.0, 0.5, 7.0, mpc(-0.9, -0.9)),
    ]
    rows += general
    out = []
    for a, b, c, z in rows:
        value = mpmath.hyp2f1(a, b, c, z) if not (z.imag == 0 and z.real > 1) else \
            mpmath.hyp2f1(a, b, c, mpc(z.real, -mpf(10) ** -30))
        out.append((a, b, c, z.real, z.imag, value.real, value.imag))
    write("hyp2f1_reference.txt",
          ["Gauss hypergeometric function 2F1(a, b; c; z), mpmath (40 digits); on the cut z > 1 the limit from below.",
           "Made by tools/make_model_reference.py."],
          ["a", "b", "c", "Re z", "Im z", "Re F", "Im F"], out)


def main():
    os.makedirs(OUT, exist_ok=True)
    hypergeometric_cases()
    if "--only-hyp2f1" in sys.argv:  # quick remake of the function values alone
        return
    stack_cases()
    layer_cases()
    total_cases()


if __name__ == "__main__":
    main()
