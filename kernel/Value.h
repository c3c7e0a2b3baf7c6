#ifndef VALUE_H
#define VALUE_H

#include <memory>
#include <string>
#include <vector>

namespace kernel {
// The result of evaluating an expression.
struct Value
{
    enum Kind
    {
        Null,   // no value: definitions, statements ending with ";"
        Number, // a real number in double precision (not finite: Indeterminate, Infinity)
        Symbol, // a name without a value; True and False too
        String,
        List,       // items
        Rule,       // items[0] -> items[1]
        FittedModel // items: the rules parameter -> best-fit value
    };

    Kind kind = Null;
    double number = 0.0;
    std::string text;
    // Shared and never changed once a value is complete, except by an append
    // that owns the list alone (amortised Insert[list, elem, -1]).
    std::shared_ptr<std::vector<Value>> items;

    static Value makeNumber(double x);
    static Value makeSymbol(const std::string& name);
    static Value makeString(const std::string& text);
    static Value makeBoolean(bool b);
    static Value makeList(std::vector<Value> items);
    static Value makeRule(Value left, Value right);

    bool isNumber() const { return kind == Number; }
    bool isTrue() const { return kind == Symbol && text == "True"; }
    bool isFalse() const { return kind == Symbol && text == "False"; }
    std::size_t size() const { return items ? items->size() : 0; }
    const Value& at(std::size_t i) const { return (*items)[i]; }

    // The answer text, appended to *out. Numbers with 17 significant digits so that
    // they read back exactly, in e-notation only where plain digits would be too
    // long. False, with the text cut, when it would be longer than maxLength or the
    // value nests deeper than the kernel's depth bound: a list that holds another
    // twice, doubled a few dozen times, prints to gigabytes.
    bool writeText(std::string* out, std::size_t maxLength) const;
    // The text for a message: the start of the answer text, cut with "...".
    std::string toText() const;
};

std::string formatNumber(double x);
// A number as a message shows it: ten significant digits, or what formatNumber
// calls a value that is not finite.
std::string formatShortNumber(double x);

// Log[base, x]; base 10 through log10 itself, so that Log[10, 1000] is exactly 3
// as the program's log10 is.
double logarithm(double base, double x);
} // namespace kernel

#endif
