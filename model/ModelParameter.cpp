/*
 * Holds the constant tables behind the parameter indices and converts between table rows and fit
 * indices. Every lookup indexes an array directly, so the index must lie below the matching Count.
 */
#include "ModelParameter.h"

namespace
{
const int left = 0;
const int right = 1;

// Ordered exactly as ModelParameter::Index, since row() indexes by it; k and const1 keep 3
// decimals at 1000 slider steps per unit, and nu takes whole numbers at one step each.
const ModelParameter::Row rows[ModelParameter::Count] = {
    {"cno", 5, 100000, false, left, 0},     {"mu", 5, 100000, false, left, 1},
    {"beta", 5, 100000, false, left, 2},    {"a3", 5, 100000, false, left, 3},
    {"da3", 5, 100000, false, left, 4},     {"sig3", 5, 100000, false, left, 5},
    {"u3", 5, 100000, false, left, 6},      {"eta", 5, 100000, false, left, 7},
    {"nu", 0, 1, true, right, 0},           {"alpha", 5, 100000, false, right, 1},
    {"sig1", 5, 100000, false, right, 2},   {"lcc", 5, 100000, false, right, 3},
    {"q", 5, 100000, false, right, 4},      {"cN", 5, 100000, false, right, 5},
    {"cO", 5, 100000, false, right, 6},     {"dan", 5, 100000, false, right, 7},
    {"k", 3, 1000, false, left, 8},         {"const1", 3, 1000, false, left, 9},
    {"const2", 5, 100000, false, right, 9}, {"g", 5, 100000, false, right, 8},
    {"mue_ab", 5, 100000, false, left, 10}, {"p", 5, 100000, false, right, 10},
    {"R", 5, 100000, false, left, 11},      {"t", 5, 100000, false, right, 11},
};

// Ordered as ParameterComponent::Index.
const char* const componentKeys[ParameterComponent::Count] = {"val", "min", "max", "dec", "inc"};
} // namespace

const ModelParameter::Row& ModelParameter::row(int parameter)
{
    return rows[parameter];
}

const char* ModelParameter::name(int parameter)
{
    return rows[parameter].name;
}

const char* ParameterComponent::key(int component)
{
    return componentKeys[component];
}

int FitParameter::toModelParameter(int fitParameter)
{
    // E.g. fit 13 (dan) lands on row 15, skipping cN and cO, while fit 12 (q) stays row 12.
    return fitParameter < ModelParameter::cN ? fitParameter : fitParameter + 2;
}

int FitParameter::fromModelParameter(int modelParameter)
{
    if (modelParameter < ModelParameter::cN)
        return modelParameter;
    // Rows dan to g move down two; every other row from cN on has no fit index.
    if (modelParameter >= ModelParameter::dan && modelParameter <= ModelParameter::g)
        return modelParameter - 2;
    return -1;
}

const char* FitParameter::name(int fitParameter)
{
    return ModelParameter::name(toModelParameter(fitParameter));
}
