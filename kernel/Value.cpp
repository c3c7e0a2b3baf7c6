#include "Value.h"

#include <cmath>
#include <cstdio>

namespace kernel {
Value Value::makeNumber(double x)
{
    Value v;
    v.kind = Number;
    v.number = x;
    return v;
}

Value Value::makeSymbol(const std::string& name)
{
    Value v;
    v.kind = Symbol;
    v.text = name;
    return v;
}

Value Value::makeString(const std::string& text)
{
    Value v;
    v.kind = String;
    v.text = text;
    return v;
}

Value Value::makeBoolean(bool b)
{
    return makeSymbol(b ? "True" : "False");
}

Value Value::makeList(std::vector<Value> items)
{
    Value v;
    v.kind = List;
    v.items = std::make_shared<std::vector<Value>>(std::move(items));
    return v;
}

Value Value::makeRule(Value left, Value right)
{
    Value v;
    v.kind = Rule;
    v.items = std::make_shared<std::vector<Value>>(std::vector<Value>{std::move(left), std::move(right)});
    return v;
}

std::string formatNumber(double x)
{
    if (std::isnan(x))
        return "Indeterminate";
    if (std::isinf(x))
        return x > 0 ? "Infinity" : "-Infinity";
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", x);
    return buffer;
}

double logarithm(double base, double x)
{
    if (base == 10.0)
        return std::log10(x);
    return std::log(x) / std::log(base);
}

std::string Value::toText() const
{
    switch (kind) {
    case Null:
        return "Null";
    case Number:
        return formatNumber(number);
    case Symbol:
    case String:
        return text;
    case Rule:
        return at(0).toText() + " -> " + at(1).toText();
    case List:
    case FittedModel: {
        std::string out = kind == FittedModel ? "FittedModel[{" : "{";
        for (std::size_t i = 0; i < size(); ++i)
            out += (i ? ", " : "") + at(i).toText();
        return out + (kind == FittedModel ? "}]" : "}");
    }
    }
    return {};
}
} // namespace kernel
