#ifndef SYNTAXTREE_H
#define SYNTAXTREE_H

#include <memory>
#include <string>
#include <vector>

namespace kernel {
// A node of the syntax tree of one input. Operators are calls with a fixed head
// name ("Plus", "Times", "Set", ...), so the evaluator sees one shape for all.
struct Node
{
    enum Kind
    {
        Number,  // number
        Symbol,  // text = name
        String,  // text = contents
        Pattern, // text = the name bound by "name_"
        List,    // children = elements
        Call,    // head(children...): head is a node, usually a Symbol
        Compare  // children = operands, relations = the operators between them
    };

    Kind kind = Number;
    double number = 0.0;
    std::string text;
    std::shared_ptr<Node> head;
    std::vector<std::shared_ptr<Node>> children;
    std::vector<std::string> relations;
    int column = 0; // 1-based column in the input where the node starts
    int depth = 1;  // levels of the tree below and with this node

    bool isSymbol(const char* name) const { return kind == Symbol && text == name; }
    bool isCallOf(const char* name) const { return kind == Call && head && head->isSymbol(name); }
};

using NodePtr = std::shared_ptr<Node>;

// An error in an input, with the column it refers to.
struct KernelError
{
    int column;
    std::string message;
};
} // namespace kernel

#endif
