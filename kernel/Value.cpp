/*
 * Builds Value objects and turns them into text. Each make function fills one kind, and lists and
 * rules keep their elements in a shared vector. writeText and toText walk a value recursively
 * through append. append gives up once the nesting passes limits::depth or the text passes a
 * length limit, so a deeply nested or very large value cannot produce unbounded text.
 */
#include "Value.h"

#include "Language.h"

#include <algorithm>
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
    // A rule is stored as a two-item vector, so at(0) is the left side and at(1) the right, which
    // is how append reads it.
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
    // %.17g keeps enough significant digits to read a double back exactly, and %g switches to
    // e-notation by itself for very large or very small exponents.
    std::snprintf(buffer, sizeof buffer, "%.17g", x);
    return buffer;
}

std::string formatShortNumber(double x)
{
    if (!std::isfinite(x))
        return formatNumber(x);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.10g", x);
    return buffer;
}

double logarithm(double base, double x)
{
    // Base 10 is special-cased; every other base goes through the quotient of natural logarithms.
    if (base == 10.0)
        return std::log10(x);
    return std::log(x) / std::log(base);
}

namespace {
// Characters of a value quoted in a message.
constexpr std::size_t messageLength = 200;

bool append(const Value& value, std::string* out, std::size_t maxLength, int depth)
{
    // Depth counts levels from the value writeText started with, which is 0. Past limits::depth
    // the walk returns false and leaves what was written so far.
    if (depth > limits::depth)
        return false;
    switch (value.kind) {
    case Value::Null:
        *out += "Null";
        break;
    case Value::Number:
        *out += formatNumber(value.number);
        break;
    case Value::Symbol:
    case Value::String:
        *out += value.text;
        break;
    case Value::Rule:
        if (!append(value.at(0), out, maxLength, depth + 1))
            return false;
        *out += " -> ";
        if (!append(value.at(1), out, maxLength, depth + 1))
            return false;
        break;
    case Value::List:
    case Value::FittedModel:
        *out += value.kind == Value::FittedModel ? "FittedModel[{" : "{";
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i)
                *out += ", ";
            if (!append(value.at(i), out, maxLength, depth + 1))
                return false;
        }
        *out += value.kind == Value::FittedModel ? "}]" : "}";
        break;
    }
    // The length check runs only after each part has been appended, so a failing call may leave
    // the text longer than the limit; toText cuts it afterwards.
    return out->size() <= maxLength;
}
} // namespace

bool Value::writeText(std::string* out, std::size_t maxLength) const
{
    // maxLength counts only the new text. With 10 characters already in *out and maxLength 5,
    // append may grow *out to 15.
    const std::size_t start = out->size();
    return append(*this, out, start + maxLength, 0);
}

std::string Value::toText() const
{
    std::string text;
    // The text starts empty, so the limit is messageLength (200). On either failure, length or
    // depth, the text is cut to at most 200 characters and ends with "...".
    if (!writeText(&text, messageLength)) {
        text.resize(std::min(text.size(), messageLength));
        text += "...";
    }
    return text;
}

} // namespace kernel
