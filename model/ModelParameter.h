#ifndef MODELPARAMETER_H
#define MODELPARAMETER_H

// The three index lists that name parameters everywhere in the program:
// the rows of the parameter table, the five numbers of a row, and the
// parameters an automatic fit can vary.

namespace ModelParameter
{
enum Index {
    cno, mu, beta, a3, da3, sig3, u3, eta, nu, alpha, sig1, lcc,
    q, cN, cO, dan, k, const1, const2, g, mue_ab, p, R, t,
    Count
};

// Per-row constants of a parameter: how its value is typed, rounded and shown.
struct Row
{
    const char* name;  // the parameter's name, as in widget object names
    short decimals;    // typed values are rounded to, and shown with, this many decimals
    double scale;      // slider positions per unit of the value
    bool wholeNumber;  // typed text must be an unsigned integer (nu) rather than a decimal number
    int column;        // 0 left, 1 right column of the main window's rows
    int place;         // place 0..11 within the column
};

const Row& row(int parameter);
const char* name(int parameter);
} // namespace ModelParameter

namespace ParameterComponent
{
enum Index { val, min, max, dec, inc, Count };
// The file keys "val", "min", "max", "dec", "inc".
const char* key(int component);
} // namespace ParameterComponent

namespace FitParameter
{
enum Index {
    cno, mu, beta, a3, da3, sig3, u3, eta, nu, alpha, sig1, lcc, q,
    dan, k, const1, const2, g,
    Count
};
// Fit index i is table row i below 13 and row i + 2 above (cN and cO are never fitted).
int toModelParameter(int fitParameter);
// The fit index of a table row, or -1 for cN, cO, mue_ab, p, R and t.
int fromModelParameter(int modelParameter);
const char* name(int fitParameter);
} // namespace FitParameter

#endif
